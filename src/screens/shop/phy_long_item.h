#pragma once

#include <string>

#include "backend/wire_records.h"
#include "engine/handle.h"
#include "screens/shop/goods_row.h"

namespace engine {
class Image;
}  // namespace engine

// The long stamina row at the top of the recharge tab: stamina for adverts (or for diamonds), with the
// adverts watched so far on its button. Stamina is not sold to a player whose stamina is full.
class PhyLongItem : public GoodsRow {
 public:
  void Configure(engine::Fields& fields) override;

  void Init(GoodsRef goodsItemData);
  void ClickBtnBuy();

 private:
  enum class Look { Template, Diamond, Advert };
  void Pressed() override { ClickBtnBuy(); }
  EvtID LooksAgainOn() const override { return EvtID::DiamondNum_Changed; }
  void LookAgain() override { OnDiamondChanged(); }

  void SetData_diamond();
  void SetData_AD();
  void OnDiamondChanged();
  void SetButton(bool on);

  engine::Handle<engine::Image> ImgBuy;
  std::string on, off, ADOn, ADOff;
  Look look_ = Look::Template;
};

// The ad-removal row: bought once with money; its button goes grey once the player owns ad removal.
class ADItem : public GoodsRow {
 public:
  void Configure(engine::Fields& fields) override;

  void Init(GoodsRef goodsItemData);
  void UpdateBtnState();
  void ClickBtnOK();

 private:
  void Pressed() override { ClickBtnOK(); }
  EvtID LooksAgainOn() const override { return EvtID::UpdateADs; }
  void LookAgain() override { UpdateBtnState(); }

  std::string on, off;
};
