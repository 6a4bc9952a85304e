/*
 * Sells the extra modes for coins and keeps the result in the stored preferences. SetInfor fills
 * the popup and remembers the chosen mode in modeIndex, which DoUnlock then charges for. A price
 * the balance cannot cover sets "UnlockedCoin" and opens the shop; the reward popup reads that
 * flag and calls SetInfor again. The names, prices, pictures, locks and progress texts are
 * parallel lists that share one index.
 */
#include "gameplay/menus/unlock_mode.h"

#include "engine/animator.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/menus/main_menu.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(UnlockMode);

void UnlockMode::Configure(engine::Fields& fields) {
  fields.Ref("coinText", coinText_);
  fields.Ref("modeText", modeText_);
  fields.Ref("priceText", priceText_);
  fields.Ref("unlockBtn", unlockBtn_);
  fields.Ref("lockPreview", lockPreview_);
  fields.Refs("lockBG", lockBG_);
  fields.Refs("progressText", progressText_);
  fields.Get("lockImg", lockImg_);
  std::vector<float> prices;
  if (fields.Get("pricesMode", prices)) {
    pricesMode.clear();
    // The cast drops the fraction, so a price of 99.9 becomes 99.
    for (float p : prices) pricesMode.push_back(static_cast<int>(p));
  }
  fields.Ref("lockModeMenu", lockModeMenu_);
  fields.Ref("mainMenu", mainMenu_);
  fields.Get("mode", mode);
}

bool UnlockMode::IsUnlocked(int index) const {
  return index >= 0 && index < static_cast<int>(mode.size()) &&
         Prefs::GetInt(UnlockedKey(mode[static_cast<size_t>(index)]), 0) == 1;
}

void UnlockMode::CheckUnlock() {
  for (size_t i = 0; i < mode.size(); ++i) {
    const bool unlocked = IsUnlocked(static_cast<int>(i));
    // The scene lists may be shorter than mode; modes without an entry are skipped.
    if (i < lockBG_.size() && lockBG_[i]) lockBG_[i]->SetActive(!unlocked);
    if (i < progressText_.size() && progressText_[i]) progressText_[i]->SetActive(unlocked);
  }
}

void UnlockMode::SetInfor(int index) {
  // An index outside mode leaves both the texts and modeIndex as they were.
  if (index < 0 || index >= static_cast<int>(mode.size())) return;
  const auto i = static_cast<size_t>(index);
  if (coinText_) coinText_->SetText(std::to_string(Prefs::GetInt("Coin", 200)));
  if (modeText_) modeText_->SetText("to unlock " + mode[i] + " mode");
  if (priceText_ && i < pricesMode.size()) priceText_->SetText(std::to_string(pricesMode[i]));
  if (lockPreview_ && i < lockImg_.size()) lockPreview_->SetSprite(lockImg_[i]);
  modeIndex = index;
}

void UnlockMode::DoUnlock() {
  if (modeIndex < 0 || static_cast<size_t>(modeIndex) >= pricesMode.size() ||
      static_cast<size_t>(modeIndex) >= mode.size())
    return;
  const auto i = static_cast<size_t>(modeIndex);
  const int coin = Prefs::GetInt("Coin", 200);
  // A balance equal to the price is enough: 200 coins buy a mode at 200 and leave 0, while a price
  // of 250 opens the shop and charges nothing.
  if (coin < pricesMode[i]) {
    Prefs::SetInt("UnlockedCoin", 1);
    if (mainMenu_) mainMenu_->ShowShop();
    return;
  }
  Prefs::SetInt("Coin", coin - pricesMode[i]);
  // The key contains the display name, so renaming an entry of mode loses sight of unlocks already
  // saved.
  Prefs::SetInt(UnlockedKey(mode[i]), 1);
  HidePopupUnlock();
  CheckUnlock();
}

void UnlockMode::HidePopupUnlock() {
  SoundManager::Play(SFX::popupShow);
  if (!lockModeMenu_) return;
  if (auto* animator = lockModeMenu_->GetComponentInChildren<engine::Animator>())
    animator->SetTrigger("FadeOut");
  // The popup is switched off only after the fade has had its 0.7 seconds. The handle is tested
  // again because the callback runs later.
  Invoke("DisablePopupUnlock", kCloseSeconds, [this] {
    if (lockModeMenu_) lockModeMenu_->SetActive(false);
  });
}
