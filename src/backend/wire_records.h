#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Sprite;
}

// A map that keeps its entries in the order they were first inserted, as the screens list them.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  // Adds the entry unless the key is already there (the first one wins); false when it was.
  bool TryAdd(K key, V value) {
    if (Find(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  V* Find(const K& key) {
    for (auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  bool Remove(const K& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// The account-binding body built by the sign-in flows. Unset fields travel as null.
struct RepLoginBodyInfo {
  std::optional<std::string> device;
  std::optional<std::string> account;
  int accountType = 0;  // 2 Google, 3 Apple
  std::optional<std::string> avatar;
  std::optional<std::string> name;
  std::optional<std::string> mail;
  std::optional<std::string> IdToken;
};

// One slot of the lucky wheel.
struct LuckyDrawItem {
  int itemId = 0;
  int type = 0;
  int GoldNumber = 0;
  std::string spriteAddress;
  std::shared_ptr<engine::Sprite> sprite;  // from the image cache; empty until loaded
};

// The lucky wheel: its slots in server order and today's spins.
struct LuckyDrawPanelData {
  std::vector<LuckyDrawItem> luckyDrawItems;
  int maxCount = 0;
  int currentCount = 0;
};

// The stamina record of a reply's "physicalStrengthInfo".
struct InfoFromBackEnd_PhysicalStrength {
  int currentNum = 0;
  std::int64_t infiniteTime = 0;
  int nextRecoveryCountDown = 0;  // milliseconds on the wire
  int lessPhysical = 0;           // stamina needed to start a level
};

// The result of one wheel spin.
struct ReqLuckReward {
  int itemId = 0;
  int rewardNum = 0;
  // Present (with no values) when the spin granted stamina.
  std::shared_ptr<InfoFromBackEnd_PhysicalStrength> infoFromBackEnd_PhysicalStrength;
  std::pair<int, int> propidNum{0, 0};  // (prop id, count) of the first prop entry
};

// Activation counters.
struct ActivationInfo {
  int requireBigTurntable = 0;
  bool requireLogin = false;
  int currentBigTurntable = 0;
  bool currentIsLogin = false;
};

// One task.
struct TaskItemData {
  int taskId = 0;
  int taskBigType = 0;
  int taskType = 0;  // 1 daily, others achievements
  std::string taskTitle;
  int currentNum = 0;
  int taskCondition = 0;
  int taskRewardGold = 0;
};

// The daily and achievement tasks by id.
struct AllTask {
  OrderedMap<int, TaskItemData> achiTasks;
  OrderedMap<int, TaskItemData> dayTasks;
};

// One shop good. Shared between the catalogue, the purchase manager and the shop rows.
struct GoodsItemData {
  std::string goodsId;
  std::string goodsIcon;
  int goodsType = 0;
  int goodsNum = 0;
  std::string goodsPrice;
  int currentVodNum = 0;
  int goodsUseType = 0;  // 1 adverts, 2 gold, 3 real money, 4 diamonds
  bool isUnlock = false;
};

using GoodsRef = std::shared_ptr<GoodsItemData>;

// The shop catalogue.
struct StoreInfo {
  OrderedMap<std::string, GoodsRef> physicalDic;
  OrderedMap<std::string, GoodsRef> ticketDic;
  OrderedMap<std::string, GoodsRef> goldDic;
  OrderedMap<std::string, GoodsRef> diamondDic;
  OrderedMap<std::string, GoodsRef> adDic;
  OrderedMap<std::string, GoodsRef> newPropDic;
  // The real-money goods, handed to the purchase manager.
  std::vector<GoodsRef> iapGoods;
};

// One entry of a reply's "userPropVO": both values are texts.
struct PropData {
  std::string propId;
  std::string propNum;
};

// One day of the sign-in calendar.
struct SignInConfigVOS {
  int signInDays = 0;
  int signInReward = 0;
  int status = 0;  // 0 not yet claimable, 1 claimed, 2 claimable now
};

// The sign-in calendar.
struct SignData {
  bool signStatus = false;
  int signInInfo = 0;
  std::vector<SignInConfigVOS> signInConfigVOS;

  // Sets each day's status from the days claimed so far and whether today is claimed.
  void GetStatus();
  // The backend has counted a claim today (also when this calendar was read on an earlier day): it
  // reads as the backend's next answer would.
  void ClaimToday();
};

// One skin.
struct RoleMap {
  int propId = 0;
  std::string price;
  bool isUnlock = false;
};

// A request body sealed for the direct HTTP helpers: the enciphered body and its plain text, with the
// headers that carry the per-request key and the digest. "rcs" and "platform" stay unset.
struct ReqUserInfo {
  std::string contentTypeValue = "application/x-www-form-urlencoded";
  std::optional<std::string> rcsValue;
  std::optional<std::string> platformValue;
  std::string reqID;
  std::string reqTag;
  std::string content;
  std::string unencryptedContent;
};

// Decoding from reply JSON: keys matched without regard to letter case, absent or null keys leave the
// defaults, values converted as the reply getters convert them.
void from_json(const nlohmann::ordered_json& j, InfoFromBackEnd_PhysicalStrength& v);
void from_json(const nlohmann::ordered_json& j, ActivationInfo& v);
void from_json(const nlohmann::ordered_json& j, TaskItemData& v);
void from_json(const nlohmann::ordered_json& j, GoodsItemData& v);
void from_json(const nlohmann::ordered_json& j, PropData& v);
void from_json(const nlohmann::ordered_json& j, SignInConfigVOS& v);
void from_json(const nlohmann::ordered_json& j, RoleMap& v);
void from_json(const nlohmann::ordered_json& j, GoodsRef& v);
