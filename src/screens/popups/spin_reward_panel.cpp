/*
 * Extends the item reward popup with pictures for five more kinds and with the caller's callback.
 * InitPanel stores the callback before it shows the item, and the OK press then goes from OnClick
 * through TouchOK to Confirm.
 */
#include "screens/popups/spin_reward_panel.h"

#include "engine/fields.h"
#include "engine/templates.h"

QB_COMPONENT(SpinRewardPanel);

void SpinRewardPanel::Configure(engine::Fields& fields) {
  // This override replaces the base's Configure, so without this call the base's handles and
  // pictures would stay unbound.
  ItemRewardPopup::Configure(fields);
  fields.Get("sp_RemoveADs", sp_RemoveADs);
  fields.Get("sp_Tickets", sp_Tickets);
  fields.Get("sp_Sug", sp_Sug);
  fields.Get("sp_Undo", sp_Undo);
  fields.Get("sp_Shuffle", sp_Shuffle);
}

const std::string* SpinRewardPanel::PictureOf(SHOPITEM kind) const {
  switch (kind) {
    case SHOPITEM::REMOVEADS:
      return &sp_RemoveADs;
    case SHOPITEM::SUGGEST:
      return &sp_Sug;
    case SHOPITEM::TICKET:
      return &sp_Tickets;
    case SHOPITEM::UNDO:
      return &sp_Undo;
    case SHOPITEM::SHUFFLE:
      return &sp_Shuffle;
    default:
      // Kinds not listed above go to the base, which returns null for those it doesn't know
      // either.
      return ItemRewardPopup::PictureOf(kind);
  }
}

void SpinRewardPanel::InitPanel(SHOPITEM shopItem, int count, CallBack callBack, CallBack okAnimCallBack) {
  CB = std::move(callBack);
  OK_Anim_CB = std::move(okAnimCallBack);
  ShowItem(shopItem, count);
}

void SpinRewardPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnOK") TouchOK();
}

void SpinRewardPanel::TouchOK() {
  Confirm(CB);
}
