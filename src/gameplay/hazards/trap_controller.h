#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/routine.h"
#include "gameplay/level/level.h"

namespace engine {
class Animator;
}
class ShurikenController;

// A trap on a wall: counts down, plays its shooting animation and launches its one shuriken along its
// direction; counts again once the shuriken has met a wall or the piece.
class TrapController : public engine::Component {
 public:
  static constexpr float kCountStart = 0.23f;
  static constexpr float kShootSeconds = 0.23f;

  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void SetUp(const Trap& trap, float scale);
  void Shoot();
  void StartCountDown();
  void OnShurikenDestroyed() { StartCountDown(); }
  ShurikenController* GetShuriken() const;

  float delay = 1.0f;
  float speed = 0.0f;
  float timer = kCountStart;
  float f = 0.0f;

 private:
  engine::Routine Count();

  std::string shurikenTemplate_ = "Game/Shuriken";
  engine::Handle<engine::Animator> animator_;
  std::vector<engine::Handle<ShurikenController>> shurikens_;
};

// The trap's shuriken: flies a fixed step a frame (hanging while the level is paused), passes through
// walls in its first 0.3 s, and is put away at the next wall or when it kills the piece.
class ShurikenController : public engine::Component {
 public:
  static constexpr float kWallGrace = 0.3f;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void SetUp(float s, glm::vec2 dir, glm::vec3 trapPos, float scale, TrapController* tc);
  void Active();
  void Deactive() { node().SetActive(false); }

  float speed = 0.0f;
  glm::vec3 direction{0.0f, -1.0f, 0.0f};
  glm::vec3 startPos{0.0f};
  glm::vec3 rotateVel{0.0f, 0.0f, -10.0f};
  float timer = 0.0f;

 private:
  engine::Handle<TrapController> tc_;
};
