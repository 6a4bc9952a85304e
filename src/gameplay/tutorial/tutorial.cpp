/*
 * Runs the scripted tutorial as a small state machine. Init fills the table of cell centres and
 * places walls, piece and target from it, so it must come before any move. Update then turns a
 * drag into path 1 or path 2, and MoveObject walks the piece along that path cell by cell, adding
 * a corner to the line after each step. The flags isOne and isTwo fix the order of the swipes, and
 * isMoving blocks input while a path plays.
 */
#include "gameplay/tutorial/tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "gameplay/board/cell_table.h"
#include "gameplay/board/level_generator.h"
#include "gameplay/level/loadmap.h"
#include "gameplay/piece/player_controller.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(Tutorial);

namespace {
// Cells are row first, then column. These two repeat the first cell of listpoint1 and the last of
// listpoint2, so they must change together with the paths.
constexpr glm::ivec2 kStart{6, 1};
constexpr glm::ivec2 kTarget{2, 2};
constexpr float kLineWidth = 0.15f;
constexpr int kLineOrder = 3;
}  // namespace

void Tutorial::Configure(engine::Fields& fields) {
  fields.Ref("player", player_);
  fields.Ref("target", target_);
  fields.Ref("mapHolder", mapHolder_);
  fields.Get("wall", wallTemplate_);
  fields.Ref("right", right_);
  fields.Ref("low", low_);
  fields.Ref("text1", text1_);
  fields.Ref("text2", text2_);
  fields.Ref("hand", hand_);
  fields.Ref("endTut", endTut_);
  fields.Ref("firework", firework_);
  fields.Get("lineColor", mat);
  fields.Ref("playButton", playButton_);
}

void Tutorial::Start() {
  if (playButton_) playButton_->onClick.Add(this, [this] { PlayGame(); });
  Init(Mode::Tutorial, 1);
}

// Does no range check: the cell must lie inside the r by c layout.
glm::vec3 Tutorial::Centre(glm::ivec2 cell) const {
  return charPoss_[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
}

void Tutorial::Init(Mode mode, int lvl) {
  LevelPtr read = Loadmap::TryGetLevel(mode, lvl);
  if (!read) return;
  const Level& level = *read;
  r = level.row;
  c = level.column;
  width = kBoardWidth / static_cast<float>(c);
  height = kBoardHeight / static_cast<float>(r);
  CreateLayout();
  // The paths reach row 6 and column 3, so the level needs at least 7 rows and 4 columns; the
  // Centre calls below would otherwise index past the table.
  if (r <= kStart.x || c <= listpoint1.back().y) {
    engine::Log::Error("the tutorial level is too small for its paths");
    return;
  }
  if (mapHolder_) LevelGenerator::GenerateWall(level, *mapHolder_, wallTemplate_);
  if (player_) {
    player_->SetWorldPosition(glm::vec2(Centre(kStart)));
    player_->transform().localScale = glm::vec3(width / kRatioDivisor);
  }
  if (target_) {
    target_->SetWorldPosition(glm::vec2(Centre(kTarget)));
    target_->transform().localScale = glm::vec3(0.6f * 4.0f * width / kRatioDivisor);
  }
  posLine_ = Centre(kStart);
}

void Tutorial::CreateLayout() {
  charPoss_.assign(static_cast<size_t>(r), std::vector<glm::vec3>(static_cast<size_t>(c)));
  // The column gives x and the row gives y, so cell {6, 1} has its centre at 1.5 widths and 6.5
  // heights. A swipe down therefore lowers the row number.
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j)
      charPoss_[static_cast<size_t>(i)][static_cast<size_t>(j)] = {(j + 0.5f) * width, (i + 0.5f) * height,
                                                                   0.0f};
}

void Tutorial::CreateLine(int vertexCount) {
  engine::Object* child = node().CreateChild("Line");
  auto* line = child->AddComponent<engine::LineRenderer>();
  line->SetSortingOrder(kLineOrder);
  line->color = mat;
  line->width = kLineWidth;
  line->useWorldSpace = true;
  // All points start at the same place, so the new line has no length until Update moves its end.
  line->SetPositions(std::vector<glm::vec3>(static_cast<size_t>(vertexCount), posLine_));
  lineRenderer_ = line;
}

