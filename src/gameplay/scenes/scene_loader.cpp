/*
 * Runs the scene switches and the loading screens that cover them. LoadScene2 keeps its held load
 * in async_, where a later Allow releases it; LoadingMenu2 makes that call when its animator
 * finishes the configured state. LoadScene keeps its load local to the routine, drives
 * LoadingMenu's animation from the progress and releases the load itself. Loader picks the first
 * scene, and needs SceneLoader::Awake to have set the shared instance by then.
 */
#include "gameplay/scenes/scene_loader.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"

QB_COMPONENT(SceneLoader);
QB_COMPONENT(LoadingMenu);
QB_COMPONENT(LoadingMenu2);
QB_COMPONENT(Loader);

namespace {
constexpr float kBeforeLoad = 0.27f;
constexpr float kHeld = 1.7f;
constexpr float kHeldEnd = 2.0f;
}  // namespace

engine::Routine DottedLoading(engine::Handle<engine::Text> label, float seconds) {
  static const char* kTexts[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  // The label is tested again after each wait, so the routine ends once the handle is empty.
  for (int i = 0; label; i = (i + 1) % 4) {
    label->SetText(kTexts[i]);
    co_await engine::Seconds(seconds);
  }
}

void SceneLoader::Configure(engine::Fields& fields) {
  fields.Ref("loadingMenu", loadingMenu_);
  fields.Ref("loadingAni", loadingAni_);
}

void SceneLoader::Awake() {
  if (!instance_) instance_ = this;
}

void SceneLoader::LoadScene2(const std::string& scene) {
  StartRoutine(LoadLevel(scene));
}

// Takes the name by value: the routine runs on after LoadScene2 has returned, when a reference to
// the caller's string could dangle.
engine::Routine SceneLoader::LoadLevel(std::string scene) {
  co_await engine::Seconds(kBeforeLoad);
  async_ = engine::Eng().scenes().LoadSceneAsync(scene);
  async_->allowSceneActivation = false;
  co_await engine::Seconds(kHeld);
  if (loadingAni_) loadingAni_->Play("loading_ani2");
  // The timer starts at the 1.7 seconds already waited, so this loop adds only about 0.3 seconds.
  float timer = kHeld;
  while (timer < kHeldEnd) {
    timer += engine::Eng().time().deltaTime();
    co_await engine::NextFrame();
  }
  if (loadingAni_) loadingAni_->SetTrigger("Active");
}

void SceneLoader::Allow() {
  // Before any held load there is nothing to release.
  if (async_) async_->allowSceneActivation = true;
}

void SceneLoader::LoadScene(const std::string& scene) {
  StartRoutine(LoadlevelProgress(scene));
}

engine::Routine SceneLoader::LoadlevelProgress(std::string scene) {
  // With no loading menu there is nothing to animate, so the scene is loaded directly.
  if (!loadingMenu_) {
    engine::Eng().scenes().LoadScene(scene);
    co_return;
  }
  loadingMenu_->node().SetActive(true);
  float t = 0.0f, r = 7.0f;
  co_await engine::Seconds(0.8f);
  loadingMenu_->Active();
  auto load = engine::Eng().scenes().LoadSceneAsync(scene);
  load->allowSceneActivation = false;
  auto& time = engine::Eng().time();
  while (load->progress() < 0.9f) {
    t += time.deltaTime() / r;
    // The divisor shrinks as the load advances, which speeds the animation up: at progress 0.5 it
    // is 3.5, so a frame of 0.035 seconds moves t by 0.01.
    r = (1.0f - load->progress()) * 7.0f;
    if (loadingMenu_) loadingMenu_->Seek(t);
    co_await engine::NextFrame();
  }
  // Plays out the rest at one unit a second: from t = 0.4 it takes 0.6 seconds. A slow load may
  // already have carried t past 1, and then this is skipped.
  while (t < 1.0f) {
    t += time.deltaTime();
    if (loadingMenu_) loadingMenu_->Seek(t);
    co_await engine::NextFrame();
  }
  if (loadingMenu_ && loadingMenu_->ani()) loadingMenu_->ani()->Play("loading_done_ani");
  co_await engine::Seconds(2.0f / 3.0f);
  load->allowSceneActivation = true;
}

void LoadingMenu::Configure(engine::Fields& fields) {
  fields.Ref("ani", ani_);
  fields.Ref("backGroundImage", backGroundImage_);
  fields.Get("backGroundSprites", backGroundSprites_);
  fields.Ref("loadingText", loadingText_);
  fields.Refs("waypoints", waypoints);
  fields.Ref("player", player);
}

void LoadingMenu::OnEnable() {
  const int mode = Prefs::GetInt("CurrentMode", 0);
  // A stored mode outside the sprite list leaves the background as it is.
  if (backGroundImage_ && mode >= 0 && static_cast<size_t>(mode) < backGroundSprites_.size())
    backGroundImage_->SetSprite(backGroundSprites_[static_cast<size_t>(mode)]);
  if (loadingText_) StartRoutine(DottedLoading(loadingText_, 0.25f));
}

engine::Animator* LoadingMenu::ani() const {
  return ani_.get();
}

void LoadingMenu::Seek(float time) {
  if (ani_) ani_->Play("loading_ani", time);
}

void LoadingMenu2::Configure(engine::Fields& fields) {
  fields.Ref("loadingText", loadingText_);
  fields.Ref("sceneLoader", sceneLoader_);
  fields.Get("allowAfter", allowAfter_);
}

void LoadingMenu2::Awake() {
  if (allowAfter_.empty()) return;
  if (auto* animator = node().GetComponent<engine::Animator>())
    animator->onStateEnd.Add(this, [this](const std::string& state) {
      if (state == allowAfter_) Allow();
    });
}

void LoadingMenu2::Start() {
  if (loadingText_) StartRoutine(DottedLoading(loadingText_, 0.2f));
}

void LoadingMenu2::Allow() {
  if (sceneLoader_) sceneLoader_->Allow();
}

void Loader::Start() {
  auto* loader = SceneLoader::Instance();
  if (!loader) return;
  if (Prefs::GetInt("FirstTime", 0) == 0) {
    // Written before the tutorial loads, so a player who leaves it halfway gets the game scene
    // next time. With no loader the flag stays unset.
    Prefs::SetInt("FirstTime", 1);
    loader->LoadScene2("Tutorial");
  } else {
    loader->LoadScene2("Classic 1");
  }
}
