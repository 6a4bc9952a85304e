// The lucky wheel, tasks, the sign-in calendar and the star chest.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "backend.h"
#include "cipher.h"

namespace devserver {

using nlohmann::json;

// The counts that the game sends with a claim ("frequency", "curNum", the openings in "num") are what it
// last saw. A reply lost on its way back leaves them behind the server's, so they decide nothing: the
// server's own counts do, and a request that comes again is known by its reqID and reqTag.

Reply Backend::WheelItems(Context& c) {
  json items = json::array();
  for (const WheelItem& w : economy_.wheel) {
    items.push_back({{"itemId", w.itemId},
                     {"type", w.type},
                     {"number", w.number},
                     {"icon", c.baseUrl + "/static/wheel/" + std::to_string(w.itemId) + ".png"}});
  }
  return Ok({{"items", std::move(items)}, {"maxCount", economy_.spinsPerDay}, {"num", c.player->spinsToday}});
}

Reply Backend::WheelReward(Context& c) {
  Player& p = *c.player;
  keys::Int(c.keys, "frequency");  // the game's count of today's spins
  if (p.spinsToday >= economy_.spinsPerDay)
    return Refuse(kRefused, "No spins left today. Come back tomorrow.");
  // The last slot repeats the first and is never drawn on its own.
  const WheelItem& slot = Draw(economy_.wheel, economy_.wheel.size() - 1);
  PaySlot(p, slot, c.nowMs);
  ++p.spinsToday;
  ++p.totalSpins;
  const int type = slot.type;
  json data = {{"itemId", slot.itemId},
               {"todayNum", p.spinsToday},
               {"rewardNum", slot.number},
               {"assetsVO", Assets(p, "ticketNum")}};
  if (type == static_cast<int>(WheelKind::Stamina)) data["physicalStrengthInfo"] = StaminaInfo(p, c.nowMs);
  if (type >= kUndo) data["userPropVO"] = Props(p, type);
  return Ok(std::move(data));
}

namespace {
int Progress(const Player& p, TaskKind kind) {
  switch (kind) {
    case TaskKind::DailyClears:
      return p.clearsToday;
    case TaskKind::TotalClears:
      return p.totalClears;
    case TaskKind::TotalSpins:
      return p.totalSpins;
  }
  return 0;
}

bool Claimed(const Player& p, const Task& t) {
  const auto& claims = t.kind == TaskKind::DailyClears ? p.dailyClaims : p.achievementClaims;
  return std::find(claims.begin(), claims.end(), t.taskId) != claims.end();
}
}  // namespace

Reply Backend::TaskList(Context& c) {
  json daily = json::array(), achievements = json::array();
  for (const Task& t : economy_.tasks) {
    if (Claimed(*c.player, t)) continue;
    const bool isDaily = t.kind == TaskKind::DailyClears;
    (isDaily ? daily : achievements)
        .push_back({{"taskId", t.taskId},
                    {"taskBigType", isDaily ? 1 : 2},
                    {"taskType", static_cast<int>(t.kind)},
                    {"taskTitle", t.title},
                    {"currentNum", std::min(Progress(*c.player, t.kind), t.condition)},
                    {"taskCondition", t.condition},
                    {"taskRewardGold", t.rewardGold}});
  }
  return Ok({{"achievementTasks", std::move(achievements)}, {"dayTasks", std::move(daily)}});
}

Reply Backend::TaskReward(Context& c) {
  Player& p = *c.player;
  const Task* task = economy_.FindTask(static_cast<int>(keys::Int(c.keys, "aTaskId")));
  if (!task) return Refuse(kRefused, "This task no longer exists.");
  if (!Claimed(p, *task)) {
    if (Progress(p, task->kind) < task->condition) return Refuse(kRefused, "This task is not finished yet.");
    (task->kind == TaskKind::DailyClears ? p.dailyClaims : p.achievementClaims).push_back(task->taskId);
    Earn(p.gold, task->rewardGold);
  }
  return Ok({{"assetsVO", Assets(p, "ticketNum")}});
}

Reply Backend::SignInInfo(Context& c) {
  const Player& p = *c.player;
  json days = json::array();
  for (std::size_t i = 0; i < economy_.signIn.size(); ++i) {
    days.push_back({{"signInDays", i + 1}, {"signInReward", economy_.signIn[i]}, {"status", 0}});
  }
  return Ok({{"signStatus", p.signDay == c.today},
             {"signInInfo", p.signDays},
             {"signInConfigVOS", std::move(days)}});
}

Reply Backend::SignIn(Context& c) {
  Player& p = *c.player;
  keys::Int(c.keys, "curNum");  // the game's count of the days signed
  if (p.signDay == c.today) return Refuse(kRefused, "You have signed in today already.");
  const int reward = economy_.signIn.at(static_cast<std::size_t>(p.signDays));
  Earn(p.gold, reward);
  ++p.signDays;
  p.signDay = c.today;
  return Ok({{"signInReward", reward}, {"assetsVO", Assets(p, "ticketNum")}});
}

Reply Backend::ChestCoolingTime(Context& c) {
  // The chest opens on stars alone, so it never cools down.
  return Ok({{"remainTime", 0}, {"openNum", c.player->openNum}});
}

Reply Backend::ChestReward(Context& c) {
  Player& p = *c.player;
  keys::Text(c.keys, "num");  // the user id and the game's count of openings
  if (p.stars < economy_.chestStars) return Refuse(kRefused, "Collect more stars to open the chest.");
  p.stars = 0;
  ++p.openNum;
  Earn(p.gold, economy_.chestGold);
  return Ok({{"reward", economy_.chestGold}, {"openNum", p.openNum}, {"assetsVO", Assets(p, "ticketNum")}});
}

Reply Backend::BoxReward(Context& c) {
  Player& p = *c.player;
  keys::Text(c.keys, "num");  // as for the star chest
  if (c.nowMs < p.boxReadyMs) return Refuse(kRefused, "The box is not ready yet.");
  ++p.openNum;
  p.boxReadyMs = c.nowMs + economy_.boxCooldownMs;
  Earn(p.gold, economy_.boxGold);
  return Ok({{"reward", economy_.boxGold},
             {"openNum", p.openNum},
             {"remainTime", p.boxReadyMs - c.nowMs},
             {"assetsVO", Assets(p, "ticketNum")}});
}

Reply Backend::PaintReward(Context& c) {
  Player& p = *c.player;
  keys::Int(c.keys, "frequency");  // the game's count of today's paints
  if (keys::Int(c.keys, "tableType") != 3) throw BadKeys("tableType");
  keys::Int(c.keys, "type");  // the game's paint kind; every kind pays alike
  if (p.paintsToday >= economy_.paintsPerDay) return Refuse(kRefused, "No paints left today.");
  json items = json::object();
  for (int i = 1; i <= 3; ++i) {
    const WheelItem& slot = Draw(economy_.paintSlots, economy_.paintSlots.size());
    PaySlot(p, slot, c.nowMs);
    items["itemId" + std::to_string(i)] = slot.itemId;
    items["rewardNum" + std::to_string(i)] = slot.number;
  }
  ++p.paintsToday;
  return Ok({{"itemList", items}, {"todayNum", p.paintsToday}, {"assetsVO", Assets(p, "ticket")}});
}

}  // namespace devserver
