/*
 * Fills a popup that shows one reward and closes it on OK. ShowItem activates the node, asks the
 * virtual PictureOf for the sprite path of the kind, passes it to ShowRewardPicture and starts the
 * staggered reveal. Confirm ends it, with Answer as the gate in front of the callback and the
 * closing.
 */
#include "screens/popups/reward_picture.h"

#include "engine/fields.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/common/reveal.h"

void ShowRewardPicture(engine::Image* image, const std::string* sprite) {
  if (!image) return;
  // A null pointer means the kind has no picture and an empty string means its path was left
  // blank; both hide the image.
  if (sprite && !sprite->empty()) {
    image->SetSprite(*sprite);
    image->SetEnabled(true);
  } else {
    image->SetSprite(std::shared_ptr<engine::Sprite>());
    image->SetEnabled(false);
  }
}

void ItemRewardPopup::Configure(engine::Fields& fields) {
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

const std::string* ItemRewardPopup::PictureOf(SHOPITEM kind) const {
  switch (kind) {
    case SHOPITEM::COIN:
      return &sp_Coin;
    case SHOPITEM::PHYSICAL:
      return &sp_Phy;
    case SHOPITEM::DIAMOND:
      return &sp_Diamond;
    // Null is a valid answer here: the amount is still shown, only without a picture.
    default:
      return nullptr;
  }
}

void ItemRewardPopup::ShowItem(SHOPITEM kind, int count) {
  node().SetActive(true);
  ShowRewardPicture(imgReward.get(), PictureOf(kind));
  if (txtCoin) txtCoin->SetText("+" + std::to_string(count));
  Reveal(*this, {{0.01f, title}, {0.1f, img}, {0.2f, mid}, {0.3f, txtCoin}, {0.4f, btnOK}});
}

void ItemRewardPopup::Confirm(const CallBack& okCall) {
  if (!Answer()) return;
  Run(okCall);
  CloseWithPopOut(panel_.get());
}
