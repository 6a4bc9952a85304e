/*
 * Runs a trap and its single shuriken as a loop. SetUp takes the level's values and starts Count,
 * which waits, triggers the animation and calls Shoot to activate the shuriken. The shuriken flies
 * by itself and, on meeting a wall or killing the piece, hides and calls the trap's
 * StartCountDown. One shuriken object is reused for every shot.
 */
#include "gameplay/hazards/trap_controller.h"

#include "engine/animator.h"
#include "engine/colliders.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "gameplay/hazards/enemy_moving.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(TrapController);
QB_COMPONENT(ShurikenController);

namespace {
bool Paused() {
  auto* game = GameDataController::Instance();
  return game && game->isPause();
}
}  // namespace

void TrapController::Configure(engine::Fields& fields) {
  fields.Get("shuriken", shurikenTemplate_);
}

void TrapController::Awake() {
  animator_ = node().GetComponentInChildren<engine::Animator>(true);
  shurikens_.clear();
  try {
    auto made = engine::Templates::Instantiate(shurikenTemplate_);
    // The shuriken becomes a scene root, not a child of the trap, so the trap's own scale and
    // angle don't affect its flight. OnDestroy therefore has to remove it explicitly.
    engine::Object* shuriken = engine::Eng().scenes().AddRoot(std::move(made));
    if (auto* s = shuriken->GetComponent<ShurikenController>()) shurikens_.emplace_back(s);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void TrapController::OnDestroy() {
  for (auto& s : shurikens_)
    if (s) s->node().Destroy();
  shurikens_.clear();
}

ShurikenController* TrapController::GetShuriken() const {
  return shurikens_.empty() ? nullptr : shurikens_[0].get();
}

void TrapController::SetUp(const Trap& trap, float scale) {
  delay = trap.delay;
  // Speed grows with the board's scale, so a shot keeps its pace relative to the cells.
  speed = trap.speed * scale;
  f = trap.f;
  // Down is the direction for anything other than u, l or r.
  glm::vec2 dir{0.0f, -1.0f};
  if (trap.direct == "u")
    dir = {0.0f, 1.0f};
  else if (trap.direct == "l")
    dir = {-1.0f, 0.0f};
  else if (trap.direct == "r")
    dir = {1.0f, 0.0f};
  if (auto* s = GetShuriken()) s->SetUp(speed, dir, transform().localPosition, scale, this);
  StartCountDown();
}

void TrapController::StartCountDown() {
  // The count starts at 0.23 rather than 0, which makes up for the animation wait: with a delay of
  // 1, 0.77 s of counting plus 0.23 s of animation puts the shot 1 s after the start.
  timer = kCountStart;
  // A trap that a hint has taken off the board counts no more.
  if (!node().activeInHierarchy()) return;
  // Ends a count still running, so that two counts never lead to two launches.
  StopAllRoutines();
  StartRoutine(Count());
}

engine::Routine TrapController::Count() {
  while (Paused()) co_await engine::NextFrame();
  auto& time = engine::Eng().time();
  while (timer < delay) {
    timer += time.deltaTime();
    co_await engine::NextFrame();
  }
  if (animator_) animator_->SetTrigger("Shoot");
  co_await engine::Seconds(kShootSeconds);
  Shoot();
}

void TrapController::Shoot() {
  if (auto* s = GetShuriken()) s->Active();
}

void ShurikenController::Awake() {
  // Stays hidden until the trap's first shot calls Active.
  node().SetActive(false);
}

void ShurikenController::SetUp(float s, glm::vec2 dir, glm::vec3 trapPos, float scale, TrapController* tc) {
  // The launch point lies half a scale unit from the trap along the flight: at scale 0.4 facing
  // up, 0.2 above it.
  startPos = {trapPos.x + dir.x * scale * 0.5f, trapPos.y + dir.y * scale * 0.5f, trapPos.z};
  transform().localScale = glm::vec3(scale);
  speed = s;
  direction = {dir, 0.0f};
  tc_ = tc;
}

void ShurikenController::Active() {
  // Restarts the wall grace for this shot; with the old time left in, the trap's own wall could
  // end the flight at once.
  timer = 0.0f;
  node().SetActive(true);
  transform().localPosition = startPos;
}

void ShurikenController::Update() {
  if (Paused()) return;
  timer += engine::Eng().time().deltaTime();
  // The step is per frame and does not use the frame time: speed 1.5 moves 0.05 a frame. Only the
  // grace timer runs in seconds.
  transform().localPosition += direction * speed / 30.0f;
  transform().localAngle += rotateVel.z;
}

void ShurikenController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!node().activeSelf()) return;
  if (timer > kWallGrace && other.layer() == engine::Physics::kWallLayer) {
    Deactive();
    // The trap may be gone by now, in which case no new count starts.
    if (tc_) tc_->StartCountDown();
    return;
  }
  if (other.node().tag() != "player") return;
  auto* game = GameDataController::Instance();
  // Nothing kills a paused or won level; the shuriken then passes by.
  if (!game || game->isPause() || game->isWinn) return;
  Deactive();
  if (tc_) tc_->StartCountDown();
  KillPiece(other.node(), true);
}
