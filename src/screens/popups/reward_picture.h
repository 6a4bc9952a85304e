#pragma once

#include <string>

#include "engine/handle.h"
#include "foundation/shop_types.h"
#include "screens/common/popup_panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Shows a reward's picture by sprite path; with none (a kind the popup has no picture for) the image
// shows nothing rather than a blank box.
void ShowRewardPicture(engine::Image* image, const std::string* sprite);

// An item reward popup: the item's picture, "+" and the amount, revealed part by part; OK runs the
// opener's callback and closes. The popups differ in which kinds have a picture.
class ItemRewardPopup : public PopupPanel {
 public:
  void Configure(engine::Fields& fields) override;

 protected:
  // Activates the popup, shows the picture of `kind` and the amount, and starts the reveal.
  void ShowItem(SHOPITEM kind, int count);
  // The picture of `kind`, or none. Gold, stamina and diamonds have one in every item popup.
  virtual const std::string* PictureOf(SHOPITEM kind) const;
  // The first press only: runs `okCall`, then pops the frame out and removes the popup.
  void Confirm(const CallBack& okCall);

 private:
  engine::Handle<engine::Image> imgReward;
  engine::Handle<engine::Text> txtCoin;
  engine::Handle<engine::Object> btnOK, panel_, img, title, mid;
  // Pictures of each kind, as sprite paths.
  std::string sp_Coin, sp_Phy, sp_Diamond;
};
