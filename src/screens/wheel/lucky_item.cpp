/*
 * Fills one wheel slot's view from its record: writes the count as text and swaps in another
 * picture for a few counts, leaving the existing picture for the rest.
 */
#include "screens/wheel/lucky_item.h"

#include <fmt/format.h>

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

QB_COMPONENT(LuckyItem);

void LuckyItem::Configure(engine::Fields& fields) {
  fields.Ref("txtCountItem", txtCountItem);
  fields.Ref("Icon", Icon);
  fields.Get("SpGold1", SpGold1);
  fields.Get("SpGold2", SpGold2);
  fields.Get("SpGold3", SpGold3);
  fields.Get("SpGold4", SpGold4);
  fields.Get("SpGold5", SpGold5);
  fields.Get("SpDiamond1", SpDiamond1);
  fields.Get("SpDiamond2", SpDiamond2);
  fields.Get("SpLife", SpLife);
}

void LuckyItem::InitSpinItem(const ConfigItemShopData& data) {
  configItemShopData_ = data;
  if (txtCountItem) txtCountItem->SetText(fmt::format("+{0}", data.countItem));
  const std::string* picture = nullptr;
  switch (data.countItem) {
    case 3:
      picture = &SpDiamond1;
      break;
    case 5:
      // Five is the one count that two pictures share, so the kind decides: diamonds get
      // SpDiamond2, another kind gets SpLife.
      picture = data.shopItemType == SHOPITEM::DIAMOND ? &SpDiamond2 : &SpLife;
      break;
    case 8:
      picture = &SpGold1;
      break;
    case 10:
      picture = &SpGold2;
      break;
    case 12:
      picture = &SpGold3;
      break;
    case 15:
      picture = &SpGold4;
      break;
    case 20:
      picture = &SpGold5;
      break;
    default:
      break;
  }
  // A count without a case, such as 1, leaves the pointer null and the icon as it was; an unset
  // sprite name does the same.
  if (picture && !picture->empty() && Icon) Icon->SetSprite(*picture);
}
