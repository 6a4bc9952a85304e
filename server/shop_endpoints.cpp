// The shop catalogue, purchases with adverts, gold and diamonds, and store receipts.
#include <nlohmann/json.hpp>

#include "backend.h"
#include "test_proofs.h"

namespace devserver {

using nlohmann::json;

// Starts with all six lists in place, so that a list without goods goes out as an empty array
// instead of being absent.
Reply Backend::ShopList(Context& c) {
  json data = {{"physicalList", json::array()}, {"ticketList", json::array()},
               {"goldList", json::array()},     {"diamondList", json::array()},
               {"adList", json::array()},       {"newPropList", json::array()}};
  for (const Good& g : economy_.goods) {
    // Looked up with find, so that listing the shop adds no counters to the player.
    auto watched = c.player->advertsToday.find(g.goodsId);
    // The good's own `list` text is the key of the array it joins, so it has to match one of the
    // names above; another name would add a new list to the reply.
    data[g.list].push_back({{"goodsId", g.goodsId},
                            {"goodsIcon", g.goodsIcon},
                            {"goodsType", static_cast<int>(g.kind)},
                            {"goodsNum", g.goodsNum},
                            {"goodsPrice", g.goodsPrice},
                            {"currentVodNum", watched == c.player->advertsToday.end() ? 0 : watched->second},
                            {"goodsUseType", static_cast<int>(g.pay)},
                            {"isUnlock", true}});
  }
  return Ok(std::move(data));
}

// Takes the price first and grants the good second, and each refusal returns before either has
// happened. The reply is built last, so it shows the balances after the purchase.
Reply Backend::BuyGoods(Context& c) {
  Player& p = *c.player;
  const Good* good = economy_.FindGood(keys::Text(c.keys, "goodsId"));
  if (!good) return Refuse(kRefused, "This item is no longer sold.");
  // Read without making an entry: a refusal leaves the player as it was.
  const auto counted = p.advertsToday.find(good->goodsId);
  const int watched = counted == p.advertsToday.end() ? 0 : counted->second;
  switch (good->pay) {
    case PayKind::Adverts: {
      // The game sends the adverts it last saw counted, which a lost reply leaves behind: the server's
      // count decides.
      keys::Int(c.keys, "vdoNum");
      // For an advert good the price is the number of times it can be had per day, and each
      // counted advert grants it once: with a price of 3, counts 0, 1 and 2 pass and a count of 3
      // is refused.
      if (watched >= good->Price()) return Refuse(kRefused, "This item is sold out for today.");
      p.advertsToday[good->goodsId] = watched + 1;
      GrantGood(p, *good, c.nowMs);
      break;
    }
    case PayKind::Gold:
      // A balance equal to the price is enough: 100 gold pays for a price of 100 and leaves 0.
      if (p.gold < good->Price()) return Refuse(kRefused, "Not enough gold.");
      p.gold -= good->Price();
      GrantGood(p, *good, c.nowMs);
      break;
    case PayKind::Diamonds:
      if (p.diamonds < good->Price()) return Refuse(kRefused, "Not enough diamonds.");
      p.diamonds -= good->Price();
      GrantGood(p, *good, c.nowMs);
      break;
    // Goods for money are granted in CountReceipt, against a purchase text, and not here.
    case PayKind::Money:
      return Refuse(kRefused, "This item is bought through the store.");
  }
  // Advert goods report the count just raised, so that the game can catch up with the server; the
  // other kinds report 0.
  json data = {{"assetsVO", Assets(p, "ticket")},
               {"vdoNum", good->pay == PayKind::Adverts ? p.advertsToday[good->goodsId] : 0}};
  if (good->kind == GoodsKind::Stamina) data["physicalStrengthInfo"] = StaminaInfo(p, c.nowMs);
  // The id of a prop has to begin with a number that fits an int, because stoi throws on anything
  // else.
  if (good->kind == GoodsKind::Prop) data["userPropVO"] = Props(p, std::stoi(good->goodsId));
  return Ok(std::move(data));
}

// Common end of both receipt forms: checks the purchase, then whether its order was counted
// before, and only then records and grants it. An empty `expectProduct` or `expectOrder` means
// that the caller has nothing to compare; `secondForm` adds isFirst to the reply.
Reply Backend::CountReceipt(Context& c, const std::string& purchaseText, const std::string& signature,
                            const std::string& expectProduct, const std::string& expectOrder,
                            bool secondForm) {
  Player& p = *c.player;
  auto purchase = ReadTestPurchase(purchaseText, signature);
  // `good` stays null when the purchase could not be read; the condition below tests `purchase`
  // before it looks inside.
  const Good* good = purchase ? economy_.FindGood(purchase->productId) : nullptr;
  if (!purchase || purchase->packageName != applicationId_ || !good || good->pay != PayKind::Money ||
      (!expectProduct.empty() && expectProduct != purchase->productId) ||
      (!expectOrder.empty() && expectOrder != purchase->orderId)) {
    return Refuse(kRefused, "This purchase could not be verified.");
  }
  // An order grants its good once. A repeat by the same player gets kAlreadyCounted, which the
  // game can tell from a plain refusal, and another player is refused; neither receives anything.
  if (auto owner = store_.ReceiptOwner(purchase->orderId)) {
    if (*owner != p.id) return Refuse(kRefused, "This purchase belongs to another player.");
    Reply again = Refuse(kAlreadyCounted, "This purchase has been counted already.");
    if (secondForm) again["data"] = {{"isFirst", false}};
    return again;
  }
  // Recorded before the grant: if recording throws, nothing has been granted, and the order can be
  // sent again.
  store_.AddReceipt(purchase->orderId, purchase->productId, p.id, c.nowMs);
  GrantGood(p, *good, c.nowMs);
  json data = {
      {"userInfo",
       {{"goldNum", p.gold}, {"diamondNum", p.diamonds}, {"ticketNum", p.tickets}, {"isNoAd", p.noAds}}}};
  if (secondForm) data["isFirst"] = true;
  return Ok(std::move(data));
}

// The first form carries the payload as an object inside the keys and names no product or order of
// its own, hence the two empty texts.
Reply Backend::Verify(Context& c) {
  auto payload = c.keys.find("payload");
  if (payload == c.keys.end() || !payload->is_object()) throw BadKeys("payload");
  return CountReceipt(c, keys::OptionalText(*payload, "data"), keys::OptionalText(*payload, "signature"), "",
                      "", false);
}

// The second form names the application, product and order beside the payload, and CountReceipt
// compares the last two with what the purchase text says.
Reply Backend::VerifyV2(Context& c) {
  if (keys::OptionalText(c.keys, "bundleId") != applicationId_) {
    return Refuse(kRefused, "This purchase could not be verified.");
  }
  // The payload travels as the store's own text: {"json": purchase text, "signature": ...}.
  json payload = json::parse(keys::Text(c.keys, "payload"), nullptr, false);
  // The parse above does not throw: malformed text gives a discarded value, which is no object and
  // is refused here like any other wrong payload.
  if (!payload.is_object()) return Refuse(kRefused, "This purchase could not be verified.");
  return CountReceipt(c, keys::OptionalText(payload, "json"), keys::OptionalText(payload, "signature"),
                      keys::Text(c.keys, "productId"), keys::Text(c.keys, "transactionId"), true);
}

}  // namespace devserver
