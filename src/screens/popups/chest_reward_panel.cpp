#include "screens/popups/chest_reward_panel.h"

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/common/reveal.h"
#include "screens/popups/reward_picture.h"

QB_COMPONENT(ChestRewardPanel);

void ChestRewardPanel::Configure(engine::Fields& fields) {
  fields.Ref("imgReward", imgReward);
  fields.Ref("txtCoin", txtCoin);
  fields.Ref("btnOK", btnOK);
  fields.Ref("panel_", panel_);
  fields.Ref("img", img);
  fields.Ref("title", title);
  fields.Ref("mid", mid);
  fields.Get("sp_Coin", sp_Coin);
  fields.Get("sp_Phy", sp_Phy);
  fields.Get("sp_Diamond", sp_Diamond);
}

void ChestRewardPanel::InitPanel(SHOPITEM shopItem, int count, CallBack okCall) {
  OK_CB = std::move(okCall);
  node().SetActive(true);
  const std::string* picture = nullptr;
  switch (shopItem) {
    case SHOPITEM::DIAMOND:
      picture = &sp_Diamond;
      break;
    case SHOPITEM::PHYSICAL:
      picture = &sp_Phy;
      break;
    case SHOPITEM::COIN:
      picture = &sp_Coin;
      break;
    default:
      break;
  }
  ShowRewardPicture(imgReward.get(), picture);
  if (txtCoin) txtCoin->SetText("+" + std::to_string(count));
  Reveal(*this, {{0.01f, title}, {0.1f, img}, {0.2f, mid}, {0.3f, txtCoin}, {0.4f, btnOK}});
}

// Both the button named "btnOK" and one named "btnOk" confirm; a press reaches here once either way.
void ChestRewardPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnOK" || btnName == "btnOk") TouchOK();
}

void ChestRewardPanel::TouchOK() {
  if (!Answer()) return;
  Run(OK_CB);
  CloseWithPopOut(panel_.get());
}
