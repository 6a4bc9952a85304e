#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class SpriteRenderer;
}

// A monster's two-frame flicker: one of its three picture pairs, chosen when it starts, swapped every
// 0.3 s.
class EnemyAnimation : public engine::Component {
 public:
  static constexpr float kFrameSeconds = 0.3f;

  void Configure(engine::Fields& fields) override;
  void Start() override;

 private:
  engine::Routine AnimCo(int pair);

  std::vector<std::string> enemySprites_;
  engine::Handle<engine::SpriteRenderer> mySprite_;
};

// A coin pickup: +10 coins to the level when the piece touches it.
class Freegif : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool isActive = false;
};

// A spinning decoration: steadily, or back and forth every 0.6 s in the special mode.
class RotateObject : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;
  void Update() override;

  float speed = 30.0f;
  float direction = 1.0f;
  float directionSpecial = 1.0f;
  bool isSpecialMode = false;
  float timeDirection = 0.6f;
};
