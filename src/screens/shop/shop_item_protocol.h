#pragma once

#include <optional>
#include <string>

#include "foundation/shop_types.h"

// A shop row that shows a store price: rewrites its price text once the store is ready.
class ShopItemProtocol {
 public:
  virtual ~ShopItemProtocol() = default;
  virtual void UpdateInterface() = 0;
};

// The reward kind that the popup shows for a goods kind.
SHOPITEM RewardKindOf(int goodsType);

// A price or prop id written as a whole decimal number; nothing for any other text, which the shop
// refuses to sell rather than guess at.
std::optional<int> WholeNumber(const std::string& text);

// The reply text of the purchase manager for a purchase whose payment is still to come.
inline constexpr const char* kIAPDelayTag = "IAPDelaySucc";
// The stamina at which stamina goods are not sold.
inline constexpr int kFullStamina = 30;
