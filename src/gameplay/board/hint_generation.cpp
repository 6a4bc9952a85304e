/*
 * A stored path of cells is drawn as a growing line, one segment per run of a routine.
 * SetHintPoints supplies the path and its cell table, InitLine resets the progress, and UseOneHint
 * raises the allowance and starts drawing. GenLine then picks the next segment and launches the
 * routine, which calls GenLine again until the portion is used up. counter_ links them: it is the
 * index of the segment being drawn and of the point where that segment begins.
 */
#include "gameplay/board/hint_generation.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/render/line_renderer.h"
#include "engine/templates.h"
#include "gameplay/level/game_data_controller.h"

QB_COMPONENT(HintGeneration);

namespace {
constexpr float kSegmentSeconds = 0.03f;
constexpr int kHintLineOrder = 3;

void SetGenerating(bool on) {
  if (auto* game = GameDataController::Instance()) game->isHintGenerating = on;
}
}  // namespace

void HintGeneration::Configure(engine::Fields& fields) {
  fields.Get("color", color_);
  fields.Get("widthLine", widthLine_);
}

void HintGeneration::Start() {
  if (!lineRenderer_) CreateLine();
}

void HintGeneration::CreateLine() {
  engine::Object* child = node().CreateChild("HintsLine");
  auto* line = child->AddComponent<engine::LineRenderer>();
  line->SetSortingOrder(kHintLineOrder);
  line->color = color_;
  line->width = ratio_ * widthLine_;
  line->useWorldSpace = true;
  line->SetPositions({glm::vec3(0.0f), glm::vec3(0.0f)});
  child->SetActive(false);
  lineRenderer_ = line;
}

glm::vec3 HintGeneration::Centre(glm::vec2 cell) const {
  // x is the column and y the row. The table must be set and the cell must lie inside it.
  return (*hintPoss_)[static_cast<int>(cell.y)][static_cast<int>(cell.x)];
}

void HintGeneration::SetHintPoints(const std::vector<glm::vec2>& hints, CellTablePtr charPoss,
                                   glm::vec2 start) {
  hintPoss_ = std::move(charPoss);
  startPos_ = Centre(start);
  // The start cell goes in front, so n hints make n + 1 points and n segments.
  hintPoints_.assign(1, start);
  hintPoints_.insert(hintPoints_.end(), hints.begin(), hints.end());
}

void HintGeneration::SetHintCount(int count) {
  // At least 1, because the count is used as a divisor.
  hintCount_ = std::max(count, 1);
  engine::Log::Always("hint portions: " + std::to_string(count));
}

void HintGeneration::InitLine() {
  // A segment of the previous run would otherwise go on drawing into the new line.
  StopAllRoutines();
  // A stopped routine never gets to clear this flag, and GenLine would refuse to draw while it is
  // set.
  isGenerating_ = false;
  hintUsed_ = 0;
  counter_ = 0;
  vertexCount_ = 2;
  if (!lineRenderer_) CreateLine();
  lineRenderer_->SetPositions({glm::vec3(0.0f), glm::vec3(0.0f)});
  lineRenderer_->width = ratio_ * widthLine_;
  // Two points at the origin would still show a dot in the board's corner.
  lineRenderer_->node().SetActive(false);
}

void HintGeneration::SetWidthLine(float ratio) {
  ratio_ = ratio * 5.0f;
  if (lineRenderer_) lineRenderer_->width = ratio_ * widthLine_;
}

bool HintGeneration::IsStop(const glm::vec3&) const {
  return counter_ >= (static_cast<int>(hintPoints_.size()) / hintCount_) * hintUsed_;
}

void HintGeneration::UseOneHint() {
  hintUsed_ += 1;
  GenLine();
}

void HintGeneration::GenLine() {
  const int length = static_cast<int>(hintPoints_.size());
  if (counter_ < length - 1 && !isGenerating_ && hintPoss_) {
    glm::vec3 b = Centre(hintPoints_[static_cast<size_t>(counter_) + 1]);
    glm::vec3 a = startPos_;
    if (counter_ != 0) {
      a = Centre(hintPoints_[static_cast<size_t>(counter_)]);
      // The first segment uses the two points already there and each later one adds a point, so
      // segment k needs k + 2.
      vertexCount_ += 1;
      if (lineRenderer_) lineRenderer_->SetPositionCount(vertexCount_);
    }
    // Decided before the segment is drawn. With 31 points and 3 portions the first limit is 31 / 3
    // = 10, so segments 0 to 10 are drawn, and the second hint goes on to segment 20. The test for
    // 0 keeps the very first segment from ending a portion.
    isStop_ = counter_ >= (length / hintCount_) * hintUsed_ && counter_ != 0;
    if (lineRenderer_) lineRenderer_->node().SetActive(true);
    StartRoutine(GenLineFromAToB(a, b));
    return;
  }
  engine::Log::Always("stop gen line");
  SetGenerating(true);
}

engine::Routine HintGeneration::GenLineFromAToB(glm::vec3 a, glm::vec3 b) {
  if (isGenerating_) co_return;
  SetGenerating(true);
  isGenerating_ = true;
  auto& time = engine::Eng().time();
  const double start = time.time();
  while (time.time() < start + kSegmentSeconds) {
    float t = std::clamp(static_cast<float>((time.time() - start) / kSegmentSeconds), 0.0f, 1.0f);
    if (lineRenderer_) {
      lineRenderer_->SetPosition(counter_, a);
      lineRenderer_->SetPosition(counter_ + 1, a + (b - a) * t);
    }
    co_await engine::NextFrame();
  }
  // The loop can end before t reaches 1, so the end point is set exactly here.
  if (lineRenderer_) lineRenderer_->SetPosition(counter_ + 1, b);
  // Cleared before GenLine is called below, whose guard would otherwise reject the next segment.
  isGenerating_ = false;
  counter_ += 1;
  if (isStop_)
    SetGenerating(false);
  else
    GenLine();
}
