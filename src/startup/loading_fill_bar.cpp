/*
 * Two activities share the progress fields: Update turns ReqIndex into a target percentage, while
 * Run raises the shown number towards it by one per frame. When the target reaches 99, Run fills
 * the bar to 100, picks the next scene, reports to GameRoot and then switches.
 */
#include "startup/loading_fill_bar.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/scenes/scene_loader.h"
#include "platform/services.h"
#include "startup/game_root.h"

QB_COMPONENT(LoadingFillBar);

namespace {
constexpr int kCompleteAt = 99;
constexpr int kFull = 100;
}  // namespace

void LoadingFillBar::Configure(engine::Fields& fields) {
  fields.Get("NeedReqAmount", NeedReqAmount);
  fields.Ref("bar", bar);
  fields.Ref("txtProgress", txtProgress);
}

void LoadingFillBar::OnEnable() {
  // The settings name the amount, so that it follows the number of start-up steps of this build.
  if (const platform::Services* services = GameRoot::boot().services)
    NeedReqAmount = static_cast<float>(services->settings.loadingNeedReqAmount);
  // Reset before Run starts, because a target left at 100 would end its waiting loop at once.
  ReqIndex = 0.0f;
  displayProgress = 0;
  toProgress = 0;
  Show();
  StartRoutine(Run());
}

void LoadingFillBar::Recompute(float needed) {
  const float fraction = needed > 0.0f ? std::clamp(ReqIndex / needed, 0.0f, 1.0f) : 1.0f;
  // The cast cuts off decimals: 6 of 7 gives 85. A needed amount of zero or less counts as full.
  toProgress = static_cast<int>(fraction * kFull);
}

void LoadingFillBar::Update() {
  Recompute(NeedReqAmount);
}

void LoadingFillBar::Show() {
  if (bar) bar->SetFillAmount(static_cast<float>(displayProgress) / kFull);
  if (txtProgress) txtProgress->SetText(fmt::format("{}%", displayProgress));
}

engine::Routine LoadingFillBar::Run() {
  while (toProgress < kCompleteAt) {
    co_await engine::NextFrame();
    while (displayProgress < toProgress) {
      ++displayProgress;
      Show();
      co_await engine::NextFrame();
    }
  }
  toProgress = kFull;
  while (displayProgress < toProgress) {
    ++displayProgress;
    Show();
    co_await engine::NextFrame();
  }
  std::string scene = kHomeScene;
  // The flag is set as soon as it is read, so the tutorial is chosen once, even if the override
  // below replaces it.
  if (Prefs::GetInt(kFirstTimeKey, 0) == 0) {
    Prefs::SetInt(kFirstTimeKey, 1);
    scene = kTutorialScene;
  }
  if (!sceneOverride.empty()) scene = sceneOverride;
  if (GameRoot* root = GameRoot::Instance()) root->StartUpDone();
  if (switchScene)
    switchScene(scene);
  else if (auto* loader = SceneLoader::Instance())
    loader->LoadScene2(scene);
  else
    engine::Eng().scenes().LoadScene(scene);
}
