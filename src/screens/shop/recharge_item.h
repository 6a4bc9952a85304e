#pragma once

#include <string>

#include "backend/wire_records.h"
#include "engine/handle.h"
#include "screens/shop/goods_row.h"

namespace engine {
class Image;
}  // namespace engine

// One good of the recharge tab: its picture and amount, and a buy button whose colour, icon and caption
// say how it is paid for (adverts, gold, money or diamonds) and whether the player can pay. Runs the
// purchase, and holds its button for two seconds after each press. A good whose price (or prop id) is no
// whole number is shown greyed and never sold.
class RechargeItem : public GoodsRow {
 public:
  static constexpr float kButtonHoldSeconds = 2.0f;
  // The amount's font size, smaller from four digits on.
  static constexpr int kAmountFontSize = 60;
  static constexpr int kLongAmountFontSize = 50;

  void Configure(engine::Fields& fields) override;

  void Init(GoodsRef goodsItemData);
  void ClickBtnBuy();
  // Fits the amount's font size to its number of digits.
  void FitTxtSize();
  // The advert count on the button, which stays pressable (and green) while adverts are left to watch.
  void DecideADDiamondMoney();

  // Whether the good's numbers can be read, so that it can be sold at all.
  bool Sellable() const;

 private:
  void Pressed() override { ClickBtnBuy(); }
  EvtID LooksAgainOn() const override { return EvtID::DiamondNum_Changed; }
  void LookAgain() override { OnDiamondChanged(); }

  void UpdateBtn();
  void OnDiamondChanged();
  void ShowUnsellable();
  void SetButton(const std::string& sprite, bool enabled);
  void SetPayIcon(const std::string& sprite, bool affordable);
  void SetCaption(const std::string& text, bool grey);
  const std::string* GoodsPicture() const;
  void RefreshPageAsync();

  engine::Handle<engine::Image> imgRecharge, imgBuy;
  std::string btnBlue, btnGreen, btnPurple, btnGrey;
  std::string coinSprite, diamondSprite, lifeSprite, ADOn, ADOff, returnPropSprite, suggestPropSprite,
      sufflePropSprite;
  // Where the price sits on a button without a pay icon, and the diamond pay icon's size; set in the
  // template.
  glm::vec2 centredPriceAnchor{0.5f, 0.5f};
  glm::vec2 centredPricePos{0.0f, 0.0f};
  glm::vec2 diamondIconSize{0.0f, 0.0f};
};
