#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "foundation/shop_types.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One slot of the wheel: what it gives and how much.
struct ConfigItemShopData {
  SHOPITEM shopItemType = SHOPITEM::COIN;
  int itemId = 0;
  int countItem = 0;
  int price = 0;
};

// The picture and count of one wheel slot. Its template gives the kind's own picture; a few counts have
// a picture of a bigger pile instead.
class LuckyItem : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void InitSpinItem(const ConfigItemShopData& data);

  const ConfigItemShopData& configItemShopData() const { return configItemShopData_; }

 private:
  engine::Handle<engine::Text> txtCountItem;
  engine::Handle<engine::Image> Icon;
  std::string SpGold1, SpGold2, SpGold3, SpGold4, SpGold5, SpDiamond1, SpDiamond2, SpLife;
  ConfigItemShopData configItemShopData_;
};
