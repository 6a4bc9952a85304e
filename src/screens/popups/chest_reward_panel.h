#pragma once

#include <string>

#include "engine/handle.h"
#include "foundation/shop_types.h"
#include "screens/common/popup_panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// What the star chest gave: the picture, "+" and the amount. OK runs the caller's callback and closes.
class ChestRewardPanel : public PopupPanel {
 public:
  void Configure(engine::Fields& fields) override;
  void InitPanel(SHOPITEM shopItem, int count, CallBack okCall = {});
  void OnClick(const std::string& btnName) override;
  void TouchOK();

 private:
  engine::Handle<engine::Image> imgReward;
  engine::Handle<engine::Text> txtCoin;
  engine::Handle<engine::Object> btnOK, panel_, img, title, mid;
  // Pictures of each kind, as sprite paths.
  std::string sp_Coin, sp_Phy, sp_Diamond;
  CallBack OK_CB;
};
