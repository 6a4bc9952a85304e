/*
 * Moves the piece over the board one cell at a time and records its path. MoveCommand checks the
 * sensor and starts a one-cell routine; NewMoveCo picks the next cell and updates the path,
 * NewMoveObject animates the step, and then either EndSlide stops the piece or MoveCommand is
 * called again for the next cell. During such a chain isMoving stays true and state names the
 * direction to go on with. Init must run before the first move, since it supplies the cell table,
 * the ice map and the positions.
 */
#include "gameplay/piece/moving.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates.h"
#include "gameplay/board/hint_generation.h"
#include "gameplay/board/init_map.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/piece/check_stop.h"
#include "gameplay/piece/player_controller.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(Moving);

namespace {
bool Paused() {
  auto* game = GameDataController::Instance();
  return game && game->isPause();
}

// The way a blocked slide turns on ordinary ground: horizontal slides try up before down, vertical ones
// left before right.
std::pair<Direction, Direction> TurnOrder(Direction d) {
  if (d == Direction::Left || d == Direction::Right) return {Direction::Up, Direction::Low};
  return {Direction::Left, Direction::Right};
}

// Text other than the first three names gives Low, "stop" included. NewMoveObject asks only while
// a slide is running, when MoveCommand has put a direction in state.
Direction FromState(const std::string& state) {
  if (state == "left") return Direction::Left;
  if (state == "right") return Direction::Right;
  if (state == "up") return Direction::Up;
  return Direction::Low;
}
}  // namespace

void Moving::Configure(engine::Fields& fields) {
  fields.Ref("checkStop", checkStop_);
  fields.Ref("leftArrow", leftArrow_);
  fields.Ref("rightArrow", rightArrow_);
  fields.Ref("upArrow", upArrow_);
  fields.Ref("lowArrow", lowArrow_);
}

void Moving::Awake() {
  if (!checkStop_) checkStop_ = node().GetComponent<CheckStop>();
  player_ = node().GetComponent<PlayerController>();
}

void Moving::Update() {
  // At rest the arrows follow the sensor every frame; during a slide they stay as MoveCommand left
  // them, hidden.
  if (!isMoving) CheckDirection();
}

void Moving::Init(const LevelPtr& lv) {
  // A slide of the previous run must not go on (or win) on the new board.
  StopAllRoutines();
  CancelInvoke("CheckDirection");
  isWin = isMoving = isReserve = false;
  state = "stop";
  auto* map = InitMap::Instance();
  movingPoints_ = map->charPoss();
  maxRow = lv->row;
  maxCol = lv->column;
  // One flat list, row after row: with 5 columns, row 1, column 2 is entry 1 * 5 + 2 = 7. IsIce
  // uses the same formula, so maxCol must be set first.
  stateIces_.assign(static_cast<size_t>(maxRow) * static_cast<size_t>(maxCol), 0);
  player_ = node().GetComponent<PlayerController>();
  const CellTable& cells = *movingPoints_;
  // In the level's positions y selects the row and x the column.
  targetPos = cells[static_cast<int>(lv->targetPos.y)][static_cast<int>(lv->targetPos.x)];
  startPos = cells[static_cast<int>(lv->startPos.y)][static_cast<int>(lv->startPos.x)];
  if (player_) player_->posLine = startPos;
  pointsLine = {startPos};
  currentMovingPoints = {startPos};
  currentRow = static_cast<int>(lv->startPos.y);
  currentCol = static_cast<int>(lv->startPos.x);
  for (glm::vec2 ice : lv->ices) {
    // Ice is given by cell centres, so x = 2.5 becomes column 2.
    int row = static_cast<int>(ice.y - 0.5f), col = static_cast<int>(ice.x - 0.5f);
    stateIces_[static_cast<size_t>(row) * static_cast<size_t>(maxCol) + static_cast<size_t>(col)] = 1;
  }
  node().SetWorldPosition(glm::vec2(startPos));
  const float ratio = map->GetRatio();
  if (checkStop_) {
    checkStop_->SetRayCastDistance(ratio);
    // The rays start at the object's position, so this must follow the move to the start cell and
    // the new ray length.
    checkStop_->Refresh();
  }
  if (auto* hint = map->hintLine() ? map->hintLine()->GetComponent<HintGeneration>() : nullptr)
    hint->SetWidthLine(ratio);
  if (player_) player_->ratio = ratio * 5.0f;
  HideDirection();
  Invoke("CheckDirection", 0.1f, [this] { CheckDirection(); });
}

