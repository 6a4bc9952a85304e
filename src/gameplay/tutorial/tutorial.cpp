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
#include "engine/resources.h"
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
// The scripted paths as [row, column] cells.
const std::vector<glm::ivec2> kPath1 = {{6, 1}, {6, 2}, {5, 2}, {5, 3}};
const std::vector<glm::ivec2> kPath2 = {{5, 3}, {4, 3}, {3, 3}, {3, 2}, {2, 2}};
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
  fields.Get("lineColor", lineColor_);
  fields.Ref("playButton", playButton_);
}

void Tutorial::Start() {
  if (playButton_) playButton_->onClick.Add(this, [this] { PlayGame(); });
  Init(Mode::Tutorial, 1);
}

glm::vec3 Tutorial::Centre(glm::ivec2 cell) const {
  return charPoss_[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
}

void Tutorial::Init(Mode mode, int lvl) {
  Level level;
  try {
    const std::string path = Loadmap::PathOf(mode, lvl);
    auto text = engine::Eng().resources().LoadText(path);
    if (!text) throw LevelError("level " + path + ": no such file");
    level = Loadmap::Parse(*text, path);
  } catch (const LevelError& e) {
    engine::Log::Error(e.what());
    return;
  }
  r = level.row;
  c = level.column;
  width = kBoardWidth / static_cast<float>(c);
  height = kBoardHeight / static_cast<float>(r);
  CreateLayout();
  if (r <= kStart.x || c <= kPath1.back().y) {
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
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j)
      charPoss_[static_cast<size_t>(i)][static_cast<size_t>(j)] = {(j + 0.5f) * width, (i + 0.5f) * height,
                                                                   0.0f};
}

void Tutorial::CreateLine() {
  engine::Object* child = node().CreateChild("Line");
  auto* line = child->AddComponent<engine::LineRenderer>();
  line->SetSortingOrder(kLineOrder);
  line->color = lineColor_;
  line->width = kLineWidth;
  line->useWorldSpace = true;
  line->SetPositions(std::vector<glm::vec3>(static_cast<size_t>(vertexCount_), posLine_));
  lineRenderer_ = line;
}

void Tutorial::Update() {
  if (!lineRenderer_) CreateLine();
  if (player_) {
    lineRenderer_->SetPosition(numberLine_, posLine_);
    lineRenderer_->SetPosition(numberLine_ + 1, glm::vec3(player_->WorldPosition(), 0.0f));
  }
  auto& input = engine::Eng().input();
  auto* camera = engine::Camera::main();
  if (!camera || engine::Eng().eventSystem().PressTakenByUi()) return;
  if (input.pointerDown()) startPos_ = glm::vec3(camera->ScreenToWorld(input.pointerPosition()), 0.0f);
  if (!input.pointerHeld() || isMoving) return;
  currentPos_ = glm::vec3(camera->ScreenToWorld(input.pointerPosition()), 0.0f);
  glm::vec2 drag(currentPos_ - startPos_);
  if (std::sqrt(drag.x * drag.x + drag.y * drag.y) <= kDragThreshold) return;
  const float a = DragAngle(drag);
  if (a > 45.0f && a <= 135.0f && !isOne) {
    isOne = isMoving = true;
    StartRoutine(MovePath(1, 0));
    SoundManager::Play(SFX::swipe);
  } else if ((a > 135.0f || a <= -135.0f) && isOne && !isTwo) {
    isTwo = isMoving = true;
    StartRoutine(MovePath(2, 0));
    SoundManager::Play(SFX::swipe);
  }
}

void Tutorial::Show(engine::Handle<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

engine::Routine Tutorial::MovePath(int path, int i) {
  const auto& cells = path == 1 ? kPath1 : kPath2;
  Show(right_, false);
  Show(low_, false);
  if (path == 1) Show(text1_, false);
  const glm::vec3 source = Centre(cells[static_cast<size_t>(i)]);
  const glm::vec3 target = Centre(cells[static_cast<size_t>(i) + 1]);
  engine::Log::Info("0");
  auto& time = engine::Eng().time();
  const double start = time.time();
  while (time.time() < start + kStepSeconds) {
    float t = std::clamp(static_cast<float>((time.time() - start) / kStepSeconds), 0.0f, 1.0f);
    if (player_) player_->SetWorldPosition(glm::vec2(source + (target - source) * t));
    co_await engine::NextFrame();
  }
  if (player_) player_->SetWorldPosition(glm::vec2(target));
  SetPosLine(target);
  if (static_cast<size_t>(i) + 2 < cells.size()) {
    co_await MovePath(path, i + 1);
    co_return;
  }
  if (path == 1) {
    Show(right_, true);
    Show(low_, true);
    Show(text2_, true);
    if (hand_) hand_->SetTrigger("State2");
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
