#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The offline main menu: the coin text, the exit, rank, daily and shop popups, the sound button, the
// leaderboard, and the store and share links.
class MainMenu : public engine::Component {
 public:
  enum class Popup { Exit, Rank, Daily, Shop };
  static constexpr float kPopupCloseSeconds = 0.7f;
  static constexpr float kShopCloseSeconds = 0.5f;

  void Configure(engine::Fields& fields) override;
  void Start() override;
  // The back key asks the exit question.
  void Update() override;

  // The Android back button (Escape on the desktop): the exit question.
  void OnBack();
  void SetCoinText();
  void Exit();
  void CancelExit() { HidePopupExit(); }
  void HidePopupExit() { HidePopup(Popup::Exit); }
  void RankInf();
  void CancelRank() { HidePopupRank(); }
  void HidePopupRank() { HidePopup(Popup::Rank); }
  void CancelDaily() { HidePopupDaily(); }
  void HidePopupDaily() { HidePopup(Popup::Daily); }
  void ShowShop();
  void CancelShop() { HidePopupShop(); }
  void HidePopupShop();
  void BuyHint(int hint);
  void FreeHintInShop();
  void SoundToggle();
  void Close();
  void PlayClickSFX();
  void PlayStartSFX();
  void ShowLB();
  void RemoveAds();
  void Rate();
  void Privacy();
  void Share();

  // The store page of this game: the store address followed by the application identifier.
  static std::string StorePage();
  static void OpenStorePage();

 private:
  void HidePopup(Popup popup);
  void ShowSoundState(bool on);

  engine::Handle<engine::Image> soundBtn_;
  std::string muteSprite_, unmuteSprite_;
  engine::Handle<engine::Button> buttonNoads_;
  std::array<engine::Handle<engine::Object>, 4> popups_;
  engine::Handle<engine::Object> lockModeMenu_;
  engine::Handle<engine::Text> rankText_, coinText_;
  std::array<engine::Handle<engine::Text>, 4> priceTexts_;
};
