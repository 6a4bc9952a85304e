/*
 * Three small components for things on the board. EnemyAnimation alternates two pictures in a
 * routine, Freegif pays out coins when the piece enters its trigger and then destroys itself, and
 * RotateObject turns its object every frame.
 */
#include "gameplay/hazards/enemy_animation.h"

#include "engine/colliders.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(EnemyAnimation);
QB_COMPONENT(Freegif);
QB_COMPONENT(RotateObject);

void EnemyAnimation::Configure(engine::Fields& fields) {
  fields.Get("enemySprites", enemySprites_);
}

void EnemyAnimation::Start() {
  mySprite_ = node().GetComponentInChildren<engine::SpriteRenderer>();
  // All three pairs have to be present, as the draw below can reach index 5.
  if (enemySprites_.size() < 6 || !mySprite_) return;
  // Range leaves out its upper bound, so the draw is 0, 1 or 2 and the pair starts at picture 0, 2
  // or 4.
  StartRoutine(AnimCo(2 * engine::Eng().random().Range(0, 3)));
}

engine::Routine EnemyAnimation::AnimCo(int pair) {
  while (mySprite_) {
    mySprite_->SetSprite(enemySprites_[static_cast<size_t>(pair)]);
    co_await engine::Seconds(kFrameSeconds);
    // The sprite may have gone during the wait, so it is checked before each use.
    if (!mySprite_) break;
    mySprite_->SetSprite(enemySprites_[static_cast<size_t>(pair) + 1]);
    co_await engine::Seconds(kFrameSeconds);
  }
}

void Freegif::OnTriggerEnter2D(engine::Collider2D& other) {
  // A pickup with isActive set ignores the piece.
  if (isActive || other.node().tag() != "player") return;
  if (auto* game = GameDataController::Instance()) game->AddCoinInLevel(10);
  SoundManager::Play(SFX::buttonPlay);
  node().Destroy();
}

void RotateObject::Configure(engine::Fields& fields) {
  fields.Get("speed", speed);
  fields.Get("direction", direction);
  fields.Get("isSpecialMode", isSpecialMode);
  fields.Get("timeDirection", timeDirection);
}

void RotateObject::Start() {
  // A zero direction would leave the object still, so it counts as 1.
  if (direction == 0.0f) direction = 1.0f;
  directionSpecial = 1.0f;
}

void RotateObject::Update() {
  const float dt = engine::Eng().time().deltaTime();
  // The special mode ignores speed and direction: it turns 30 degrees a second and flips sign when
  // the countdown drops below zero, a swing of about 0.6 * 30 = 18 degrees.
  if (isSpecialMode) {
    if (timeDirection >= 0.0f) {
      timeDirection -= dt;
    } else {
      directionSpecial = -directionSpecial;
      timeDirection = 0.6f;
    }
    transform().localAngle += dt * 30.0f * directionSpecial;
  } else {
    transform().localAngle += dt * speed * direction;
  }
}
