#pragma once

#include <string>
#include <utility>

#include "engine/handle.h"
#include "foundation/shop_types.h"
#include "screens/common/popup_panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The coin reward of the daily check-in: the picture, "+" and the amount, and an OK that just closes.
class RewardPanel : public PopupPanel {
 public:
  void Configure(engine::Fields& fields) override;
  void InitPanel(int cont);
  void OnClick(const std::string& btnName) override;

  const std::pair<SHOPITEM, int>& Reward() const { return reward; }
  // Shows another kind and amount in place of the coins.
  void SetReward(std::pair<SHOPITEM, int> value);

 private:
  engine::Handle<engine::Object> btnOK, panel_, title;
  engine::Handle<engine::Image> ImgReward;
  engine::Handle<engine::Text> txtItemNum1;
  // Pictures of each kind, as sprite paths.
  std::string spr_Coin, spr_Diamond, spr_Physical, spr_Ticket, spr_RemoveAD;
  std::pair<SHOPITEM, int> reward{SHOPITEM::COIN, 0};
};
