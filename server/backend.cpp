/*
 * Takes a game request from its path to a reply, and holds the rules the endpoints share. Handle
 * looks the path up in a static table, takes the mutex and opens a write transaction. Serve then
 * turns the token into a player, brings its day and stamina up to date, runs the endpoint's
 * handler, saves the player and commits. A repeated paying request is answered from its kept reply
 * through AsNow instead of the handler. Handlers change the player in memory and rely on that
 * preparation.
 */
#include "backend.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "cipher.h"

namespace devserver {

using nlohmann::json;

namespace {
// Serve divides the clock by this to number the days, so a day turns at a multiple of 86,400,000
// ms and not at the player's local midnight.
constexpr std::int64_t kDayMs = std::int64_t{24} * 60 * 60 * 1000;
}  // namespace

Reply Ok(json data) {
  return {{"code", kOk}, {"message", "success"}, {"data", std::move(data)}};
}

Reply Refuse(int code, std::string message) {
  // An empty object, not null: the game reads a reply without data as broken and then calls nothing
  // back, while a refusal must reach the screen's failure callback, which frees the screen.
  return {{"code", code}, {"message", std::move(message)}, {"data", json::object()}};
}

// A row that names no effect counts as Reads, and a repeat then runs the handler again, so a
// handler that pays needs Effect::Pays. Kept replies are looked up by path, so two paths sharing a
// handler do not answer each other's repeats.
const Backend::Endpoint Backend::kEndpoints[] = {
    {"/auth/device", &Backend::AuthDevice, Access::Anyone, Method::Post},
    {"/plinqo/user/login", &Backend::Login, Access::PlayerOrDeleted, Method::Post},
    {"/plinqo/user/cancellation", &Backend::Cancellation, Access::PlayerOrDeleted, Method::Post},
    {"/plinqo/invite/callback", &Backend::InviteCallback, Access::Player, Method::Post},
    {"/plinqo/user/getWebgf", &Backend::WebGift, Access::Player, Method::Post},
    {"/plinqo/user/activationInfo", &Backend::ActivationInfo, Access::Player, Method::Post},
    {"/plinqo/shop/shopList", &Backend::ShopList, Access::Player, Method::Post},
    {"/plinqo/shop/buyGoods", &Backend::BuyGoods, Access::Player, Method::Post, Effect::Pays},
    {"/payment/transaction/verify", &Backend::Verify, Access::Player, Method::Post, Effect::Pays},
    {"/payment/transaction/verifyV2", &Backend::VerifyV2, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/bigTurntable/items", &Backend::WheelItems, Access::Player, Method::Post},
    {"/plinqo/bigTurntable/reward", &Backend::WheelReward, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/task/taskList", &Backend::TaskList, Access::Player, Method::Post},
    {"/plinqo/task/taskReward", &Backend::TaskReward, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/sign/signInInfo", &Backend::SignInInfo, Access::Player, Method::Post},
    {"/plinqo/sign/signIn", &Backend::SignIn, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/box/boxCoolingTime", &Backend::ChestCoolingTime, Access::Player, Method::Post},
    {"/plinqo/box/getRewardByStar", &Backend::ChestReward, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/playLog/getRewardByFood", &Backend::ClearLevel, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/playLog/getDoubleReward", &Backend::DoubleReward, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/playLog/entranceByPhysical", &Backend::EnterLevel, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/physical/recovery", &Backend::StaminaRecovery, Access::Player, Method::Post},
    {"/plinqo/prop/getPropsNum", &Backend::PropsCount, Access::Player, Method::Get},
    {"/plinqo/prop/useProps", &Backend::UseProps, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/prop/roleList", &Backend::RoleList, Access::Player, Method::Post},
    {"/plinqo/prop/unlockRole", &Backend::UnlockRole, Access::Player, Method::Post, Effect::Pays},
    // Kept by the game without a caller.
    {"/hovrek/data/getGameData", &Backend::GameData, Access::Player, Method::Post},
    {"/hovrek/data/hovrekStats", &Backend::GameStats, Access::Player, Method::Post},
    {"/plinqo/box/getReward", &Backend::BoxReward, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/bigTurntable/rewardByPaint", &Backend::PaintReward, Access::Player, Method::Post, Effect::Pays},
    {"/plinqo/user/updUserWeapon", &Backend::ChooseWeapon, Access::Player, Method::Post},
    {"/plinqo/prop/weaponList", &Backend::WeaponList, Access::Player, Method::Post},
    {"/plinqo/playLog/entrance", &Backend::EnterLevel, Access::Player, Method::Post, Effect::Pays,
     Intake::SealedWithoutSign},
    {"/plinqo/playLog/getReward", &Backend::ClearLevel, Access::Player, Method::Post, Effect::Pays,
     Intake::SealedWithoutSign},
    // Sent without keys, and so without a reqID: buying one revive per level entry is its own guard.
    {"/plinqo/playLog/revive", &Backend::Revive, Access::Player, Method::Get, Effect::Pays,
     Intake::TokenOnly},
};

// A database at data/players.db puts the switches at data/dev-switches.json.
Backend::Backend(Economy economy, const std::filesystem::path& databaseFile, std::string applicationId,
                 std::chrono::milliseconds databaseWait)
    : economy_(std::move(economy)),
      switchesFile_(databaseFile.parent_path() / "dev-switches.json"),
      store_(databaseFile, databaseWait),
      applicationId_(std::move(applicationId)) {}

const Backend::Endpoint* Backend::Find(std::string_view path) {
  for (const Endpoint& e : kEndpoints) {
    if (e.path == path) return &e;
  }
  return nullptr;
}

std::vector<std::string_view> Backend::Paths() {
  std::vector<std::string_view> paths;
  for (const Endpoint& e : kEndpoints) paths.push_back(e.path);
  return paths;
}

bool Backend::IsGet(std::string_view path) {
  const Endpoint* e = Find(path);
  return e && e->method == Method::Get;
}

Intake Backend::IntakeOf(std::string_view path) {
  const Endpoint* e = Find(path);
  return e ? e->intake : Intake::Envelope;
}

Reply Backend::Handle(std::string_view path, const std::string& token, const RequestSign& sign,
                      const std::string& requestId, const json& keys, std::int64_t nowMs,
                      const std::string& baseUrl) {
  const Endpoint* endpoint = Find(path);
  if (!endpoint) return Refuse(kBadRequest, "Unknown request.");
  std::lock_guard lock(mutex_);
  try {
    // The write lock is taken before the first read. Another server on the same file (a second copy of the
    // game on this data folder) then cannot change the player between this request's check and its
    // change: a deferred transaction would read first and fail to write once the other had written.
    return store_.Write([&](SQLite::Transaction& transaction) {
      return Serve(transaction, endpoint, token, sign, requestId, keys, nowMs, baseUrl);
    });
  } catch (const StoreBusy&) {
    // An answer the game shows with its retry, rather than a failed request.
    return Refuse(kServerBusy, "The server is busy. Please try again.");
  }
}

// A return or throw before the commit leaves the transaction open, and SQLiteCpp rolls back an
// open transaction when it is destroyed. The early refusals, the answer to a repeat and the
// BadKeys reply therefore store nothing, whatever a handler had changed by then.
Reply Backend::Serve(SQLite::Transaction& transaction, const Endpoint* endpoint, const std::string& token,
                     const RequestSign& sign, const std::string& requestId, const json& keys,
                     std::int64_t nowMs, const std::string& baseUrl) {
  try {
    Context c{.nowMs = nowMs, .today = nowMs / kDayMs, .baseUrl = baseUrl, .keys = keys, .token = token};
    std::optional<Player> player;
    if (endpoint->access != Access::Anyone) {
      auto owner = store_.FindToken(token);
      if (!owner) return Refuse(kSessionEnded, "Your session has ended. Please restart the game.");
      // A player id of 0, or one that no longer loads, leaves the player unset. Only
      // PlayerOrDeleted endpoints go on from there, with c.player null.
      if (owner->playerId != 0) player = store_.Load(owner->playerId);
      if (player) {
        // The sign names the player the game thinks it is; a mismatch is a stale or borrowed token.
        if (!sign.uid.empty() && sign.uid != player->Uid()) {
          return Refuse(kSessionEnded, "Your session has ended. Please restart the game.");
        }
        // Done before the lookup of a repeat as well, since AsNow reports today's counts and the
        // current stamina from this player.
        TurnDay(*player, c.today);
        RecoverStamina(*player, nowMs);
        c.player = &*player;
      } else if (endpoint->access == Access::PlayerOrDeleted) {
        c.playerDeleted = true;
      } else {
        return Refuse(kSessionEnded, "Your session has ended. Please restart the game.");
      }
    }
    // A repeat is told by its "reqID" and "reqTag", whatever made it come again; the first reply answers it
    // and the transaction ends without a change.
    const bool repeatable = endpoint->effect == Effect::Pays && c.player && !requestId.empty();
    // The kept reply is sought before the age check, so a late repeat still gets its answer.
    // Counted in hours, a request signed at 100 may pay from 76 to 124; a reply written at the
    // earliest, 76, is kept for 48 hours, to 124, just when the sign runs out.
    if (repeatable) {
      if (auto first = store_.FindReply(c.player->id, endpoint->path, requestId))
        return AsNow(json::parse(*first), *endpoint, c);
      // Its reply may have been let go: it is not paid again.
      if (std::llabs(nowMs - sign.seconds * 1000) > kSignWindowMs)
        return Refuse(kRefused, "This request is too old. Please check your device's date and time.");
    }
    Reply reply = (this->*endpoint->run)(c);
    // The player is saved after a refusal too, which keeps the day turn and the recovered stamina.
    // After a deletion c.save is false, so the player is not written back.
    if (c.player && c.save) store_.Save(*c.player);
    // Refusals change nothing, so a repeat of one is judged afresh.
    if (repeatable && reply["code"] == kOk)
      store_.KeepReply(c.player->id, endpoint->path, requestId, reply.dump(), nowMs, nowMs - kReplyKeptMs);
    transaction.commit();
    return reply;
  } catch (const BadKeys& e) {
    return Refuse(kBadRequest, std::string("The request is incomplete: ") + e.what());
  }
}

// Rewrites only keys the first reply carried, so the repeat keeps its shape. If the first reply
// said 500 gold and the player now has 750, the repeat says 750; the old figure would set the
// game's total back.
Reply Backend::AsNow(Reply first, const Endpoint& endpoint, const Context& c) const {
  const Player& p = *c.player;
  json& data = first["data"];
  // Each key the game sets a total or a count from, as the endpoint that wrote it reads it.
  auto now = [&](const char* key, auto value) {
    if (data.contains(key)) data[key] = value;
  };
  if (data.contains("assetsVO"))
    data["assetsVO"] = Assets(p, data["assetsVO"].contains("ticket") ? "ticket" : "ticketNum");
  if (data.contains("userInfo")) {
    json totals = Assets(p, "ticketNum");
    totals["isNoAd"] = p.noAds;
    for (auto& [key, value] : data["userInfo"].items()) value = totals.value(key, value);
  }
  now("physicalStrengthInfo", StaminaInfo(p, c.nowMs));
  // The first entry is the prop the request changed; passing its id keeps it in front when the
  // list is built again.
  if (data.contains("userPropVO") && !data["userPropVO"].empty())
    data["userPropVO"] = Props(p, std::stoi(data["userPropVO"][0]["propId"].get<std::string>()));
  now("todayNum", endpoint.run == &Backend::PaintReward ? p.paintsToday : p.spinsToday);
  now("openNum", p.openNum);
  now("nextLevel", p.passLevel);
  now("remainTime", std::max<std::int64_t>(0, p.boxReadyMs - c.nowMs));
  if (data.contains("vdoNum")) {
    auto watched = p.advertsToday.find(keys::Text(c.keys, "goodsId"));
    data["vdoNum"] = watched == p.advertsToday.end() ? 0 : watched->second;
  }
  return first;
}

// The result has no id until it goes through Create. The economy must list at least one skin,
// because front() on an empty vector is undefined, and at() throws if a starting prop is absent.
Player Backend::NewPlayer() const {
  Player p;
  p.gold = economy_.startGold;
  p.diamonds = economy_.startDiamonds;
  p.tickets = economy_.startTickets;
  p.passLevel = economy_.startPassLevel;
  p.undo = economy_.startProps.at(kUndo);
  p.hint = economy_.startProps.at(kHint);
  p.shuffle = economy_.startProps.at(kShuffle);
  p.stamina = economy_.staminaMax;
  p.skins = {economy_.skins.front().id};
  return p;
}

void Backend::TurnDay(Player& p, std::int64_t today) const {
  if (p.day == today) return;
  p.day = today;
  p.spinsToday = 0;
  p.clearsToday = 0;
  p.paintsToday = 0;
  p.advertsToday.clear();
  p.dailyClaims.clear();
  // A finished calendar starts again on the next day.
  if (p.signDays >= static_cast<int>(economy_.signIn.size()) && p.signDay < today) p.signDays = 0;
}

void Backend::RecoverStamina(Player& p, std::int64_t nowMs) const {
  const std::int64_t interval = economy_.staminaRecoveryMs;
  // At the full mark no time may pile up, or the next point spent would come back at once. An
  // anchor ahead of the clock would give negative points, so it moves to now too.
  if (p.stamina >= economy_.staminaMax || nowMs < p.staminaAnchorMs) {
    p.staminaAnchorMs = nowMs;
    return;
  }
  const std::int64_t points = (nowMs - p.staminaAnchorMs) / interval;
  // The sum is 64-bit, so a very long absence is caught here before points is narrowed to int.
  if (p.stamina + points >= economy_.staminaMax) {
    p.stamina = economy_.staminaMax;
    p.staminaAnchorMs = nowMs;
  } else {
    p.stamina += static_cast<int>(points);
    // Moves by whole intervals only, so the started one is not lost. With an interval of 300,000
    // ms and 720,000 elapsed, 2 points are added, the anchor moves by 600,000 and 120,000 still
    // count towards the next.
    p.staminaAnchorMs += points * interval;
  }
}

// A negative amount spends stamina and stops at 0; a gain may pass the full mark. With a full mark
// of 5, going from 5 to 4 starts the countdown, while 4 to 3 leaves it running.
void Backend::AddStamina(Player& p, int amount, std::int64_t nowMs) const {
  const bool wasFull = p.stamina >= economy_.staminaMax;
  p.stamina = std::max(0, p.stamina + amount);
  // Recovery starts counting when stamina first drops below the full mark.
  if (wasFull || p.stamina >= economy_.staminaMax) p.staminaAnchorMs = nowMs;
}

// Expects RecoverStamina to have run with the same clock, so that less than one interval lies
// between the anchor and now. 120,000 ms into an interval of 300,000 leave a countdown of 180,000.
json Backend::StaminaInfo(const Player& p, std::int64_t nowMs) const {
  const std::int64_t next =
      p.stamina >= economy_.staminaMax ? 0 : economy_.staminaRecoveryMs - (nowMs - p.staminaAnchorMs);
  return {{"currentNum", p.stamina},
          {"infiniteTime", 0},
          {"nextRecoveryCountDown", next},
          {"lessPhysical", economy_.staminaPerLevel}};
}

json Backend::Assets(const Player& p, const char* ticketKey) {
  return {{"goldNum", p.gold}, {"diamondNum", p.diamonds}, {ticketKey, p.tickets}};
}

// Ids and counts go out as text. With kHint as `first` the order is hint, undo, shuffle; 0 keeps
// the usual order.
json Backend::Props(const Player& p, int first) {
  json list = json::array();
  auto add = [&](int id, int count) {
    list.push_back({{"propId", std::to_string(id)}, {"propNum", std::to_string(count)}});
  };
  // Some readers apply the first entry only, so the prop just changed comes first.
  std::vector<int> order = {kUndo, kHint, kShuffle};
  if (first != 0) {
    order.erase(std::remove(order.begin(), order.end(), first), order.end());
    order.insert(order.begin(), first);
  }
  for (int id : order) add(id, id == kUndo ? p.undo : id == kHint ? p.hint : p.shuffle);
  return list;
}

// Returns a reference so that the caller can change the count in place; an unknown id throws
// BadKeys, which Serve answers with kBadRequest.
int& Backend::PropCount(Player& p, int propId) {
  if (propId == kUndo) return p.undo;
  if (propId == kHint) return p.hint;
  if (propId == kShuffle) return p.shuffle;
  throw BadKeys("unknown prop " + std::to_string(propId));
}

// A negative amount stops at 0 without complaint, so a price has to be checked against the balance
// beforehand. At the top, 2,147,483,600 plus 100 becomes 2,147,483,647.
void Backend::Earn(std::int64_t& balance, std::int64_t amount) {
  balance = std::clamp<std::int64_t>(balance + amount, 0, INT_MAX);
}

void Backend::EarnProp(Player& p, int propId, int amount) {
  int& count = PropCount(p, propId);
  count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} + amount, 0, INT_MAX));
}

void Backend::Credit(Player& p, GoodsKind kind, int amount, int propId, std::int64_t nowMs) const {
  switch (kind) {
    case GoodsKind::Gold:
      Earn(p.gold, amount);
      break;
    case GoodsKind::Diamond:
      Earn(p.diamonds, amount);
      break;
    case GoodsKind::Ticket:
      Earn(p.tickets, amount);
      break;
    case GoodsKind::Stamina:
      AddStamina(p, amount, nowMs);
      break;
    case GoodsKind::RemoveAds:
      p.noAds = true;
      break;
    case GoodsKind::Prop:
      EarnProp(p, propId, amount);
      break;
  }
}

void Backend::GrantGood(Player& p, const Good& good, std::int64_t nowMs) const {
  const bool prop = good.kind == GoodsKind::Prop;
  // goodsId is read as a number for props only, where it is the prop id; stoi would throw on an id
  // that is not numeric.
  Credit(p, good.kind, good.goodsNum, prop ? std::stoi(good.goodsId) : 0, nowMs);
}

void Backend::PaySlot(Player& p, const WheelItem& slot, std::int64_t nowMs) const {
  // A slot's type is a currency or stamina, or else the id of the prop it gives.
  switch (static_cast<WheelKind>(slot.type)) {
    case WheelKind::Gold:
      return Credit(p, GoodsKind::Gold, slot.number, 0, nowMs);
    case WheelKind::Diamond:
      return Credit(p, GoodsKind::Diamond, slot.number, 0, nowMs);
    case WheelKind::Ticket:
      return Credit(p, GoodsKind::Ticket, slot.number, 0, nowMs);
    case WheelKind::Stamina:
      return Credit(p, GoodsKind::Stamina, slot.number, 0, nowMs);
    // The type doubles as the prop id here, so these WheelKind values have to match the ids
    // PropCount knows. A type outside the cases pays nothing.
    case WheelKind::Undo:
    case WheelKind::Hint:
    case WheelKind::Shuffle:
      return Credit(p, GoodsKind::Prop, slot.number, slot.type, nowMs);
  }
}

// Only the first `count` slots take part, so `count` must not exceed the list, and their weights
// must add up to more than 0. The returned reference points into `slots`.
const WheelItem& Backend::Draw(const std::vector<WheelItem>& slots, std::size_t count) {
  int total = 0;
  for (std::size_t i = 0; i < count; ++i) total += slots[i].weight;
  int pick = static_cast<int>(cipher::RandomBelow(static_cast<std::uint32_t>(total)));
  for (std::size_t i = 0; i < count; ++i) {
    // Weights 5, 3 and 2 give a pick from 0 to 9. A pick of 6 is not below 5 and becomes 1, which
    // is below 3, so the second slot wins. A weight of 0 is never drawn.
    if (pick < slots[i].weight) return slots[i];
    pick -= slots[i].weight;
  }
  return slots.front();
}

json Backend::SkinList(const Player& p) const {
  json roles = json::array();
  for (const Skin& s : economy_.skins) {
    const bool owned = std::find(p.skins.begin(), p.skins.end(), s.id) != p.skins.end();
    roles.push_back({{"propId", s.id}, {"price", std::to_string(s.price)}, {"isUnlock", owned}});
  }
  return roles;
}

json Backend::Switches() const {
  // Read from disk on each call, so an edit takes effect without a restart.
  std::ifstream in(switchesFile_);
  if (!in) return json::object();
  // With exceptions off, the parser returns a discarded value for malformed text, which fails the
  // object check just as a valid array does. The runtime_error thrown then is no BadKeys, so it
  // passes through Serve and Handle.
  json switches = json::parse(in, nullptr, false);
  // A damaged file is the developer's mistake: say so rather than carry on without it.
  if (!switches.is_object()) throw std::runtime_error(switchesFile_.string() + " is not a JSON object");
  return switches;
}

namespace keys {

std::int64_t Int(const json& keys, const char* name) {
  auto it = keys.find(name);
  if (it == keys.end()) throw BadKeys(name);
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_string()) {
    // Some values travel as decimal text: digits, with a minus sign at most, and nothing around them.
    const std::string& text = it->get_ref<const std::string&>();
    std::int64_t v = 0;
    // from_chars takes no leading space or plus sign and reports a number out of range; comparing
    // `end` refuses a tail. "-5" reads as -5, while "12a" and empty text throw BadKeys.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error == std::errc() && end == text.data() + text.size()) return v;
  }
  throw BadKeys(name);
}

// Empty text passes; a missing key or another type, null included, throws.
std::string Text(const json& keys, const char* name) {
  auto it = keys.find(name);
  if (it == keys.end() || !it->is_string()) throw BadKeys(name);
  return it->get<std::string>();
}

std::string OptionalText(const json& keys, const char* name) {
  auto it = keys.find(name);
  if (it == keys.end() || it->is_null()) return "";
  if (!it->is_string()) throw BadKeys(name);
  return it->get<std::string>();
}

}  // namespace keys
}  // namespace devserver
