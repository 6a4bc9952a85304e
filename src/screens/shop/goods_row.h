#pragma once

#include <string>

#include "backend/wire_records.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "screens/shop/shop_item_protocol.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// What every goods row of the recharge tab shares: the good it shows and its kind, the buy button with
// its price text and the amount text, the price shown for a good sold for money, the reward popup after
// a purchase, and the one event on which the row looks again. The button and the event are bound when
// the row first starts and let go when it is destroyed.
class GoodsRow : public engine::Component, public ShopItemProtocol {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;
  void OnDestroy() override;

  // "$" and the catalogue's price while the store is not ready; then the store's own price text, which
  // the purchase manager has put into the good.
  void UpdateInterface() override;
  const GoodsRef& goodsItemData() const { return goodsItemData_; }

 protected:
  // Keeps the good and its kind; false when there is no good.
  bool Keep(GoodsRef goodsItemData);
  // The reward popup for a good bought: its reward kind and amount.
  static void ShowReward(const GoodsRef& goods, GlobalUI::CallBack onOK = {});

  // The buy button's press, and the event that makes the row look again.
  virtual void Pressed() = 0;
  virtual EvtID LooksAgainOn() const = 0;
  virtual void LookAgain() = 0;

  static std::string Text(int key);
  static void Tips(TipsType type, const std::string& text);

  static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  // The caption of an advert good whose adverts are all watched.
  static constexpr engine::Color kSoldOutText{62.0f / 255.0f, 62.0f / 255.0f, 62.0f / 255.0f, 1.0f};
  // The pay icon of a good the player cannot afford.
  static constexpr engine::Color kUnaffordableIcon{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};

  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Text> txtBuy, txtNum;
  GoodsRef goodsItemData_;
  MoneyGoodsType goodsType_ = MoneyGoodsType::None;

 private:
  void OnLookAgain() { LookAgain(); }

  EvtID listened_{};
  bool listening_ = false;
};