void Tutorial::Update() {
  if (!lineRenderer_) CreateLine(vertexCount_);
  if (player_) {
    // Point numberLine_ is the last fixed corner and the one after it follows the piece. This
    // needs vertexCount_ to stay numberLine_ + 2.
    lineRenderer_->SetPosition(numberLine_, posLine_);
    lineRenderer_->SetPosition(numberLine_ + 1, glm::vec3(player_->WorldPosition(), 0.0f));
  }
  auto& input = engine::Eng().input();
  auto* camera = engine::Camera::main();
  // Leaving before the press is recorded keeps a press on a button from becoming the start of a
  // drag.
  if (!camera || engine::Eng().eventSystem().PressTakenByUi()) return;
  if (input.pointerDown()) startPos_ = glm::vec3(camera->ScreenToWorld(input.pointerPosition()), 0.0f);
  if (!input.pointerHeld() || isMoving) return;
  currentPos_ = glm::vec3(camera->ScreenToWorld(input.pointerPosition()), 0.0f);
  glm::vec2 drag(currentPos_ - startPos_);
  if (std::sqrt(drag.x * drag.x + drag.y * drag.y) <= kDragThreshold) return;
  const float a = DragAngle(drag);
  // Zero degrees is straight up, so right is the quarter round 90. A drag of (0.3, 0.1) is about
  // 0.32 long, over the 0.2 threshold, and lies at about 72 degrees, so it counts as right.
  if (a > 45.0f && a <= 135.0f && !isOne) {
    isOne = isMoving = true;
    Move1(0);
    SoundManager::Play(SFX::swipe);
  } else if ((a > 135.0f || a <= -135.0f) && isOne && !isTwo) {
    isTwo = isMoving = true;
    Move2(0);
    SoundManager::Play(SFX::swipe);
  }
}

void Tutorial::Show(engine::Handle<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void Tutorial::Move1(int i) {
  StartRoutine(Move1Object(i));
}

void Tutorial::Move2(int i) {
  StartRoutine(Move2Object(i));
}

engine::Routine Tutorial::Move1Object(int i) {
  return MoveObject(1, i);
}

engine::Routine Tutorial::Move2Object(int i) {
  return MoveObject(2, i);
}

// Step i of path 1 or 2, then the path's next steps.
engine::Routine Tutorial::MoveObject(int path, int i) {
  // The reference stays valid across the waits because both lists are static.
  const auto& cells = path == 1 ? listpoint1 : listpoint2;
  Show(right_, false);
  Show(low_, false);
  if (path == 1) Show(text1_, false);
  const glm::vec3 source = Centre(cells[static_cast<size_t>(i)]);
  const glm::vec3 target = Centre(cells[static_cast<size_t>(i) + 1]);
  engine::Log::Always("0");
  auto& time = engine::Eng().time();
  const double start = time.time();
  while (time.time() < start + kStepSeconds) {
    // Progress follows the clock, not the frame count: 0.05 seconds into a step of 0.1 the piece
    // is halfway.
    float t = std::clamp(static_cast<float>((time.time() - start) / kStepSeconds), 0.0f, 1.0f);
    if (player_) player_->SetWorldPosition(glm::vec2(source + (target - source) * t));
    co_await engine::NextFrame();
  }
  // The last frame of the loop may fall short of the target, so the piece is set exactly on the
  // cell before the corner is added.
  if (player_) player_->SetWorldPosition(glm::vec2(target));
  SetPosLine(target);
  // Path 1 has four cells and so three steps: i = 1 goes on to i = 2, where 4 < 4 fails and the
  // ending below runs. Earlier steps return before it.
  if (static_cast<size_t>(i) + 2 < cells.size()) {
    co_await MoveObject(path, i + 1);
    co_return;
  }
  if (path == 1) {
    Show(right_, true);
    Show(low_, true);
    Show(text2_, true);
    if (hand_) hand_->SetTrigger("State2");
    // Opens input for the second swipe. The other branch leaves the flag set, so drags stay
    // ignored on the end screen.
    isMoving = false;
  } else {
    Show(endTut_, true);
    Show(firework_, true);
    if (firework_)
      for (auto* burst : firework_->GetComponentsInChildren<engine::ParticleSystem>()) burst->Play();
    SoundManager::Play(SFX::win);
  }
}

void Tutorial::SetPosLine(glm::vec3 pos) {
  posLine_ = pos;
  // Both counters grow together: after the first step there are 3 points, the start, the new
  // corner at index 1 and the piece at index 2. They advance even without a line, since CreateLine
  // later takes the current count.
  vertexCount_ += 1;
  numberLine_ += 1;
  if (!lineRenderer_) return;
  lineRenderer_->SetPositionCount(vertexCount_);
  if (player_) lineRenderer_->SetPosition(numberLine_ + 1, glm::vec3(player_->WorldPosition(), 0.0f));
}

void Tutorial::PlayGame() {
  SoundManager::Play(SFX::clickSFX);
  engine::Eng().scenes().LoadScene("Classic 1");
}
