#pragma once

#include <string>

#include "engine/handle.h"
#include "foundation/ui_mgr.h"

namespace engine {
class Text;
}

// The status bar above every screen. At home it shows stamina with its recovery countdown, gold and
// diamonds; in a level it shows diamonds, the level and the hint count beside the hint, pause and retry
// buttons. Every label is optional in the template.
class TopPanel : public BasePanel {
 public:
  void Configure(engine::Fields& fields) override;
  void Update() override;
  void ShowMe() override;
  void HideMe() override;
  void OnClick(const std::string& btnName) override;

  void ShowGameTop();
  // Back to the home form; nothing when the bar is in it already, so that every way home may ask.
  void ShowMainTop();
  void HideTimeText();
  void SetTimeText(int time);
  void UpdateData();

  // "hh:mm:ss" of a countdown in seconds (hours are not capped).
  static std::string FormatCountdown(float seconds);

 private:
  void WriteGameTop();

  engine::Handle<engine::Object> MainTop, GameTop;
  engine::Handle<engine::Text> LifeTxt, CoinTxt, DiamondTxt, CDTxt;
  engine::Handle<engine::Text> Game_DiamondTxt, Game_LevelTxt, Game_TipsTxt, timeText;
  bool inLevelForm_ = false;
};
