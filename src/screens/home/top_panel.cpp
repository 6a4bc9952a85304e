/*
 * Keeps the status bar's labels in step with the player's balances and switches the bar between
 * its home and level forms. While shown, it listens to four balance events, all of which lead to
 * UpdateData; the stamina countdown is polled in Update instead. inLevelForm_ records which form
 * was asked for last, and it changes before the animation between the two begins. Level buttons
 * are passed on through ScreenLinks, so the bar holds no reference to the level.
 */
#include "screens/home/top_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "backend/time_manager.h"
#include "backend/user_manager.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/zy_tween.h"
#include "gameplay/sound/sound_manager.h"
#include "screens/common/screen_links.h"

QB_COMPONENT(TopPanel);

namespace {

// Carries the null test for labels that a template leaves out, so the callers can write them all
// unconditionally.
void Write(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void GoToShop() {
  SoundManager::Play(SFX::usehint);
  auto& panels = UIMgr::GetInstance();
  panels.HidePanel("MainPanel");
  // Opened from a level, the shop lies over this bar, whose pause, retry and hint buttons would
  // otherwise stay pressable above it, and the level waits until the shop is left, as it does for the
  // hint button's shop; at home the bar's balances stay in view above the shop.
  const bool inLevel = ScreenLinks::CurrentUiState() == ScreenLinks::UiState::Play;
  if (inLevel) ScreenLinks::Call(ScreenLinks::pauseForShop);
  panels.ShowPanel<BasePanel>("ShopPanel", inLevel ? E_UI_Layer::Top : E_UI_Layer::Mid);
}

}  // namespace

void TopPanel::Configure(engine::Fields& fields) {
  fields.Ref("MainTop", MainTop);
  fields.Ref("GameTop", GameTop);
  fields.Ref("LifeTxt", LifeTxt);
  fields.Ref("CoinTxt", CoinTxt);
  fields.Ref("DiamondTxt", DiamondTxt);
  fields.Ref("CDTxt", CDTxt);
  fields.Ref("Game_DiamondTxt", Game_DiamondTxt);
  fields.Ref("Game_LevelTxt", Game_LevelTxt);
  fields.Ref("Game_TipsTxt", Game_TipsTxt);
  fields.Ref("timeText", timeText);
}

// Resets to the home form directly, without the animation of ShowMainTop, and sets inLevelForm_ to
// match. If the flag kept an old true, the next ShowMainTop would animate a change that has
// already happened.
void TopPanel::ShowMe() {
  BasePanel::ShowMe();
  EvtSvc::AddListener(EvtID::Gold_Changed, this, &TopPanel::UpdateData);
  EvtSvc::AddListener(EvtID::DiamondNum_Changed, this, &TopPanel::UpdateData);
  EvtSvc::AddListener(EvtID::PhyNum_Changed, this, &TopPanel::UpdateData);
  EvtSvc::AddListener(EvtID::suggestPropNum_Changed, this, &TopPanel::UpdateData);
  if (MainTop) MainTop->SetActive(true);
  if (GameTop) GameTop->SetActive(false);
  inLevelForm_ = false;
  UpdateData();
}

void TopPanel::HideMe() {
  BasePanel::HideMe();
  EvtSvc::RemoveListener(EvtID::Gold_Changed, this, &TopPanel::UpdateData);
  EvtSvc::RemoveListener(EvtID::DiamondNum_Changed, this, &TopPanel::UpdateData);
  EvtSvc::RemoveListener(EvtID::PhyNum_Changed, this, &TopPanel::UpdateData);
  EvtSvc::RemoveListener(EvtID::suggestPropNum_Changed, this, &TopPanel::UpdateData);
}

// Fills the labels of both forms, also the hidden one, so either is current when it comes into
// view.
void TopPanel::UpdateData() {
  auto* user = UserManager::instance();
  if (!user) return;
  Write(LifeTxt, std::to_string(user->phyNum()));
  Write(CoinTxt, std::to_string(user->goldNum()));
  Write(DiamondTxt, std::to_string(user->diamondNum()));
  WriteGameTop();
}

void TopPanel::WriteGameTop() {
  auto* user = UserManager::instance();
  if (!user) return;
  Write(Game_DiamondTxt, std::to_string(user->diamondNum()));
  Write(Game_LevelTxt, "LV." + std::to_string(user->passLevel()));
  Write(Game_TipsTxt, std::to_string(user->suggestPropNum()));
}

// Rounds down to whole seconds after taking out the hours: 3725.9 gives 1 hour and a rest of 125,
// written as "01:02:05". From 100 hours on, the hour field grows wider.
std::string TopPanel::FormatCountdown(float seconds) {
  int hours = static_cast<int>(std::floor(seconds / 3600.0f));
  int rest = static_cast<int>(std::floor(seconds - 3600.0f * static_cast<float>(hours)));
  return fmt::format("{:02}:{:02}:{:02}", hours, rest / 60, rest % 60);
}

// The switch is made on the label's own node and repeated each time, so the countdown appears and
// goes with the timer without an event. When running is true, timers is known not to be null.
void TopPanel::Update() {
  if (!CDTxt) return;
  TimeManager* timers = TimeManager::Instance();
  bool running = timers && timers->Start_CD_PhyStr;
  CDTxt->node().SetActive(running);
  if (running) CDTxt->SetText(FormatCountdown(timers->cd_PhyStr()));
}

// The level form is written before it is shown, so it does not appear with old numbers. It comes
// in from the callback of the hiding, which holds handles and tests them, as either object may be
// gone by then.
void TopPanel::ShowGameTop() {
  inLevelForm_ = true;
  WriteGameTop();
  engine::Handle<engine::Object> from = MainTop, to = GameTop;
  ZyTween::HideView(from.get(), [from, to] {
    if (from) from->SetActive(false);
    if (to) ZyTween::ShowView(to.get());
  });
}

void TopPanel::ShowMainTop() {
  if (!inLevelForm_) return;
  inLevelForm_ = false;
  engine::Handle<engine::Object> from = GameTop, to = MainTop;
  ZyTween::HideView(from.get(), [from, to] {
    if (from) from->SetActive(false);
    if (to) ZyTween::ShowView(to.get());
  });
}

void TopPanel::HideTimeText() {
  if (timeText) timeText->node().SetActive(false);
}

// Also brings the label back after HideTimeText, so a caller need not show it separately.
void TopPanel::SetTimeText(int time) {
  if (!timeText) return;
  timeText->node().SetActive(true);
  timeText->SetText(std::to_string(time));
}

// All four balance buttons lead to the shop, the level form's diamonds included; GoToShop works
// out the layer from the current state.
void TopPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnLife" || btnName == "btnCoin" || btnName == "btnDiamond" || btnName == "btnGame_Dia") {
    GoToShop();
  } else if (btnName == "btnTips") {
    ScreenLinks::Call(ScreenLinks::useHint);
  } else if (btnName == "btnSetting") {
    ScreenLinks::Call(ScreenLinks::pauseLevel);
  } else if (btnName == "btnRetry") {
    ScreenLinks::Call(ScreenLinks::retryLevel);
  }
}