engine::Routine Moving::StepRoutine(Direction d) {
  switch (d) {
    case Direction::Left:
      return NewMoveToLeftCo(currentRow, currentCol);
    case Direction::Right:
      return NewMoveToRightCo(currentRow, currentCol);
    case Direction::Up:
      return NewMoveToUpCo(currentRow, currentCol);
    case Direction::Low:
      break;
  }
  return NewMoveToLowerCo(currentRow, currentCol);
}

bool Moving::Blocked(Direction d) const {
  return checkStop_->Walled(d);
}

void Moving::MoveCommand(Direction d) {
  if (!checkStop_ || !movingPoints_) return;
  state = std::string(StateName(d));
  checkStop_->Refresh();
  if (!Blocked(d)) {
    HideDirection();
    isMoving = true;
    StartRoutine(StepRoutine(d));
    return;
  }
  // A blocked side is an error only for a piece at rest. In mid-slide it means the piece has met a
  // wall and has to stop or turn.
  if (!isMoving) {
    SoundManager::Play(SFX::errorMove);
    return;
  }
  SoundManager::Play(SFX::swipe);
  // Ice gives no grip for a turn: the slide ends here even if a side is open.
  if (IsIce(currentRow, currentCol)) {
    isMoving = false;
    CheckDirection();
    return;
  }
  // A piece sliding left into a corner that is open below finds up blocked and goes on with Low.
  // Calling MoveCommand again also stores the new direction in state, which the next cell
  // continues with.
  auto [first, second] = TurnOrder(d);
  if (!Blocked(first))
    MoveCommand(first);
  else if (!Blocked(second))
    MoveCommand(second);
  else
    EndSlide();  // walled in: cannot happen on a board whose slides stop at dead ends, but never hang
}

engine::Routine Moving::NewMoveCo(Direction d, int row, int col) {
  const CellTable& cells = *movingPoints_;
  const glm::vec3 source = cells[row][col];
  glm::vec3 target = source;
  const glm::ivec2 step = StepOf(d);
  const int nextRow = row + step.y, nextCol = col + step.x;
  if (nextRow >= 0 && nextRow < maxRow && nextCol >= 0 && nextCol < maxCol) {
    target = cells[nextRow][nextCol];
    // The indexes name the destination before the piece has travelled there, so the ice test at
    // the end of the step looks at the cell reached.
    currentRow = nextRow;
    currentCol = nextCol;
    CheckReverse(target);
  }
  // A step back shortens the drawn path before the animation, so the line shrinks along with the
  // piece. A step forward adds its point only on arrival.
  RemoveLine(target);
  co_await NewMoveObject(source, target);
}

void Moving::CheckReverse(const glm::vec3& next) {
  const size_t n = currentMovingPoints.size();
  // The last entry is the cell being left, so the one before it is where the piece came from. With
  // the path A, B, C, a step to B drops C and marks the step as a retreat; a step to D appends D.
  if (n >= 2 && SamePoint(currentMovingPoints[n - 2], next)) {
    currentMovingPoints.pop_back();
    isReserve = true;
  } else {
    if (n >= 2) isReserve = false;
    currentMovingPoints.push_back(next);
  }
}

