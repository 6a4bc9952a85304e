#include "gameplay/hud/ui_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/hud/ui_main_direct.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(UIManager);

namespace {
struct PopupInfo {
  const char* field;
  const char* closer;
  float delay;
};
constexpr std::array<PopupInfo, static_cast<size_t>(UIManager::Popup::kCount)> kPopups = {{
    {"pauseMenu", "DisablePauseMenu", 0.45f},
    {"endMenu", "DisableEndMenu", 0.65f},
    {"timeUpMenu", "DisableTimeUpMenu", 1.1f},
    {"confirmReplay", "DisablePopupConfirmReplay", 0.4f},
    {"confirmHint", "DisablePopupConfirmHint", 0.4f},
    {"ratePopup", "DisablePopupRate", 0.4f},
    {"shopMenu", "DisableShop", 0.4f},
    {"freeHintMenu", "DisablePopupFreeHint", 0.4f},
}};
}  // namespace

void UIManager::Configure(engine::Fields& fields) {
  fields.Ref("levelModeText", levelModeText_);
  fields.Ref("coinText", coinText_);
  fields.Ref("timeText", timeText_);
  fields.Ref("hintText", hintText_);
  fields.Ref("hintTitleText", hintTitleText_);
  fields.Ref("hintUseText", hintUseText_);
  fields.Ref("iconCoin", iconCoin_);
  for (size_t i = 0; i < kPopups.size(); ++i) fields.Ref(kPopups[i].field, popups_[i]);
}

void UIManager::SetLevelText(Mode mode, int level) {
  std::string name = ModeName(mode);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
  if (levelModeText_) levelModeText_->SetText(name + " - " + std::to_string(level));
}

void UIManager::SetModeColor(const engine::Color& c) {
  if (levelModeText_) levelModeText_->SetColor(c);
}

void UIManager::SetCoinText(int coin) {
  if (coinText_) coinText_->SetText(std::to_string(coin));
}

void UIManager::SetTimeText(int time) {
  if (!timeText_) return;
  timeText_->node().SetActive(true);
  timeText_->SetText(std::to_string(time));
}

void UIManager::TimeTextBonus(int time) {
  SetTimeText(time);
  if (timeText_)
    if (auto* animator = timeText_->node().GetComponent<engine::Animator>()) animator->SetTrigger("bonus");
}

void UIManager::HideTimeText() {
  if (timeText_) timeText_->node().SetActive(false);
}

void UIManager::SetHintText(int hints) {
  if (hintText_) hintText_->SetText(std::to_string(hints));
}

void UIManager::ShowPopupConfirmHint(int hint) {
  if (hintUseText_) hintUseText_->SetText(std::to_string(hint));
  if (hintTitleText_) hintTitleText_->SetText(hint != 0 ? "USE A HINT?" : "NO HINTS LEFT!");
  Open(Popup::ConfirmHint, true);
}

bool UIManager::HasPopup(Popup popup) const {
  return static_cast<bool>(popups_[static_cast<size_t>(popup)]);
}

bool UIManager::IsShown(Popup popup) const {
  auto& o = popups_[static_cast<size_t>(popup)];
  return o && o->activeSelf();
}

void UIManager::Open(Popup popup, bool sound) {
  auto& o = popups_[static_cast<size_t>(popup)];
  if (!o) return;
  if (sound) SoundManager::Play(SFX::popupShow);
  CancelInvoke(kPopups[static_cast<size_t>(popup)].closer);
  o->SetActive(true);
}

void UIManager::Close(Popup popup, bool sound) {
  auto& o = popups_[static_cast<size_t>(popup)];
  if (!o) return;
  if (sound) SoundManager::Play(SFX::popupShow);
  if (auto* animator = o->GetComponent<engine::Animator>()) animator->SetTrigger("FadeOut");
  const PopupInfo& info = kPopups[static_cast<size_t>(popup)];
  const bool backHomeCheck = popup == Popup::End || popup == Popup::Pause;
  engine::Handle<engine::Object> target = o;
  Invoke(info.closer, info.delay, [target, backHomeCheck] {
    if (target) target->SetActive(false);
    if (backHomeCheck && Prefs::GetInt("BackHome", 0) == 1) {
      if (auto* views = engine::Eng().scenes().FindObjectOfType<UIMainDirect>()) views->ShowHome();
      Prefs::SetInt("BackHome", 0);
    }
  });
}

void UIManager::IconCoinAnim() {
  if (iconCoin_) iconCoin_->SetTrigger("Active");
}

void UIManager::AddCoinAnim(int c) {
  if (isAddCoinAnim_) {
    coinAdd_ += c;
    return;
  }
  coin_ = Prefs::GetInt("Coin", 200);
  coinAdd_ = c;
  StartRoutine(CountCoins());
}

engine::Routine UIManager::CountCoins() {
  isAddCoinAnim_ = true;
  while (coinAdd_ > 0) {
    coinAdd_ -= 1;
    coin_ += 1;
    SetCoinText(coin_);
    co_await engine::NextFrame();
  }
  isAddCoinAnim_ = false;
  Prefs::SetInt("Coin", coin_);
}

std::string UIManager::LevelStarProgressText(float p) {
  int shown = (p >= 99.0f && p < 100.0f) ? 99 : static_cast<int>(std::nearbyint(p));
  return std::to_string(shown) + "%";
}
