#include "screens/popups/chest_reward_panel.h"

#include "engine/templates.h"

QB_COMPONENT(ChestRewardPanel);

void ChestRewardPanel::InitPanel(SHOPITEM shopItem, int count, CallBack okCall) {
  OK_CB = std::move(okCall);
  ShowItem(shopItem, count);
}

// Both the button named "btnOK" and one named "btnOk" confirm; a press reaches here once either way.
void ChestRewardPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnOK" || btnName == "btnOk") TouchOK();
}

void ChestRewardPanel::TouchOK() {
  Confirm(OK_CB);
}
