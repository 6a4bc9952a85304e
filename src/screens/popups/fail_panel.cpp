/*
 * Offers a second try after a failed level, behind a countdown that ends by unlocking Continue.
 * InitPanel fills the popup and locks the button, Start loads the countdown, and Update runs it
 * down through SetCurrentValue. The first accepted answer wins: Answer guards both buttons, so a
 * second press cannot start another advert or reload.
 */
#include "screens/popups/fail_panel.h"

#include <algorithm>
#include <cmath>

#include "ads/kv_ads_manager.h"
#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "screens/common/reveal.h"

QB_COMPONENT(FailPanel);

void FailPanel::Configure(engine::Fields& fields) {
  fields.Ref("txt1", txt1);
  fields.Ref("txt2", txt2);
  fields.Ref("txtCont", txtCont);
  fields.Ref("txtContinue", txtContinue);
  fields.Ref("txtNoThanks", txtNoThanks);
  fields.Ref("Skull", Skull);
  fields.Ref("panel_", panel_);
  fields.Ref("btnContinue", btnContinue);
  fields.Ref("btnNoThanks", btnNoThanks);
  fields.Get("initialValue", initialValue);
  fields.Get("decreaseRate", decreaseRate);
}

void FailPanel::InitPanel(CallBack okCall) {
  OK_CB = std::move(okCall);
  node().SetActive(true);
  auto& strings = I18N::Instance();
  if (txt1) txt1->SetText(strings.GetString(TextKey::kFailTitle));
  if (txt2) txt2->SetText(strings.GetString(TextKey::kFailWatchToRetry));
  if (txtContinue) txtContinue->SetText(strings.GetString(TextKey::kFailContinue));
  if (txtNoThanks) txtNoThanks->SetText(strings.GetString(TextKey::kFailNoThanks));
  if (btnContinue) btnContinue->SetInteractable(false);
  if (Skull) Skull->SetActive(false);
  Reveal(*this,
         {RevealStep::Appear(0.01f, txt1), RevealStep::Appear(0.2f, txt2), RevealStep::Appear(0.3f, txtCont),
          RevealStep::Appear(0.7f, btnContinue), RevealStep::Appear(0.8f, btnNoThanks)});
}

// Sets the field directly, so the label gets its first text from the first Update that changes the
// value.
void FailPanel::Start() {
  currentValue = initialValue;
}

// The clamp makes the countdown end on exactly 0, which the equality test in SetCurrentValue
// relies on.
void FailPanel::Update() {
  SetCurrentValue(std::max(0.0f, currentValue - decreaseRate * engine::Eng().time().deltaTime()));
}

// Equal values return at once, so after reaching 0 the label and the button are not touched again.
// The label runs slightly ahead: it reads "0s" from 0.5 down, while Continue unlocks at 0 itself.
void FailPanel::SetCurrentValue(float value) {
  if (value == currentValue) return;
  currentValue = value;
  // Whole seconds, halves to the even neighbour (2.5 shows 2s).
  if (txtCont) txtCont->SetText(std::to_string(static_cast<int>(std::nearbyint(value))) + "s");
  if (value == 0.0f && btnContinue) btnContinue->SetInteractable(true);
}

void FailPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnContinue") {
    if (!Answer()) return;
    // The level starts again whether or not the video played; the popup goes with the old scene.
    auto again = [] {
      auto& scenes = engine::Eng().scenes();
      if (engine::Scene* scene = scenes.activeScene()) scenes.LoadScene(scene->name());
    };
    KvAdsManager::ShowRewardAd(again, [again](KvAdError) { again(); });
    CloseNow();
  } else if (btnName == "btnNoThanks") {
    if (!Answer()) return;
    Run(OK_CB);
    GoHome();
  }
}

// With adverts on, the popup stays until the interstitial ends or fails, and both outcomes lead to
// the same step home.
void FailPanel::GoHome() {
  auto* user = UserManager::instance();
  if (user && user->isNoAds()) {
    UIMgr::GetInstance().ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
    CloseNow();
    return;
  }
  auto home = Bind([this] {
    UIMgr::GetInstance().ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
    CloseNow();
  });
  KvAdsManager::ShowInterstitialAd(home, [home](KvAdError) { home(); });
}
