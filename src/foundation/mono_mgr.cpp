/*
 * Keeps one MonoController object across scene loads, runs plain code's frame listeners and
 * routines on it, and builds ResMgr's delayed loads on top. MonoMgr's constructor makes the
 * object, and its methods pass their calls on through controller_. Once that object is destroyed
 * the handle tests false and those calls do nothing. A delayed load waits in a routine, then makes
 * its result and hands it to the callback.
 */
#include "foundation/mono_mgr.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/res_mgr.h"

void MonoController::Start() {
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

void MonoController::Update() {
  if (!updateEvent.empty()) updateEvent.Invoke();
}

void MonoController::StartRoutineByName(const std::string& methodName, const std::any& value) {
  auto it = routines_.find(methodName);
  if (it == routines_.end()) {
    engine::Log::Error("MonoController: no routine named " + methodName);
    return;
  }
  StartRoutine(it->second(value));
}

QB_COMPONENT(MonoController);

MonoMgr::MonoMgr() {
  auto object = std::make_unique<engine::Object>("MonoController");
  // Take the handle before the object is moved to the scene, which owns it from then on.
  controller_ = object->AddComponent<MonoController>();
  engine::Eng().scenes().AddRoot(std::move(object));
}

MonoMgr::~MonoMgr() {
  // The engine may already be gone when this runs, so ask for it before touching the node.
  if (auto* engine = engine::Engine::TryGet(); engine && controller_) controller_->node().Destroy();
}

void MonoMgr::AddUpdateListener(const engine::Tracked* owner, std::function<void()> action) {
  if (controller_) controller_->updateEvent.Add(owner, std::move(action));
}

void MonoMgr::RemoveUpdateListener(const engine::Tracked* owner) {
  // Removal goes by owner because std::function objects cannot be compared with each other.
  if (controller_) controller_->updateEvent.RemoveOwner(owner);
}

void MonoMgr::StartCoroutine(engine::Routine routine) {
  if (controller_) controller_->StartRoutine(std::move(routine));
}

void MonoMgr::StartCoroutine(const std::string& methodName) {
  // The function added under this name receives an empty std::any, so it must not cast without
  // testing for a value.
  StartCoroutine(methodName, std::any());
}

void MonoMgr::StartCoroutine(const std::string& methodName, const std::any& value) {
  if (controller_) controller_->StartRoutineByName(methodName, value);
}

namespace {

// Makes the instance on a later frame, on the host's frame loop.
engine::Routine LoadLater(std::string name, std::function<void(engine::Object*)> done) {
  // The parameters are taken by value because a caller's references may be gone when the routine
  // resumes.
  co_await engine::NextFrame();
  engine::Object* made = engine::Eng().resources().Instantiate(name);
  if (done) done(made);
}

}  // namespace

engine::Object* ResMgr::Load(const std::string& name) {
  return engine::Eng().resources().Instantiate(name);
}

std::optional<std::string> ResMgr::LoadText(const std::string& name) {
  return engine::Eng().resources().LoadText(name);
}

namespace {

engine::Routine LoadSpriteLater(std::string name, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
  co_await engine::NextFrame();
  std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Load(name);
  if (done) done(std::move(sprite));
}

}  // namespace

void ResMgr::LoadSpriteAsync(const std::string& name,
                             std::function<void(std::shared_ptr<engine::Sprite>)> done) {
  MonoMgr::GetInstance().StartCoroutine(LoadSpriteLater(name, std::move(done)));
}

void ResMgr::LoadObjectAsync(const std::string& name, std::function<void(engine::Object*)> done) {
  auto& host = MonoMgr::GetInstance();
  // StartCoroutine drops a routine when the controller is gone, and done would then never be
  // called.
  if (host.controller())
    host.StartCoroutine(LoadLater(name, std::move(done)));
  else  // the host's object was destroyed: the load still completes
    engine::Eng().resources().InstantiateAsync(name, nullptr, std::move(done));
}
