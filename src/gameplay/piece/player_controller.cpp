/*
 * Turns swipes into move commands and draws the piece with its trail, skin colour and dark
 * overlay. ReadInput passes at most one direction per press to Moving, which reports cells back
 * through SetPosLine and RemoveLine. The trail holds the visited cells, then posLine at index
 * numberLine, then the piece itself at numberLine + 1; Update rewrites those last two every frame.
 * InitLine starts a new trail from posLine and ratio, which Moving::Init sets, so it needs to run
 * after that.
 */
#include "gameplay/piece/player_controller.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/ui/event_system.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/piece/moving.h"

QB_COMPONENT(PlayerController);

namespace {
constexpr int kLineOrder = 2;
constexpr int kSkinIconOrder = 10;
constexpr float kDarkScale = 1.2f;
// Added once per frame for 10 frames, so one hint widens the overlay by 1.0, from 1.2 to 2.2, and
// a second one takes it to 3.2.
constexpr float kDarkHintStep = 0.1f;
constexpr int kDarkHintFrames = 10;

engine::Color ParseColor(const std::string& text) {
  // Accepts only the form "#RRGGBB", such as "#FF8000"; text of another length or without the '#'
  // gives the default colour.
  if (text.size() == 7 && text[0] == '#') return engine::Color::Rgb(std::stoul(text.substr(1), nullptr, 16));
  return {};
}
}  // namespace

