/*
 * Maps goods kinds to reward kinds and reads whole numbers strictly from catalogue text.
 */
#include "screens/shop/shop_item_protocol.h"

#include <charconv>

SHOPITEM RewardKindOf(int goodsType) {
  switch (static_cast<MoneyGoodsType>(goodsType)) {
    case MoneyGoodsType::removeAd:
      return SHOPITEM::REMOVEADS;
    case MoneyGoodsType::ticket:
      return SHOPITEM::TICKET;
    case MoneyGoodsType::diamond:
      return SHOPITEM::DIAMOND;
    case MoneyGoodsType::physical:
      return SHOPITEM::PHYSICAL;
    case MoneyGoodsType::prop:
      return SHOPITEM::SUGGEST;
    // Gold and unknown kinds alike end up as coins.
    default:
      return SHOPITEM::COIN;
  }
}

std::optional<int> WholeNumber(const std::string& text) {
  // from_chars would accept a minus sign, so "-5" is refused here. "12a" and numbers too large for
  // int fail below.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
