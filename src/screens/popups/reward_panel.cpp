/*
 * Shows one reward with its picture and amount and closes on a single answer. InitPanel sets up a
 * coin reward, and SetReward can then change it to another item. That order matters, because
 * InitPanel writes the coin picture and its own amount over whatever was there.
 */
#include "screens/popups/reward_panel.h"

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "screens/common/reveal.h"

QB_COMPONENT(RewardPanel);

void RewardPanel::Configure(engine::Fields& fields) {
  fields.Ref("btnOK", btnOK);
  fields.Ref("panel_", panel_);
  fields.Ref("title", title);
  fields.Ref("ImgReward", ImgReward);
  fields.Ref("txtItemNum1", txtItemNum1);
  fields.Get("spr_Coin", spr_Coin);
  fields.Get("spr_Diamond", spr_Diamond);
  fields.Get("spr_Physical", spr_Physical);
  fields.Get("spr_Ticket", spr_Ticket);
  fields.Get("spr_RemoveAD", spr_RemoveAD);
}

void RewardPanel::InitPanel(int cont) {
  node().SetActive(true);
  if (txtItemNum1) txtItemNum1->SetText("+" + std::to_string(cont));
  if (ImgReward) ImgReward->SetSprite(spr_Coin);
  if (title)
    if (auto* label = title->GetComponentInChildren<engine::Text>())
      label->SetText(I18N::Instance().GetString(TextKey::kRewardTitle));
  Reveal(*this, {RevealStep::Appear(0.01f, title), RevealStep::GrowIn(0.1f, btnOK),
                 RevealStep::Appear(0.2f, txtItemNum1)});
}

// OK and cancel do the same; Answer keeps a second press from starting the closing animation
// again.
void RewardPanel::OnClick(const std::string& btnName) {
  if (btnName != "btnOK" && btnName != "btnCancel") return;
  if (!Answer()) return;
  CloseWithPopOut(panel_.get());
}

void RewardPanel::SetReward(std::pair<SHOPITEM, int> value) {
  reward = value;
  // Points at one of the panel's own sprite names and stays null for an item without a picture. In
  // that case the image keeps what it showed, while the amount is still updated.
  const std::string* picture = nullptr;
  switch (value.first) {
    case SHOPITEM::COIN:
      picture = &spr_Coin;
      break;
    case SHOPITEM::REMOVEADS:
      picture = &spr_RemoveAD;
      break;
    case SHOPITEM::PHYSICAL:
      picture = &spr_Physical;
      break;
    case SHOPITEM::DIAMOND:
      picture = &spr_Diamond;
      break;
    case SHOPITEM::TICKET:
      picture = &spr_Ticket;
      break;
    default:
      break;
  }
  if (ImgReward && picture) {
    ImgReward->SetSprite(*picture);
    // Follows the sprite change, so that the size is taken from the new picture.
    ImgReward->SetNativeSize();
  }
  if (txtItemNum1) txtItemNum1->SetText("+" + std::to_string(value.second));
}
