/*
 * Moves a monster over the grid and lets it kill the piece. Init binds the monster to the cell
 * table and schedules the first Move; from then on Move draws a direction and starts MoveObject,
 * which glides one cell and calls Move again. A refused draw retries after a short delay, so the
 * chain goes on until Move finds a reason to stop. KillPiece is shared with the shuriken.
 */
#include "gameplay/hazards/enemy_moving.h"

#include <algorithm>

#include "engine/colliders.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "gameplay/board/init_map.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/piece/check_stop.h"
#include "gameplay/piece/moving.h"
#include "gameplay/piece/player_controller.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(EnemyMoving);

bool KillPiece(engine::Object& piece, bool playSound) {
  auto* game = GameDataController::Instance();
  auto* moving = piece.GetComponent<Moving>();
  // The result tells the caller whether the kill took place; when paused or won, nothing has been
  // changed or played.
  if (!game || game->isPause() || game->isWinn || (moving && moving->isWin)) return false;
  if (playSound) SoundManager::Play(SFX::monster);
  if (moving) moving->isMoving = false;
  if (auto* controller = piece.GetComponent<PlayerController>()) controller->Die();
  game->PieceKilled();
  return true;
}

// Needs InitMap in place with its cell table, and col and row inside that table, since Move
// indexes it with them.
void EnemyMoving::Init(int col, int row) {
  col_ = col;
  row_ = row;
  movingPoints_ = InitMap::Instance()->charPoss();
  checkStop_ = node().GetComponent<CheckStop>();
  if (checkStop_) checkStop_->SetRayCastDistance(InitMap::Instance()->GetRatio());
  Piece();
  Invoke("Move", kFirstStep, [this] { Move(); });
}

Moving* EnemyMoving::Piece() {
  // Searches the scene only while no live piece is held, so later calls are cheap.
  if (!moving_) moving_ = engine::Eng().scenes().FindObjectOfType<Moving>();
  return moving_.get();
}

bool EnemyMoving::Walled(Direction d) const {
  return checkStop_->Walled(d);
}

void EnemyMoving::Move() {
  Moving* piece = Piece();
  if (isMoving || (piece && piece->isWin) || !checkStop_ || !movingPoints_) return;
  // Wall readings are renewed for the cell the monster now stands in, before any Walled call.
  checkStop_->Refresh();
  static constexpr Direction kDraws[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Low};
  // Range(1, 5) gives 1 to 4, so the index runs from 0 to 3 and each direction is equally likely.
  const Direction d = kDraws[engine::Eng().random().Range(1, 5) - 1];
  bool accept = !Walled(d);
  // Turning back is allowed only when the other three sides are walled. After a step left, a draw
  // of right passes only with walls left, up and low; the first step has no state and skips the
  // test.
  if (accept && !state.empty() && StateName(Opposite(d)) == state) {
    int otherWalls = 0;
    for (Direction other : kDraws)
      if (other != d && Walled(other)) ++otherWalls;
    accept = otherWalls == 3;
  }
  if (!accept) {
    Invoke("Move", kRetry, [this] { Move(); });
    return;
  }
  state = std::string(StateName(d));
  const glm::ivec2 step = StepOf(d);
  const CellTable& cells = *movingPoints_;
  // The clamp keeps the index inside the table even where the board's edge has no wall; a step
  // past the edge then ends in the same cell.
  const int nextCol = std::clamp(col_ + step.x, 0, static_cast<int>(cells[0].size()) - 1);
  const int nextRow = std::clamp(row_ + step.y, 0, static_cast<int>(cells.size()) - 1);
  glm::vec3 source = cells[row_][col_], target = cells[nextRow][nextCol];
  // The cell is updated before the glide, so column() and row() already name the cell being walked
  // to.
  col_ = nextCol;
  row_ = nextRow;
  StartRoutine(MoveObject(source, target));
}

engine::Routine EnemyMoving::MoveObject(glm::vec3 source, glm::vec3 target) {
  auto& time = engine::Eng().time();
  const double start = time.time();
  while (time.time() < start + kCellSeconds) {
    float t = std::clamp(static_cast<float>((time.time() - start) / kCellSeconds), 0.0f, 1.0f);
    transform().localPosition = source + (target - source) * t;
    co_await engine::NextFrame();
  }
  // The loop ends at the first frame past the duration, so the exact cell centre is set here and
  // errors don't add up over steps.
  transform().localPosition = target;
  Move();
}

void EnemyMoving::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.node().tag() != "player" || isMoving) return;
  // Stops walking only if the kill took place; a touch during a pause leaves the monster going.
  if (KillPiece(other.node(), true)) isMoving = true;
}
