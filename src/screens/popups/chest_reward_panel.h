#pragma once

#include <string>

#include "screens/popups/reward_picture.h"

// What the star chest gave: gold, stamina or diamonds, "+" and the amount. OK runs the caller's callback
// and closes.
class ChestRewardPanel : public ItemRewardPopup {
 public:
  void InitPanel(SHOPITEM shopItem, int count, CallBack okCall = {});
  void OnClick(const std::string& btnName) override;
  void TouchOK();

 private:
  CallBack OK_CB;
};
