#pragma once

#include "engine/handle.h"
#include "engine/routine.h"
#include "screens/common/popup_panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The level-complete popup: the gold and diamonds won, the star-chest progress, an offer to double the
// gold for a video, and the way back to the home screen. Interstitials follow the passed level: one as
// the stars land from level 11 on, one on leaving at level 9 or below unless the gold was doubled.
class VictoryPanel : public PopupPanel {
 public:
  // Width of the star-chest bar when full.
  static constexpr int kBarWidth = 250;

  void Configure(engine::Fields& fields) override;
  void InitPanel(int RewardGold, int RewardDiamond, CallBack okCall = {}, CallBack okAnimCall = {});
  void OnClick(const std::string& btnName) override;

 private:
  void InitViews();
  void TouchOK();
  void TouchX2();
  void LeaveToHome();
  static engine::Routine ShowDoubled(engine::Handle<VictoryPanel> self, int doubleReward);

  engine::Handle<engine::Text> txtCoin, txtDia, starNum;
  engine::Handle<engine::Button> btnX2, btnOK;
  engine::Handle<engine::Object> panel, img, Title, Star1, Star2, Star3, progress;
  CallBack OK_CB, OK_Anim_CB;
  bool isX2 = false;
  bool doubling_ = false;  // an advert or a doubling request is under way
};
