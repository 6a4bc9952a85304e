/*
 * Runs the main menu's buttons, popups and texts. Start brings the sound icon, the advert button
 * and the coin text in line with the preferences; after that, presses are passed on to the
 * purchaser, the leaderboard, the sound settings or the platform services. The popups sit in one
 * array indexed by Popup, which Configure, ShowShop and HidePopup share. Those other objects are
 * looked up on use and tested, so a press does nothing when its target is absent.
 */
#include "gameplay/menus/main_menu.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/menus/leaderboard_controller.h"
#include "gameplay/menus/menu_services.h"
#include "gameplay/menus/purchaser.h"
#include "gameplay/sound/sound_manager.h"
#include "platform/settings.h"
#include "platform/share/share_sheet.h"
#include "platform/url_opener.h"

QB_COMPONENT(MainMenu);

namespace {
// Configure fills popups_ by position and HidePopup indexes it by Popup value, so both tables must
// follow the order of that enum and have an entry for each popup.
constexpr const char* kPopupFields[] = {"exitMenu", "rankMenu", "dailyMenu", "shopMenu"};
constexpr const char* kPopupClosers[] = {"DisablePopupExit", "DisablePopupRank", "DisablePopupDaily",
                                         "DisablePopupShop"};

void OpenAddress(const std::string& url) {
  // An empty address is skipped silently; a warning is logged when the opener reports failure.
  if (url.empty() || !MenuServices::urlOpener) return;
  if (!MenuServices::urlOpener->Open(url)) engine::Log::Warning("menus: the address was not opened");
}

// The HUD's second free-hint button, which only this menu makes pressable.
void EnableSecondFreeHintButton() {
  if (auto* hud = UIManager::Instance())
    if (auto* button = hud->buttonFreeHintInShop1()) button->SetInteractable(true);
}
}  // namespace

void MainMenu::Configure(engine::Fields& fields) {
  fields.Ref("soundBtn", soundBtn_);
  fields.Get("muteSprite", muteSprite_);
  fields.Get("unmuteSprite", unmuteSprite_);
  fields.Ref("buttonNoads", buttonNoads_);
  for (size_t i = 0; i < popups_.size(); ++i) fields.Ref(kPopupFields[i], popups_[i]);
  fields.Ref("lockModeMenu", lockModeMenu_);
  fields.Ref("rankText", rankText_);
  fields.Ref("coinText", coinText_);
  // Each name belongs to the text at the same position, so this list must be at least as long as
  // priceTexts_.
  const char* priceFields[] = {"prices1", "prices2", "prices3", "prices4"};
  for (size_t i = 0; i < priceTexts_.size(); ++i) fields.Ref(priceFields[i], priceTexts_[i]);
}

void MainMenu::Start() {
  ShowSoundState(Prefs::GetInt("SoundOn", 1) == 1);
  // Undoes the 1 that FreeHintInShop may have stored earlier.
  Prefs::SetInt("ActiveShopAds", 0);
  if (buttonNoads_ && Prefs::GetInt("Noads", 0) == 1) buttonNoads_->SetInteractable(false);
  SetCoinText();
}

void MainMenu::Update() {
  if (engine::Eng().input().backDown()) OnBack();
}

void MainMenu::OnBack() {
  SoundManager::Play(SFX::popupShow);
  // The back key does not quit by itself; it opens the exit popup, and Exit does the quitting.
  if (auto& exit = popups_[static_cast<size_t>(Popup::Exit)]) exit->SetActive(true);
}

void MainMenu::ShowSoundState(bool on) {
  if (soundBtn_) soundBtn_->SetSprite(on ? unmuteSprite_ : muteSprite_);
}

void MainMenu::SetCoinText() {
  // The default of 200 must match the one in DailyReward::Active, or the amount shown and the
  // amount paid onto would differ for a player without a stored balance.
  if (coinText_) coinText_->SetText(std::to_string(Prefs::GetInt("Coin", 200)));
}

void MainMenu::Exit() {
  engine::Eng().Quit();
}

