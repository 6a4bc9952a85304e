#include "screens/popups/spin_reward_panel.h"

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/common/reveal.h"
#include "screens/popups/reward_picture.h"

QB_COMPONENT(SpinRewardPanel);

void SpinRewardPanel::Configure(engine::Fields& fields) {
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
  fields.Get("sp_RemoveADs", sp_RemoveADs);
  fields.Get("sp_Tickets", sp_Tickets);
  fields.Get("sp_Sug", sp_Sug);
}

void SpinRewardPanel::InitPanel(SHOPITEM shopItem, int count, CallBack callBack, CallBack okAnimCallBack) {
  CB = std::move(callBack);
  OK_Anim_CB = std::move(okAnimCallBack);
  node().SetActive(true);
  const std::string* picture = nullptr;
  switch (shopItem) {
    case SHOPITEM::COIN:
      picture = &sp_Coin;
      break;
    case SHOPITEM::REMOVEADS:
      picture = &sp_RemoveADs;
      break;
    case SHOPITEM::SUGGEST:
      picture = &sp_Sug;
      break;
    case SHOPITEM::PHYSICAL:
      picture = &sp_Phy;
      break;
    case SHOPITEM::DIAMOND:
      picture = &sp_Diamond;
      break;
    case SHOPITEM::TICKET:
      picture = &sp_Tickets;
      break;
    default:
      break;
  }
  ShowRewardPicture(imgReward.get(), picture);
  if (txtCoin) txtCoin->SetText("+" + std::to_string(count));
  Reveal(*this, {{0.01f, title}, {0.1f, img}, {0.2f, mid}, {0.3f, txtCoin}, {0.4f, btnOK}});
}

void SpinRewardPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnOK") TouchOK();
}

void SpinRewardPanel::TouchOK() {
  if (!Answer()) return;
  Run(CB);
  CloseWithPopOut(panel_.get());
}
