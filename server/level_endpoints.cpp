// Level entry and clear rewards, stamina, props and skins.
#include <algorithm>
#include <climits>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backend.h"
#include "cipher.h"

namespace devserver {

using nlohmann::json;

// The game plays the level it last heard was open. When the reply to a clear was lost, that is a level
// cleared already: it may be played again, and its clear is answered as the one that was paid, with the
// level the server has open, so that the game catches up.

Reply Backend::EnterLevel(Context& c) {
  Player& p = *c.player;
  const std::int64_t level = keys::Int(c.keys, "playLevel");
  // Levels below passLevel pass too, so a level cleared before can be entered again.
  if (level < 1 || level > p.passLevel) return Refuse(kRefused, "This level is not open yet.");
  if (p.stamina < economy_.staminaPerLevel) return Refuse(kRefused, "Not enough stamina.");
  // Stamina is paid on entry, replays included, and a later clear does not give it back.
  AddStamina(p, -economy_.staminaPerLevel, c.nowMs);
  // ClearLevel accepts only the level noted here, and Revive tells one entry from the next by
  // entranceMs. A new entry overwrites both.
  p.entranceLevel = static_cast<int>(level);
  p.entranceMs = c.nowMs;
  return Ok({{"physicalStrengthInfo", StaminaInfo(p, c.nowMs)}});
}

// Needs a preceding EnterLevel for the same level. Both ways of answering set entranceLevel back
// to 0, so one entry is good for one clear.
Reply Backend::ClearLevel(Context& c) {
  Player& p = *c.player;
  const std::int64_t level = keys::Int(c.keys, "playLevel");
  if (level < 1 || level > p.passLevel) return Refuse(kRefused, "This level is not open yet.");
  if (p.entranceLevel != level) return Refuse(kRefused, "This level was not started.");
  // A replay reports what the level is worth but adds nothing to the player's gold, diamonds,
  // stars or counters. With passLevel 8, clearing level 7 again answers nextLevel 8. The sign is
  // handed out again only for the latest paid clear, so that DoubleReward still works after a lost
  // reply; older levels get 0.
  if (level < p.passLevel) {
    p.entranceLevel = 0;
    const int cleared = static_cast<int>(level);
    return Ok({{"goldNum", economy_.ClearGold(cleared)},
               {"diamondNum", economy_.ClearDiamonds(cleared)},
               {"nextLevel", p.passLevel},
               {"aSign", cleared == p.lastClearLevel ? p.aSign : 0},
               {"assetsVO", Assets(p, "ticket")}});
  }
  // The level and its rewards are stored before passLevel goes up. With passLevel 8, the player is
  // paid for level 8 and told that 9 is next; raising it first would pay for level 9.
  p.lastClearLevel = p.passLevel;
  p.lastClearGold = economy_.ClearGold(p.passLevel);
  p.lastClearDiamonds = economy_.ClearDiamonds(p.passLevel);
  // The added 1 keeps a real sign apart from the 0 given to replays of older levels.
  p.aSign = 1 + static_cast<int>(cipher::RandomBelow(INT_MAX - 1));
  // Each paid clear opens a new chance to double, and the new sign ends the one before.
  p.doubled = false;
  Earn(p.gold, p.lastClearGold);
  Earn(p.diamonds, p.lastClearDiamonds);
  ++p.passLevel;
  ++p.stars;
  ++p.totalClears;
  ++p.clearsToday;
  p.entranceLevel = 0;
  return Ok({{"goldNum", p.lastClearGold},
             {"diamondNum", p.lastClearDiamonds},
             {"nextLevel", p.passLevel},
             {"aSign", p.aSign},
             {"assetsVO", Assets(p, "ticket")}});
}

Reply Backend::DoubleReward(Context& c) {
  Player& p = *c.player;
  const std::int64_t level = keys::Int(c.keys, "playLevel");
  const std::int64_t sign = keys::Int(c.keys, "aSign");
  // A lastClearLevel of 0 means that no clear has been paid yet, as ClearLevel stores only levels
  // from 1 up.
  if (p.lastClearLevel == 0 || level != p.lastClearLevel || sign != p.aSign) {
    return Refuse(kRefused, "This reward can no longer be doubled.");
  }
  // Asking again gives the same answer without paying twice. Only gold is doubled: after a clear
  // worth 35, another 35 is added and 70 reported, the sum of both payments.
  if (!p.doubled) {
    Earn(p.gold, p.lastClearGold);
    p.doubled = true;
  }
  return Ok({{"doubleReward", 2 * p.lastClearGold}, {"assetsVO", Assets(p, "ticketNum")}});
}

Reply Backend::StaminaRecovery(Context& c) {
  return Ok({{"physicalStrengthInfo", StaminaInfo(*c.player, c.nowMs)}});
}

Reply Backend::PropsCount(Context& c) {
  return Ok({{"userPropVO", Props(*c.player)}});
}

// Takes all the listed props or none. The ids are tallied first, so "10001,10001,10003" asks for
// two of 10001 and one of 10003. An empty list takes nothing and still succeeds.
Reply Backend::UseProps(Context& c) {
  Player& p = *c.player;
  std::map<int, int> wanted;
  std::stringstream ids(keys::Text(c.keys, "propIds"));
  for (std::string id; std::getline(ids, id, ',');) {
    try {
      std::size_t used = 0;
      const int prop = std::stoi(id, &used);
      // std::stoi would read "10001x" as 10001, so text left over after the number is refused.
      if (used != id.size()) throw BadKeys("propIds");
      PropCount(p, prop);  // throws for an unknown prop
      ++wanted[prop];
    } catch (const std::logic_error&) {
      throw BadKeys("propIds");
    }
  }
  // Every count is checked before the loop further down takes anything, so a shortage of one prop
  // leaves the others untouched.
  for (auto [prop, count] : wanted) {
    if (PropCount(p, prop) < count) {
      Reply short_ = Refuse(kPropsShort, "Not enough props.");
      short_["data"] = {{"userPropVO", Props(p)}};
      return short_;
    }
  }
  for (auto [prop, count] : wanted) PropCount(p, prop) -= count;
  // The map is sorted, so this passes the smallest prop id used, not the one named first, or 0
  // when none was.
  return Ok({{"userPropVO", Props(p, wanted.empty() ? 0 : wanted.begin()->first)}});
}

Reply Backend::RoleList(Context& c) {
  return Ok({{"plinqoRoleVO", SkinList(*c.player)}});
}

Reply Backend::UnlockRole(Context& c) {
  Player& p = *c.player;
  const Skin* skin = economy_.FindSkin(static_cast<int>(keys::Int(c.keys, "roleId")));
  if (!skin) return Refuse(kRefused, "This skin does not exist.");
  // A skin already owned is answered as a success without a charge, so a repeated request costs
  // nothing.
  if (std::find(p.skins.begin(), p.skins.end(), skin->id) == p.skins.end()) {
    if (p.gold < skin->price) return Refuse(kRefused, "Not enough gold.");
    p.gold -= skin->price;
    p.skins.push_back(skin->id);
  }
  return Ok({{"userInfo", {{"goldNum", p.gold}, {"diamondNum", p.diamonds}, {"ticketNum", p.tickets}}}});
}

Reply Backend::ChooseWeapon(Context& c) {
  Player& p = *c.player;
  const std::int64_t goodsId = keys::Int(c.keys, "goodsId");
  if (std::find(p.skins.begin(), p.skins.end(), goodsId) == p.skins.end())
    return Refuse(kRefused, "You do not own this skin.");
  // The id equals one of the owned skins here, so the cast loses nothing.
  p.weapon = static_cast<int>(goodsId);
  return Ok({{"userInfo",
              {{"uid", p.Uid()},
               {"status", p.status},
               {"goldNum", p.gold},
               {"passLevel", p.passLevel},
               {"did", ""},
               {"token", c.token},
               {"userName", p.userName.empty() ? "Player " + p.Uid() : p.userName},
               {"avatar", p.avatar.empty() ? c.baseUrl + "/static/avatar.png" : p.avatar},
               {"isActivation", false},
               {"wid", ""},
               {"prop", p.prop},
               {"weapon", p.weapon}}}});
}

Reply Backend::WeaponList(Context& c) {
  return Ok({{"levelGameRoleVO", SkinList(*c.player)}});
}

Reply Backend::Revive(Context& c) {
  Player& p = *c.player;
  // Clearing a level sets entranceLevel to 0, so a revive can be bought only between an entry and
  // its clear.
  if (p.entranceLevel == 0) return Refuse(kRefused, "No level is being played.");
  // One revive is bought per level entry; asking again answers without a second charge.
  if (p.revivedEntryMs != p.entranceMs) {
    if (p.diamonds < economy_.reviveDiamonds) return Refuse(kRefused, "Not enough diamonds.");
    p.diamonds -= economy_.reviveDiamonds;
    // Marks this entry as paid for. The next EnterLevel stores a new entranceMs, which no longer
    // matches, and a revive is charged again.
    p.revivedEntryMs = p.entranceMs;
  }
  return Ok({{"assetsVO", Assets(p, "ticketNum")}});
}

}  // namespace devserver
