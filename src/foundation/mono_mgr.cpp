#include "foundation/mono_mgr.h"

#include "engine/engine.h"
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

QB_COMPONENT(MonoController);

MonoMgr::MonoMgr() {
  auto object = std::make_unique<engine::Object>("MonoController");
  controller_ = object->AddComponent<MonoController>();
  engine::Eng().scenes().AddRoot(std::move(object));
}

MonoMgr::~MonoMgr() {
  if (auto* engine = engine::Engine::TryGet(); engine && controller_) controller_->node().Destroy();
}

void MonoMgr::AddUpdateListener(const engine::Tracked* owner, std::function<void()> action) {
  if (controller_) controller_->updateEvent.Add(owner, std::move(action));
}

void MonoMgr::RemoveUpdateListener(const engine::Tracked* owner) {
  if (controller_) controller_->updateEvent.RemoveOwner(owner);
}

void MonoMgr::StartCoroutine(engine::Routine routine) {
  if (controller_) controller_->StartRoutine(std::move(routine));
}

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
  MonoMgr::GetInstance();  // the host of asynchronous loads
  engine::Eng().resources().InstantiateAsync(name, nullptr, std::move(done));
}
