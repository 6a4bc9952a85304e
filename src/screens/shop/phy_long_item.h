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

// The long stamina row at the top of the recharge tab: stamina for adverts (or for diamonds), with the
// adverts watched so far on its button. Stamina is not sold to a player whose stamina is full.
class PhyLongItem : public engine::Component, public ShopItemProtocol {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;
  void OnDestroy() override;

  void Init(GoodsRef goodsItemData);
  void UpdateInterface() override;
  void ClickBtnBuy();

  const GoodsRef& goodsItemData() const { return goodsItemData_; }

 private:
  enum class Look { Template, Diamond, Advert };
  void SetData_diamond();
  void SetData_AD();
  void OnDiamondChanged();
  void ShowReward();
  void SetButton(bool on);

  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Text> txtBuy, txtNum;
  engine::Handle<engine::Image> ImgBuy;
  std::string on, off, ADOn, ADOff;
  GoodsRef goodsItemData_;
  MoneyGoodsType goodsType_ = MoneyGoodsType::None;
  Look look_ = Look::Template;
  bool listening_ = false;
};

// The ad-removal row: bought once with money; its button goes grey once the player owns ad removal.
class ADItem : public engine::Component, public ShopItemProtocol {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;
  void OnDestroy() override;

  void Init(GoodsRef goodsItemData);
  void UpdateInterface() override;
  void UpdateBtnState();
  void ClickBtnOK();

 private:
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Text> txtBuy, txtNum;
  std::string on, off;
  GoodsRef goodsItemData_;
  bool listening_ = false;
};
