#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/ui/text.h"
#include "gameplay/level/level.h"

// The level HUD: the caption with mode and level, the coin and time texts, the in-level popups, and the
// coin counter. Popups are scene objects, shown to open and closed by their "FadeOut" animation and a
// delayed hide.
class UIManager : public engine::Component {
 public:
  enum class Popup { Pause, End, TimeUp, ConfirmReplay, ConfirmHint, Rate, Shop, FreeHint, kCount };

  static UIManager* Instance() { return instance_.get(); }
  void Configure(engine::Fields& fields) override;
  void Awake() override { instance_ = this; }

  void SetLevelText(Mode mode, int level);
  void SetModeColor(const engine::Color& c);
  void SetCoinText(int coin);
  void SetTimeText(int time);
  void TimeTextBonus(int time);
  void HideTimeText();
  void SetHintText(int hints);

  bool HasPopup(Popup popup) const;
  bool IsShown(Popup popup) const;
  void ShowTimeUpMenu() { Open(Popup::TimeUp, false); }
  void HideTimeUpMenu() { Close(Popup::TimeUp, false); }
  void ShowPauseMenu() { Open(Popup::Pause, true); }
  void HidePauseMenu() { Close(Popup::Pause, true); }
  void HideEndGame() { Close(Popup::End, true); }
  void ShowPopupRate() { Open(Popup::Rate, true); }
  void HidePopupRate() { Close(Popup::Rate, true); }
  void ShowShop() { Open(Popup::Shop, true); }
  void HideShop() { Close(Popup::Shop, true); }
  void ShowPopupConfirmReplay() { Open(Popup::ConfirmReplay, true); }
  void HidePopupConfirmReplay() { Close(Popup::ConfirmReplay, true); }
  void ShowPopupConfirmHint(int hint);
  void HidePopupConfirmHint() { Close(Popup::ConfirmHint, true); }
  void ShowPopupFreeHint() { Open(Popup::FreeHint, true); }
  void HidePopupFreeHint() { Close(Popup::FreeHint, true); }

  void IconCoinAnim();
  void AddCoinAnim(int c);

  // The star progress as shown: 99 just below 100, else rounded half to even, then "%".
  static std::string LevelStarProgressText(float p);

  engine::Text* levelModeText() const { return levelModeText_.get(); }
  engine::Text* timeText() const { return timeText_.get(); }
  engine::Text* coinText() const { return coinText_.get(); }

 private:
  void Open(Popup popup, bool sound);
  void Close(Popup popup, bool sound);
  engine::Routine CountCoins();

  static inline engine::Handle<UIManager> instance_;
  engine::Handle<engine::Text> levelModeText_, coinText_, timeText_, hintText_, hintTitleText_, hintUseText_;
  engine::Handle<engine::Animator> iconCoin_;
  std::array<engine::Handle<engine::Object>, static_cast<size_t>(Popup::kCount)> popups_;
  bool isAddCoinAnim_ = false;
  int coinAdd_ = 0;
  int coin_ = 0;
};