void Moving::RemoveLine(const glm::vec3& target) {
  const size_t n = pointsLine.size();
  if (n >= 2 && SamePoint(pointsLine[n - 2], target)) {
    pointsLine.pop_back();
    if (player_) player_->RemoveLine(pointsLine.back());
  }
}

engine::Routine Moving::NewMoveObject(glm::vec3 source, glm::vec3 target) {
  while (Paused()) co_await engine::NextFrame();
  auto& time = engine::Eng().time();
  // The clock is read after the pause wait, so waiting does not use up the 0.08 seconds of the
  // step.
  const double start = time.time();
  while (time.time() < start + kCellSeconds && isMoving) {
    float t = std::clamp(static_cast<float>((time.time() - start) / kCellSeconds), 0.0f, 1.0f);
    node().SetWorldPosition(glm::vec2(source + (target - source) * t));
    co_await engine::NextFrame();
  }
  if (isMoving) node().SetWorldPosition(glm::vec2(target));
  // A retreat adds nothing, because its target is already the last point of the shortened line.
  if (!isReserve && isMoving) {
    if (player_) player_->SetPosLine(target);
    pointsLine.push_back(target);
  }
  // Back at the start the retreat is over. Clearing the flag before the test above would add the
  // start point a second time, and CheckReverse does not clear it while the path holds a single
  // point.
  if (SamePoint(target, startPos)) isReserve = false;
  if (SamePoint(target, targetPos) && !isWin) {
    isWin = true;
    isMoving = false;
    state = "stop";
    // Sets the player's swipe latch too, so the drag that led to the win cannot start another
    // move.
    if (player_) player_->isMoving = true;
    if (auto* game = GameDataController::Instance()) game->ShowWinGame();
  }
  // The decision reads the walls around the cell the piece now stands on.
  checkStop_->Refresh();
  // On ice, junctions and dead ends do not stop the piece by themselves; MoveCommand ends the
  // slide when the way ahead is blocked.
  if ((checkStop_->IsStop() && !IsIce(currentRow, currentCol)) || !isMoving) {
    EndSlide();
    co_return;
  }
  MoveCommand(FromState(state));
}

void Moving::EndSlide() {
  SoundManager::Play(SFX::swipe);
  isMoving = false;
  CheckDirection();
}

engine::Object* Moving::Arrow(Direction d) const {
  switch (d) {
    case Direction::Left:
      return leftArrow_.get();
    case Direction::Right:
      return rightArrow_.get();
    case Direction::Up:
      return upArrow_.get();
    case Direction::Low:
      return lowArrow_.get();
  }
  return nullptr;
}

// Uses the sensor's stored flags without refreshing them, so callers that have just moved the
// piece refresh first.
void Moving::CheckDirection() {
  if (!checkStop_) return;
  for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Low})
    if (auto* arrow = Arrow(d)) arrow->SetActive(!Blocked(d));
}

void Moving::HideDirection() {
  for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Low})
    if (auto* arrow = Arrow(d)) arrow->SetActive(false);
}

void Moving::SetArrowColor(const engine::Color& color) {
  for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Low})
    if (auto* arrow = Arrow(d))
      if (auto* sprite = arrow->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->color = color;
}

// The row comes first here, unlike StepOf, which gives the column first. A result of (0, 0) can
// mean the first cell or no match.
glm::vec2 Moving::GetIndexOfPos(const glm::vec3& pos) const {
  if (!movingPoints_) return glm::vec2(0.0f);
  const CellTable& cells = *movingPoints_;
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = 0; j < cells[i].size(); ++j)
      if (SamePoint(cells[i][j], pos)) return {static_cast<float>(i), static_cast<float>(j)};
  return glm::vec2(0.0f);
}

// The factor multiplies the present scale, so calls add up: 0.5 twice leaves a quarter of the
// size.
void Moving::SetScale(float ratio) {
  if (checkStop_) checkStop_->node().transform().localScale *= ratio;
}
