/*
 * Shows the rewards of a passed level, offers a doubled reward for an advert and leads back to the
 * home screen. InitPanel stores the two callbacks, fills in the numbers and starts one timed
 * reveal that ends with the chest bar filling. After that a doubling passes through advert,
 * backend and ShowDoubled, while OK may close the panel with the doubling still under way. isX2
 * links the two, since a watched advert spares the player the interstitial on leaving.
 */
#include "screens/victory/victory_panel.h"

#include <cmath>

#include "ads/kv_ads_manager.h"
#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "foundation/zy_tween.h"
#include "screens/common/chest_bar.h"
#include "screens/common/meta_links.h"
#include "screens/common/reveal.h"
#include "screens/common/screen_links.h"
#include "screens/home/top_panel.h"

QB_COMPONENT(VictoryPanel);

namespace {

// Interstitials by passed level: from this level on as the stars land, up to that one on leaving.
constexpr int kRevealInterstitialFrom = 11;
// Level 9 gets its interstitial on leaving, level 11 during the reveal, and level 10 neither.
constexpr int kLeaveInterstitialUpTo = 9;
constexpr float kBarStart = 1.0f;
constexpr float kBarSeconds = 1.0f;

UserManager* User() {
  return UserManager::instance();
}

}  // namespace

void VictoryPanel::Configure(engine::Fields& fields) {
  fields.Ref("txtCoin", txtCoin);
  fields.Ref("txtDia", txtDia);
  fields.Ref("starNum", starNum);
  fields.Ref("btnX2", btnX2);
  fields.Ref("btnOK", btnOK);
  fields.Ref("panel", panel);
  fields.Ref("img", img);
  fields.Ref("Title", Title);
  fields.Ref("Star1", Star1);
  fields.Ref("Star2", Star2);
  fields.Ref("Star3", Star3);
  fields.Ref("progress", progress);
}

void VictoryPanel::InitPanel(int RewardGold, int RewardDiamond, CallBack okCall, CallBack okAnimCall) {
  isX2 = false;
  OK_CB = std::move(okCall);
  OK_Anim_CB = std::move(okAnimCall);
  if (txtCoin) txtCoin->SetText("+" + std::to_string(RewardGold));
  if (txtDia) txtDia->SetText("+" + std::to_string(RewardDiamond));
  int collected = User() ? User()->userinfo_starsNum : 0;
  int needed = User() ? User()->appInfo_starsNum : 0;
  // With 7 stars of 20 this reads "7/20", with 20 or more "Full". Without a player state both
  // counts are 0, which also gives "Full".
  if (starNum)
    starNum->SetText(collected < needed ? std::to_string(collected) + "/" + std::to_string(needed) : "Full");
  node().SetActive(true);
  InitViews();
}

void VictoryPanel::InitViews() {
  int collected = User() ? User()->userinfo_starsNum : 0;
  int needed = User() ? User()->appInfo_starsNum : 0;
  float width = static_cast<float>(ChestBarWidth(kBarWidth, collected, needed));
  engine::Handle<engine::Object> bar = progress;
  auto interstitialAsStarsLand = [] {
    if (User() && User()->passLevel() >= kRevealInterstitialFrom) KvAdsManager::ShowInterstitialAd({}, {});
  };
  engine::Handle<engine::Object> x2 = btnX2 ? btnX2->object() : nullptr;
  Reveal(*this, {{0.01f, panel},
                 {0.1f, img},
                 {0.2f, Star1},
                 {0.3f, Star2, interstitialAsStarsLand},
                 {0.4f, Star3},
                 {0.5f, Title},
                 RevealStep::Call(0.6f, Bind([this] { Run(OK_Anim_CB); })),
                 {0.7f, txtCoin},
                 {0.7f, txtDia},
                 {0.8f, btnX2, [x2] { Pulse(x2.get()); }},
                 {0.9f, btnOK},
                 RevealStep::Appear(0.9f, progress),
                 RevealStep::Call(kBarStart, Bind([this, bar, width] {
                                    if (bar) bar->transform().sizeDelta.x = 0.0f;
                                    // The width grows from 0 over one second, from 1 s to 2 s of
                                    // the reveal, in whole units: 37.8 is set as 37.
                                    engine::Tweens::Value(this, 0.0f, width, kBarSeconds, [bar](float value) {
                                      if (bar) bar->transform().sizeDelta.x = std::floor(value);
                                    });
                                  }))});
  // The bar appears at 0.9 s but fills from 1 s, so it must have no width before that or it would
  // show at its old size.
  if (progress) progress->transform().sizeDelta.x = 0.0f;
}

void VictoryPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnOK")
    TouchOK();
  else if (btnName == "btnX2")
    TouchX2();
}

void VictoryPanel::TouchX2() {
  // One doubling at a time: the lock lies under the popups, so the button must guard itself.
  if (answered() || doubling_) return;
  doubling_ = true;
  auto watched = Bind([this] {
    MetaLinks::RequestLock(true);
    // Set as soon as the advert has been watched, not when the reply comes, and onFail leaves it
    // set: leaving shows no interstitial even if the doubling failed.
    isX2 = true;
    int level = User() ? User()->passLevel() : 0;
    int sign = User() ? User()->aSign : 0;
    engine::Handle<VictoryPanel> self = this;
    auto onSuccess = [self](int doubleReward) {
      // Released before the handle is tested, as the lock must go off even when OK has closed the
      // panel meanwhile.
      MetaLinks::RequestLock(false);
      if (!self) return;
      self->doubling_ = false;
      if (self->btnX2) self->btnX2->SetInteractable(false);
      self->StartRoutine(ShowDoubled(self, doubleReward));
    };
    auto onFail = [self] {
      MetaLinks::RequestLock(false);
      if (self) self->doubling_ = false;
    };
    NetManager::GetDoubleReward2(level, sign, onSuccess, onFail);
  });
  auto failed = Bind([this](KvAdError) {
    doubling_ = false;
    if (auto* popups = GlobalUI::instance())
      popups->ShowTips(TipsType::NoAD, I18N::Instance().GetString(TextKey::kNoVideo));
  });
  KvAdsManager::ShowRewardAd(watched, failed);
}

// Works through a handle instead of the object itself, because the panel may go while the routine
// waits. The old number pops out, is replaced, and the new one pops in.
engine::Routine VictoryPanel::ShowDoubled(engine::Handle<VictoryPanel> self, int doubleReward) {
  engine::Handle<engine::Object> coin = self->txtCoin ? self->txtCoin->object() : nullptr;
  if (coin)
    ZyTween::HideView(coin.get(), [coin] {
      if (coin) coin->SetActive(false);
    });
  // A destroyed coin text also ends the wait, which would otherwise never finish.
  auto coinGone = [coin] { return !coin || !coin->activeSelf(); };
  co_await engine::Until(coinGone);
  if (!self) co_return;
  if (coin) {
    coin->SetActive(true);
    self->txtCoin->SetText("+" + std::to_string(doubleReward));
    ZyTween::ShowView(coin.get());
  }
  if (self->btnX2) self->btnX2->node().SetActive(false);
}

// OK answers also while a doubling is under way: a doubling whose net-error popup was closed never
// reports back, and the popup must still lead home.
void VictoryPanel::TouchOK() {
  if (!Answer()) return;
  Run(OK_CB);
  if (!isX2 && User() && User()->passLevel() <= kLeaveInterstitialUpTo) {
    auto leave = Bind([this] { LeaveToHome(); });
    // Both outcomes lead home, so an advert that cannot be shown does not hold the player here.
    KvAdsManager::ShowInterstitialAd(leave, [leave](KvAdError) { leave(); });
    return;
  }
  LeaveToHome();
}

void VictoryPanel::LeaveToHome() {
  // The callback captures nothing of the panel, so it can run after the pop-out whatever has
  // become of it.
  CloseWithPopOut(panel.get(), [] {
    ScreenLinks::Call(ScreenLinks::hideGame);
    auto& panels = UIMgr::GetInstance();
    if (auto* top = panels.GetPanel<TopPanel>("TopPanel")) top->ShowMainTop();
    panels.ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
  });
}