void MainMenu::RankInf() {
  if (rankText_) rankText_->SetText(std::to_string(Prefs::GetInt("LevelStar", 1)));
}

// Closes a popup in two steps: the fade-out is triggered now and the object is switched off after
// a delay. Switching it off at once would cut the animation short.
void MainMenu::HidePopup(Popup popup) {
  SoundManager::Play(SFX::popupShow);
  const auto i = static_cast<size_t>(popup);
  engine::Object* object = popups_[i].get();
  if (!object) return;
  if (auto* animator = object->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("FadeOut");
  const float delay = popup == Popup::Shop ? kShopCloseSeconds : kPopupCloseSeconds;
  // The index is captured instead of the object pointer, so the handle is tested again when the
  // delay has passed.
  Invoke(kPopupClosers[i], delay, [this, i] {
    if (popups_[i]) popups_[i]->SetActive(false);
  });
}

void MainMenu::ShowShop() {
  if (auto& shop = popups_[static_cast<size_t>(Popup::Shop)]) shop->SetActive(true);
  // Done before the store is looked up, so the button becomes pressable even when there are no
  // prices.
  EnableSecondFreeHintButton();
  auto* store = Purchaser::Instance();
  if (!store || store->prices.empty()) return;
  // Entry 0 of the store's prices is skipped: text 0 shows prices[1]. With three prices, texts 0
  // and 1 are filled and the others keep what they had.
  for (size_t i = 0; i < priceTexts_.size(); ++i)
    if (priceTexts_[i] && i + 1 < store->prices.size()) priceTexts_[i]->SetText(store->prices[i + 1]);
}

void MainMenu::HidePopupShop() {
  HidePopup(Popup::Shop);
  Prefs::SetInt("UnlockedCoin", 0);
}

void MainMenu::BuyHint(int hint) {
  SoundManager::Play(SFX::clickSFX);
  if (auto* store = Purchaser::Instance()) store->BuyHints(hint);
}

void MainMenu::FreeHintInShop() {
  SoundManager::Play(SFX::clickSFX);
  // The 1 equals AdsManager::kShopHint, which SaveMe answers with kShopHintCoins, so the two
  // values must stay the same.
  Prefs::SetInt("TypeVideoAds", 1);
  Prefs::SetInt("ActiveShopAds", 1);
  Prefs::SetInt("ShopHome", 1);
  EnableSecondFreeHintButton();
}

void MainMenu::SoundToggle() {
  auto* settings = Settings::Instance();
  if (!settings) return;
  settings->MusicToggle();
  // Music and effects are toggled together, and the icon follows the state that SFXToggle returns.
  ShowSoundState(settings->SFXToggle());
}

void MainMenu::Close() {
  node().SetActive(false);
}

void MainMenu::PlayClickSFX() {
  SoundManager::Play(SFX::clickSFX);
}

void MainMenu::PlayStartSFX() {
  SoundManager::Play(SFX::buttonPlay);
}

void MainMenu::ShowLB() {
  if (auto* board = LeaderboardController::instance()) board->Init();
}

void MainMenu::RemoveAds() {
  if (auto* store = Purchaser::Instance()) store->BuyRemoveAds();
}

// Joins the store address and the application id with nothing between them, so the address must
// already end in whatever separates the two. An empty result means there is no page, and both
// OpenStorePage and Share then do nothing.
std::string MainMenu::StorePage() {
  const platform::Settings* settings = MenuServices::settings;
  if (!settings || settings->storeUrl.empty()) return {};
  return settings->storeUrl + settings->applicationId;
}

void MainMenu::OpenStorePage() {
  OpenAddress(StorePage());
}

void MainMenu::Rate() {
  OpenStorePage();
}

void MainMenu::Privacy() {
  if (MenuServices::settings) OpenAddress(MenuServices::settings->storeFrontUrl);
}

void MainMenu::Share() {
  const std::string text = StorePage();
  if (!text.empty() && MenuServices::share) MenuServices::share->Share(text);
}