// The angle in degrees from straight up, positive to the right: (1, 0) gives 90, (-1, 0) gives -90
// and straight down gives 180. A drag of no length gives 0.
float DragAngle(glm::vec2 drag) {
  float len = std::sqrt(drag.x * drag.x + drag.y * drag.y);
  if (len <= 0.0f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos has no result, hence the clamp.
  float angle = std::acos(std::clamp(drag.y / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
  return drag.x < 0.0f ? -angle : angle;
}

void PlayerController::Configure(engine::Fields& fields) {
  std::vector<std::string> colors;
  if (fields.Get("listColor", colors))
    for (auto& c : colors) listColor_.push_back(ParseColor(c));
  fields.Get("listSprite", listSprite_);
  fields.Ref("SkinIcon", skinIcon_);
  fields.Ref("light", light_);
  fields.Ref("darkHold", darkHold_);
  fields.Ref("playerDieEffect", playerDieEffect_);
  fields.Get("widthLine", widthLine);
}

void PlayerController::Start() {
  moving_ = node().GetComponent<Moving>();
}

void PlayerController::CreateLine(int vertexCount) {
  engine::Object* child = node().CreateChild("Line");
  auto* line = child->AddComponent<engine::LineRenderer>();
  line->SetSortingOrder(kLineOrder);
  line->color = mat;
  line->useWorldSpace = true;
  line->width = ratio * widthLine;
  // All points start at the piece, so the new line has no length until Update moves its end.
  line->SetPositions(
      std::vector<glm::vec3>(static_cast<size_t>(vertexCount), glm::vec3(node().WorldPosition(), 0.0f)));
  lineRenderer_ = line;
}

void PlayerController::Update() {
  // The line is made on first need, here or in InitLine, whichever runs first.
  if (!lineRenderer_) CreateLine(vertexCount);
  auto* line = lineRenderer_.get();
  // Writing index numberLine + 1 needs numberLine + 2 points.
  if (line->positionCount() < numberLine + 2) line->SetPositionCount(numberLine + 2);
  line->SetPosition(numberLine, posLine);
  line->SetPosition(numberLine + 1, glm::vec3(node().WorldPosition(), 0.0f));
  ReadInput();
}

void PlayerController::ReadInput() {
  if (!moving_) moving_ = node().GetComponent<Moving>();
  auto* game = GameDataController::Instance();
  if ((moving_ && moving_->isWin) || (game && game->isPause())) return;
  auto& input = engine::Eng().input();
  auto* camera = engine::Camera::main();
  // A new swipe needs both the latch here and the slide in Moving to be clear.
  if (!isMoving && moving_ && !moving_->isMoving && camera) {
    if (input.pointerDown()) {
      // A press that a button or panel takes is not a swipe on the board.
      pressOnBoard_ = !engine::Eng().eventSystem().PressTakenByUi();
      startPos = glm::vec3(camera->ScreenToWorld(input.pointerPosition()), 0.0f);
    }
    if (input.pointerHeld() && pressOnBoard_) {
      currentPos = glm::vec3(camera->ScreenToWorld(input.pointerPosition()), 0.0f);
      glm::vec2 drag = glm::vec2(currentPos - startPos);
      // The drag is measured in world units, because both points went through ScreenToWorld.
      if (std::sqrt(drag.x * drag.x + drag.y * drag.y) > kDragThreshold) {
        // Latched until the pointer is released, so holding on after the swipe does not send a
        // second command.
        isMoving = true;
        float a = DragAngle(drag);
        // Each direction owns a quarter turn, and the upper bound belongs to it: 45 is still up,
        // -45 is left. What remains, beyond 135 or down to -135, is down.
        if (a > -45.0f && a <= 45.0f)
          moving_->NewMoveToUp();
        else if (a > 45.0f && a <= 135.0f)
          moving_->NewMoveToRight();
        else if (a > -135.0f && a <= -45.0f)
          moving_->NewMoveToLeft();
        else
          moving_->NewMoveToLower();
      }
    }
  }
  if (input.pointerUp()) isMoving = false;
}

void PlayerController::InitLine() {
  // A widening of the overlay from before a restart must not go on over the new run's default.
  StopAllRoutines();
  Invoke("ResetMovingState", 0.5f, [this] { ResetMovingState(); });
  if (skinIcon_) skinIcon_->SetSortingOrder(kSkinIconOrder);
  // The line begins with two points, the start cell and the piece. From here on vertexCount stays
  // numberLine + 2, as SetPosLine and RemoveLine change both together.
  vertexCount = 2;
  numberLine = 0;
  if (!lineRenderer_) CreateLine(vertexCount);
  lineRenderer_->color = mat;
  lineRenderer_->SetPositions({posLine, glm::vec3(node().WorldPosition(), 0.0f)});
  lineRenderer_->width = ratio * widthLine;
  SetDefauleScaleDark();
}

// Fixes a reached cell in the trail. After two cells numberLine is 2 and vertexCount 4: start,
// first cell, second cell, piece. The slot for `pos` itself is filled by the next Update.
void PlayerController::SetPosLine(const glm::vec3& pos) {
  posLine = pos;
  vertexCount += 1;
  numberLine += 1;
  if (!lineRenderer_) return;
  lineRenderer_->SetPositionCount(vertexCount);
  lineRenderer_->SetPosition(numberLine + 1, glm::vec3(node().WorldPosition(), 0.0f));
}

// Here `pos` is the cell the piece is going back to. Stepping from the second cell to the first
// leaves three points: start, first cell, piece.
void PlayerController::RemoveLine(const glm::vec3& pos) {
  posLine = pos;
  vertexCount -= 1;
  numberLine -= 1;
  if (lineRenderer_) lineRenderer_->SetPositionCount(vertexCount);
}

glm::vec3 PlayerController::LastPoint() const {
  if (!lineRenderer_ || lineRenderer_->positionCount() == 0) return posLine;
  return lineRenderer_->GetPosition(lineRenderer_->positionCount() - 1);
}

const engine::Color& PlayerController::SkinColor(int SkinID) const {
  static const engine::Color kWhite;
  // An ID below kFirstSkin wraps to a huge index, so the result tests the ID before it uses the
  // index.
  size_t i = static_cast<size_t>(SkinID - kFirstSkin);
  return SkinID >= kFirstSkin && i < listColor_.size() ? listColor_[i] : kWhite;
}

void PlayerController::SetColor(int SkinID) {
  // An ID outside the range changes nothing, and the former skin stays in place.
  if (SkinID < kFirstSkin || SkinID >= kFirstSkin + kSkinCount) return;
  const size_t i = static_cast<size_t>(SkinID - kFirstSkin);
  const engine::Color c = SkinColor(SkinID);
  skin_ = SkinID;
  if (auto* own = node().GetComponent<engine::SpriteRenderer>()) own->color = c;
  if (skinIcon_ && i < listSprite_.size()) skinIcon_->SetSprite(listSprite_[i]);
  // Kept as well as applied, because CreateLine and InitLine colour the line from it later.
  mat = c;
  if (lineRenderer_) lineRenderer_->color = c;
  matDieEffect = c;
  if (playerDieEffect_) {
    playerDieEffect_->startColor = matDieEffect;
    // The end colour has zero alpha, so the particles fade out in the skin's colour.
    playerDieEffect_->endColor = matDieEffect.WithAlpha(0.0f);
  }
  if (light_)
    if (auto* glow = light_->GetComponent<engine::SpriteRenderer>()) glow->color = c.WithAlpha(glow->color.a);
  // Looked up on the object instead of read from moving_, which is not set until Start or the
  // first ReadInput.
  if (auto* m = node().GetComponent<Moving>()) m->SetArrowColor(c);
  if (darkHold_) darkHold_->SetActive(SkinID == kDarkSkin || dark_);
  if (auto* hud = UIManager::Instance()) hud->SetModeColor(c);
}

void PlayerController::SetDarkMode(bool dark) {
  dark_ = dark;
  // Either reason keeps the overlay on: leaving dark mode does not remove it from the dark skin.
  if (darkHold_) darkHold_->SetActive(skin_ == kDarkSkin || dark_);
}

void PlayerController::SetDefauleScaleDark() {
  if (darkHold_) darkHold_->transform().localScale = glm::vec3(kDarkScale);
}

void PlayerController::UseHint() {
  StartRoutine(UseHintCo());
}

engine::Routine PlayerController::UseHintCo() {
  for (int i = 0; i < kDarkHintFrames; ++i) {
    if (darkHold_) darkHold_->transform().localScale += glm::vec3(kDarkHintStep);
    co_await engine::NextFrame();
  }
}

void PlayerController::Die() {
  if (!playerDieEffect_) return;
  // The effect is brought to the piece before it plays, so that it bursts where the piece stands
  // now.
  playerDieEffect_->node().SetWorldPosition(node().WorldPosition());
  playerDieEffect_->Play();
}
