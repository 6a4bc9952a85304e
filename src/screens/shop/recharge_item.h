#pragma once

#include <string>

#include "backend/wire_records.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "screens/shop/shop_item_protocol.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One good of the recharge tab: its picture and amount, and a buy button whose colour, icon and caption
// say how it is paid for (adverts, gold, money or diamonds) and whether the player can pay. Runs the
// purchase, and holds its button for two seconds after each press. A good whose price (or prop id) is no
// whole number is shown greyed and never sold.
class RechargeItem : public engine::Component, public ShopItemProtocol {
 public:
  static constexpr float kButtonHoldSeconds = 2.0f;

  void Configure(engine::Fields& fields) override;
  void Start() override;
  void OnDestroy() override;

  void Init(GoodsRef goodsItemData);
  void UpdateInterface() override;
  void ClickBtnBuy();

  const GoodsRef& goodsItemData() const { return goodsItemData_; }
  // Whether the good's numbers can be read, so that it can be sold at all.
  bool Sellable() const;

 private:
  void UpdateBtn();
  void OnDiamondChanged();
  void ShowUnsellable();
  void SetButton(const std::string& sprite, bool enabled);
  void SetPayIcon(const std::string& sprite, bool affordable);
  void SetCaption(const std::string& text, bool grey);
  const std::string* GoodsPicture() const;
  void RefreshPageAsync();

  engine::Handle<engine::Text> txtBuy, txtNum;
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Image> imgRecharge, imgBuy;
  std::string btnBlue, btnGreen, btnPurple, btnGrey;
  std::string coinSprite, diamondSprite, lifeSprite, ADOn, ADOff, returnPropSprite, suggestPropSprite,
      sufflePropSprite;
  GoodsRef goodsItemData_;
  MoneyGoodsType goodsType_ = MoneyGoodsType::None;
  bool listening_ = false;
};
