#pragma once

#include <string>
#include <vector>

#include "backend/wire_records.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "foundation/ui_mgr.h"
#include "screens/wheel/lucky_item.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The lucky wheel: slots filled from the server's list, a spin paid for with a rewarded advert, the
// server's choice of the prize, five seconds of turning that stop on it, the prize popup and the cooldown.
// The spin button takes no press while a spin is under way, and the wheel cannot be closed while it turns.
class LuckyPanel : public BasePanel {
 public:
  // The wheel has eight sectors; a ninth slot position lies on the first.
  static constexpr int kSectors = 8;
  static constexpr float kSectorDegrees = 45.0f;
  static constexpr float kSpinSeconds = 5.0f;
  static constexpr float kSpinTurns = 2880.0f;  // eight whole turns backwards, then the sector

  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void ShowMe() override;
  void HideMe() override {}
  void OnClick(const std::string& btnName) override;

  void TouchWatchAds();
  void TouchClose();
  // Turns the wheel to the slot of `index` and shows what slot `index` holds once it stops.
  void WatchAds_Finished(int index);

  bool isSpin() const { return isSpin_; }
  int indexResult() const { return indexResult_; }
  const std::vector<ConfigItemShopData>& listSpinDatas() const { return listSpinDatas_; }
  // The slot records that the server list filled (the rest of the template's records stay empty).
  size_t filledSlots() const { return filledSlots_; }
  // The angle at which the wheel stops for a slot (between seven and nine turns back from `fromAngle`).
  static float StopAngle(int indexResult) {
    return kSectorDegrees * static_cast<float>(indexResult) - kSpinTurns;
  }

 private:
  engine::Routine OpenSpinPopup();
  // Hides the parts, builds the slots and, 200 ms later, reveals the wheel.
  engine::Routine InitViews();
  void InitGOActiveFalse();
  void InitListItems();
  void InitView_ShowView();
  void UpdateTxtFrequency();
  void UpdateBtnState();
  bool SpinsLeft() const;
  void CompleteMethod();
  void OnSpinReply(const ReqLuckReward& reward);
  void SpinEnded(int prizeIndex);
  std::string ItemTemplate(SHOPITEM kind) const;
  static LuckyDrawPanelData* Data();

  engine::Handle<engine::Button> btnClose, btnWatchAds;
  engine::Handle<engine::Text> txtFrequency, txtLogo;
  engine::Handle<engine::Object> spinObj, popup, Title, LuckyMiddle, NoAD;
  std::vector<engine::Handle<engine::Object>> listItemsPos;
  std::vector<ConfigItemShopData> listDatas_;
  std::vector<ConfigItemShopData> listSpinDatas_;
  std::string itemCoin, itemPhysical, itemDiamond, itemTicket, itemUndo, itemSuggest, itemShuffle;
  size_t filledSlots_ = 0;
  int indexResult_ = 0;
  bool isSpin_ = false;
  bool advertShowing_ = false;  // from the press until the advert has answered
  bool started_ = false;
};
