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

namespace engine {
class Button;
class Image;
}  // namespace engine

// The level HUD: the caption with mode and level, the coin and time texts, the in-level popups, the
// coin counter, the end-of-level star progress and the hint token's flight to the hint button. Popups
// are scene objects, shown to open and closed by their "FadeOut" animation and a delayed hide.
class UIManager : public engine::Component {
 public:
  enum class Popup { Pause, End, TimeUp, ConfirmReplay, ConfirmHint, Rate, Shop, FreeHint, kCount };

  static UIManager* Instance() { return instance_.get(); }
  void Configure(engine::Fields& fields) override;
  void Awake() override { instance_ = this; }
  void Start() override;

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
  void ShowEndGame(int levelStar, float levelStarProgress, float levelStarExp, float levelExp,
                   bool isLevelPassed, int coin, int coinInLevel);
  void HideEndGame();
  void DoubleReward(int levelStar, float levelStarProgress, float levelStarExp, float levelExp,
                    bool isLevelPassed);
  void ShowPopupRate() { Open(Popup::Rate, true); }
  void HidePopupRate() { Close(Popup::Rate, true); }
  // The hint shop; prices[1] to prices[4] label the four packs.
  void ShowShop(const std::vector<std::string>& prices);
  void HideShop() { Close(Popup::Shop, true); }
  void ShowPopupConfirmReplay() { Open(Popup::ConfirmReplay, true); }
  void HidePopupConfirmReplay() { Close(Popup::ConfirmReplay, true); }
  void ShowPopupConfirmHint(int hint);
  void HidePopupConfirmHint() { Close(Popup::ConfirmHint, true); }
  void ShowPopupFreeHint() { Open(Popup::FreeHint, true); }
  void HidePopupFreeHint() { Close(Popup::FreeHint, true); }

  void IconCoinAnim();
  void AddCoinAnim(int c);
  // The hint token flies from above the piece to the hint button, 0.3 s from now.
  void HintCompletedAnim();

  void SetProgress(float amount);
  void SetCoinEndGameText(int coin);
  void SetCoinInLevelText(int coin);
  void SetLevelStarText(int star);
  void SetLevelStarProgressText(float p);
  // The star progress as shown: 99 just below 100, else rounded half to even, then "%".
  static std::string LevelStarProgressText(float p);

  engine::Text* levelModeText() const { return levelModeText_.get(); }
  engine::Text* timeText() const { return timeText_.get(); }
  engine::Text* coinText() const { return coinText_.get(); }
  engine::Button* buttonNoads() const;
  engine::Button* buttonFreeHintInShop() const;
  engine::Button* buttonFreeHintInShop1() const;

  bool isX2Reward = false;

 private:
  void Open(Popup popup, bool sound);
  void Close(Popup popup, bool sound);
  void ShowStarProgress(float progress);
  engine::Routine CountCoins();
  engine::Routine UpdateProgress(int levelStar, float levelStarProgress, float levelProgress);
  engine::Routine StartAnim();
  engine::Routine PulseHintText();

  static inline engine::Handle<UIManager> instance_;
  engine::Handle<engine::Text> levelModeText_, coinText_, timeText_, hintText_, hintTitleText_, hintUseText_;
  engine::Handle<engine::Text> starText_, coinEndGameText_, coinInLevelText_, progressStarText_;
  std::array<engine::Handle<engine::Text>, 4> hintPriceTexts_;
  engine::Handle<engine::Image> progressStarImage_, hintAnim_;
  engine::Handle<engine::Button> buttonNoads_, x2Reward_, buttonFreeHintInShop_, buttonFreeHintInShop1_;
  engine::Handle<engine::Animator> iconCoin_, gifLevelUp_;
  engine::Handle<engine::Object> buttonHint_, starEffect_;
  std::vector<engine::Handle<engine::Object>> listTypo_;
  engine::Handle<engine::Object> typoImage;  // the pictures' holder; set in the scene, nothing uses it
  std::array<engine::Handle<engine::Object>, static_cast<size_t>(Popup::kCount)> popups_;
  bool isAddCoinAnim_ = false;
  int coinAdd_ = 0;
  int coin_ = 0;
};
