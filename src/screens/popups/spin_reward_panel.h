#pragma once

#include <string>

#include "screens/popups/reward_picture.h"

// The item reward of the wheel, the shop and the tasks: the item's picture, "+" and the amount. OK runs
// the caller's callback and closes.
class SpinRewardPanel : public ItemRewardPopup {
 public:
  void Configure(engine::Fields& fields) override;
  void InitPanel(SHOPITEM shopItem, int count, CallBack callBack = {}, CallBack okAnimCallBack = {});
  void OnClick(const std::string& btnName) override;
  void TouchOK();

 protected:
  // Besides gold, stamina and diamonds: ad removal, the three props and tickets, so that every prize
  // shows what it is.
  const std::string* PictureOf(SHOPITEM kind) const override;

 private:
  std::string sp_RemoveADs, sp_Tickets, sp_Sug, sp_Undo, sp_Shuffle;
  CallBack CB, OK_Anim_CB;
};
