/*
 * Turns a JSON document of prices and rewards into an Economy and refuses one that breaks a rule.
 * Load opens and parses the file and hands the result to FromJson, which goes through it section
 * by section and throws at the first broken rule, so a caller gets a fully read Economy or an
 * exception. The lookups and the per-level reward sums then work on that value without changing
 * it, and lean on the ranges checked during reading.
 */
#include "economy.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

using nlohmann::json;

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("economy: " + what);
}

int Positive(const json& j, const char* key) {
  int v = j.at(key).get<int>();
  Require(v > 0, std::string(key) + " must be above zero");
  return v;
}

int NonNegative(const json& j, const char* key) {
  int v = j.at(key).get<int>();
  Require(v >= 0, std::string(key) + " must not be below zero");
  return v;
}

}  // namespace

// The price text of a money good is never parsed, so it need not be a whole number. For the other
// pay kinds FromJson has already made sure that the text parses to a number above zero.
int Good::Price() const {
  return pay == PayKind::Money ? 0 : std::stoi(goodsPrice);
}

Economy Economy::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  try {
    return FromJson(json::parse(in));
  } catch (const json::exception& e) {
    // Adds the file name to parse errors, missing keys and wrong types. A failed Require throws
    // std::runtime_error, which is no json::exception and passes through as it is.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

Economy Economy::FromJson(const json& doc) {
  Economy e{};
  const json& start = doc.at("newPlayer");
  e.startGold = NonNegative(start, "gold");
  e.startDiamonds = NonNegative(start, "diamonds");
  e.startTickets = NonNegative(start, "tickets");
  e.startPassLevel = Positive(start, "passLevel");
  // The keys are prop ids as text, such as "10001". A prop that is not listed starts at 0, but the
  // "props" object itself must be there.
  for (int prop : {kUndo, kHint, kShuffle})
    e.startProps[prop] = start.at("props").value(std::to_string(prop), 0);

  const json& stamina = doc.at("stamina");
  e.staminaMax = Positive(stamina, "max");
  e.staminaPerLevel = Positive(stamina, "perLevel");
  e.staminaRecoveryMs = Positive(stamina, "recoveryMs");

  const json& clear = doc.at("levelClear");
  e.clearGold = NonNegative(clear, "gold");
  e.clearGoldPerTenLevels = NonNegative(clear, "goldPerTenLevels");
  e.clearDiamonds = NonNegative(clear, "diamonds");
  // Must be above zero because ClearDiamonds divides by it.
  e.clearDiamondsEvery = Positive(clear, "diamondsEvery");

  e.chestStars = Positive(doc.at("starChest"), "stars");
  e.chestGold = Positive(doc.at("starChest"), "gold");

  const json& wheel = doc.at("wheel");
  e.spinsPerDay = Positive(wheel, "spinsPerDay");
  const std::set<int> kinds = {1, 2, 3, 4, kUndo, kHint, kShuffle};
  for (const json& item : wheel.at("items")) {
    WheelItem w{Positive(item, "itemId"), item.at("type").get<int>(), Positive(item, "number"),
                NonNegative(item, "weight")};
    Require(kinds.count(w.type) == 1, "unknown wheel type " + std::to_string(w.type));
    e.wheel.push_back(w);
  }
  Require(e.wheel.size() == 9, "the wheel has nine slots");
  // The weights of the two slots may differ, because the last slot's weight is not used in the sum
  // below.
  Require(e.wheel.front().itemId == e.wheel.back().itemId && e.wheel.front().type == e.wheel.back().type &&
              e.wheel.front().number == e.wheel.back().number,
          "the last wheel slot repeats the first");
  // Adds up all slots but the last. A wheel whose only weight sits on the last slot is refused, as
  // is one with nothing but zeros.
  int weights = 0;
  for (std::size_t i = 0; i + 1 < e.wheel.size(); ++i) weights += e.wheel[i].weight;
  Require(weights > 0, "the wheel needs a slot that can be won");

  const json& box = doc.at("timedBox");
  e.boxGold = Positive(box, "gold");
  e.boxCooldownMs = Positive(box, "cooldownMs");

  const json& paint = doc.at("paintWheel");
  e.paintsPerDay = Positive(paint, "paintsPerDay");
  int paintWeights = 0;
  for (const json& item : paint.at("items")) {
    WheelItem w{Positive(item, "itemId"), item.at("type").get<int>(), Positive(item, "number"),
                NonNegative(item, "weight")};
    // Its reply carries the currency totals only, so it pays nothing else.
    Require(w.type >= 1 && w.type <= 3, "the painted wheel pays gold, diamonds or tickets");
    paintWeights += w.weight;
    e.paintSlots.push_back(w);
  }
  // An empty list also fails here, since its sum stays 0. Unlike on the other wheel, every slot
  // counts.
  Require(paintWeights > 0, "the painted wheel needs a slot that can be won");

  e.reviveDiamonds = Positive(doc.at("revive"), "diamonds");

  std::set<int> taskIds;
  for (const json& t : doc.at("tasks")) {
    Task task{Positive(t, "taskId"), static_cast<TaskKind>(t.at("taskType").get<int>()),
              Positive(t, "taskCondition"), Positive(t, "taskRewardGold"),
              t.at("taskTitle").get<std::string>()};
    // The cast above accepts any integer, so the range is checked only once the task is built.
    Require(task.kind >= TaskKind::DailyClears && task.kind <= TaskKind::TotalSpins, "unknown task type");
    // FindTask stops at the first match, so a second task with the same id could never be found.
    Require(taskIds.insert(task.taskId).second, "task ids are unique");
    e.tasks.push_back(task);
  }

  e.signIn = doc.at("signIn").get<std::vector<int>>();
  Require(e.signIn.size() == 7, "the sign-in calendar has seven days");

  for (const json& s : doc.at("skins")) e.skins.push_back({Positive(s, "id"), NonNegative(s, "price")});
  Require(e.skins.size() == 9 && e.skins.front().id == 10001 && e.skins.front().price == 0,
          "nine skins, the first one (10001) free");

  std::set<std::string> ids;
  // This order becomes the order of `goods`. A list missing from "shop" counts as empty.
  for (const char* list : {"physicalList", "goldList", "diamondList", "adList", "newPropList"}) {
    for (const json& g : doc.at("shop").value(list, json::array())) {
      Good good{list,
                g.at("goodsId").get<std::string>(),
                g.at("goodsIcon").get<std::string>(),
                g.at("goodsPrice").get<std::string>(),
                static_cast<GoodsKind>(g.at("goodsType").get<int>()),
                Positive(g, "goodsNum"),
                static_cast<PayKind>(g.at("goodsUseType").get<int>())};
      Require(ids.insert(good.goodsId).second, "goods ids are unique: " + good.goodsId);
      Require(good.pay >= PayKind::Adverts && good.pay <= PayKind::Diamonds,
              "unknown pay kind: " + good.goodsId);
      if (good.pay != PayKind::Money) {
        std::size_t used = 0;
        int price = std::stoi(good.goodsPrice, &used);
        // std::stoi stops at the first character that is no digit: "12a" gives 12 with `used` 2
        // against a length of 3, and is refused.
        Require(used == good.goodsPrice.size() && price > 0, "price of " + good.goodsId);
      }
      Require(good.kind != GoodsKind::RemoveAds || good.pay == PayKind::Money,
              "ad removal is sold for money");
      if (good.kind == GoodsKind::Prop) {
        // Ties the good to one prop through its id alone, as Good has no other field that names
        // the prop.
        Require(good.goodsId == std::to_string(kUndo) || good.goodsId == std::to_string(kHint) ||
                    good.goodsId == std::to_string(kShuffle),
                "a prop good's id is its prop id");
      }
      e.goods.push_back(good);
    }
  }
  return e;
}

// The pointer leads into `goods` and holds only while that vector is left unchanged. An unknown id
// gives null, which the caller must check; FindSkin and FindTask work the same way.
const Good* Economy::FindGood(const std::string& goodsId) const {
  for (const Good& g : goods) {
    if (g.goodsId == goodsId) return &g;
  }
  return nullptr;
}

const Skin* Economy::FindSkin(int id) const {
  for (const Skin& s : skins) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

const Task* Economy::FindTask(int id) const {
  for (const Task& t : tasks) {
    if (t.taskId == id) return &t;
  }
  return nullptr;
}

// The division drops the remainder, so the bonus grows in steps. With clearGold 20 and
// clearGoldPerTenLevels 5, level 9 pays 20 and level 37 pays 20 + 5 * 3 = 35.
int Economy::ClearGold(int level) const {
  return clearGold + clearGoldPerTenLevels * (level / 10);
}

// With clearDiamondsEvery 5, levels 5 and 10 pay and level 7 gives 0.
int Economy::ClearDiamonds(int level) const {
  return level % clearDiamondsEvery == 0 ? clearDiamonds : 0;
}

}  // namespace devserver
