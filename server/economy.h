#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

// Pay kinds of a shop good.
enum class PayKind { Adverts = 1, Gold = 2, Money = 3, Diamonds = 4 };

// What a shop good gives.
enum class GoodsKind { Gold = 1, RemoveAds = 3, Ticket = 4, Diamond = 5, Stamina = 6, Prop = 7 };

// Reward kinds of a wheel slot.
enum class WheelKind {
  Gold = 1,
  Diamond = 2,
  Ticket = 3,
  Stamina = 4,
  Undo = 10001,
  Hint = 10002,
  Shuffle = 10003
};

// Task kinds: levels cleared today, levels cleared in all, wheel spins in all.
enum class TaskKind { DailyClears = 1, TotalClears = 2, TotalSpins = 3 };

inline constexpr int kUndo = 10001;
inline constexpr int kHint = 10002;
inline constexpr int kShuffle = 10003;

struct Good {
  std::string list;  // catalogue list it is shown in
  std::string goodsId, goodsIcon, goodsPrice;
  GoodsKind kind;
  int goodsNum;
  PayKind pay;
  // Adverts per day (adverts), gold or diamonds; money goods have none.
  int Price() const;
};

struct WheelItem {
  int itemId, type, number, weight;
};

struct Task {
  int taskId;
  TaskKind kind;
  int condition, rewardGold;
  std::string title;
};

struct Skin {
  int id, price;
};

// Every price and reward of the game, read from one data file. Checked when read, so that the
// rules never meet a good or slot they cannot pay.
struct Economy {
  int startGold, startDiamonds, startTickets, startPassLevel;
  std::map<int, int> startProps;

  int staminaMax, staminaPerLevel;
  std::int64_t staminaRecoveryMs;

  int clearGold, clearGoldPerTenLevels, clearDiamonds, clearDiamondsEvery;
  int chestStars, chestGold;

  int spinsPerDay;
  std::vector<WheelItem> wheel;  // nine slots; the last repeats the first and is never drawn

  int boxGold;  // the timed box: its gold, and how long it stays shut after opening
  std::int64_t boxCooldownMs;
  int paintsPerDay;                   // the painted wheel: draws a day, three slots each
  std::vector<WheelItem> paintSlots;  // currencies only
  int reviveDiamonds;
  std::vector<Task> tasks;
  std::vector<int> signIn;  // gold of each calendar day
  std::vector<Skin> skins;
  std::vector<Good> goods;  // in catalogue order

  static Economy Load(const std::filesystem::path& file);
  static Economy FromJson(const nlohmann::json& doc);

  const Good* FindGood(const std::string& goodsId) const;
  const Skin* FindSkin(int id) const;
  const Task* FindTask(int id) const;
  // Gold and diamonds for clearing `level`.
  int ClearGold(int level) const;
  int ClearDiamonds(int level) const;
};

}  // namespace devserver
