#pragma once

// Reward kinds shown by the reward popups.
enum class SHOPITEM {
  COIN = 0,
  UNDO = 1,
  REMOVEADS = 2,
  SUGGEST = 3,
  SHUFFLE = 4,
  PHYSICAL = 5,
  DIAMOND = 6,
  TICKET = 7
};

// What a shop good gives (the catalogue's "goodsType").
enum class MoneyGoodsType {
  None = 0,
  gold = 1,
  None1 = 2,
  removeAd = 3,
  ticket = 4,
  diamond = 5,
  physical = 6,
  prop = 7,
  diamondByMoney = 8
};

// How a shop good is paid for (the catalogue's "goodsUseType").
enum class GoodsUseType { Ad = 1, Gold = 2, Money = 3, Diamond = 4 };
