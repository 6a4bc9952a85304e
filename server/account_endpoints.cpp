// Device authentication, account binding and deletion, and the small account reads.
#include <nlohmann/json.hpp>

#include "backend.h"
#include "test_proofs.h"

namespace devserver {

using nlohmann::json;

namespace {

constexpr std::size_t kLongestDevice = 512;
constexpr std::size_t kLongestReferral = 2048;
constexpr int kGoogle = 2;
constexpr int kApple = 3;
constexpr int kFlaggedStatus = 2;

// A missing or null device comes back as empty text, so callers must expect that. 512 bytes pass;
// 513 throw BadKeys, which Serve answers with kBadRequest.
std::string DeviceKey(const json& keys) {
  std::string device = keys::OptionalText(keys, "device");
  if (device.size() > kLongestDevice) throw BadKeys("device");
  return device;
}

// The development switches: an update notice, and a flagged account. They change the reply only.
void ApplySwitches(const json& switches, Reply& reply) {
  json& data = reply["data"];
  if (switches.value("flagAccount", false)) {
    data["userInfo"]["status"] = kFlaggedStatus;
    reply["message"] = switches.value("flagMessage", "This account has been suspended.");
  }
  // The update comes after the flag, so with both switched on its message replaces the suspension
  // text, while the flagged status stays in userInfo.
  const auto update = switches.find("update");
  if (update != switches.end() && update->is_object()) {
    data["hasUpdate"] = true;
    data["force"] = update->value("force", false);
    if (update->contains("url")) data["updateUrl"] = update->at("url");
    reply["message"] = update->value("message", "A new version of the game is ready.");
  }
}

}  // namespace

// The endpoint table opens this one to anyone, so Serve loads no player and c.player is null. The
// day turn, stamina recovery and save that Serve does for a loaded player are therefore done here.
Reply Backend::AuthDevice(Context& c) {
  const std::string device = DeviceKey(c.keys);
  // An empty identity would put every device whose bridge failed on one shared player.
  if (device.empty())
    return Refuse(kRefused, "This device could not be identified. Please restart the game.");
  std::optional<Player> player;
  // The player stays unset when the device is unknown and also when its id no longer loads. Both
  // cases get a new player, and the device is pointed at it so that the next call finds it.
  if (auto id = store_.FindDevice(device)) player = store_.Load(*id);
  if (!player) {
    player = store_.Create(NewPlayer(), c.nowMs);
    store_.PointDevice(device, player->id);
  }
  Player& p = *player;
  TurnDay(p, c.today);
  RecoverStamina(p, c.nowMs);
  const std::string token = store_.IssueToken(p.id, c.nowMs);
  store_.Save(p);
  Reply reply = Ok({{"hasUpdate", false},
                    {"appInfo",
                     {{"reviveNum", 0},
                      {"starsNum", economy_.chestStars},
                      {"currentNum", 0},
                      {"propPrice", 0},
                      {"physicalStrengthInfo", StaminaInfo(p, c.nowMs)}}},
                    {"userInfo",
                     {{"token", token},
                      {"uid", p.Uid()},
                      {"status", p.status},
                      {"starsNum", p.stars},
                      {"userName", p.userName.empty() ? "Player " + p.Uid() : p.userName},
                      {"avatar", p.avatar.empty() ? c.baseUrl + "/static/avatar.png" : p.avatar},
                      {"goldNum", p.gold},
                      {"diamondNum", p.diamonds},
                      {"ticketNum", p.tickets},
                      {"passLevel", p.passLevel},
                      {"isActivation", false},
                      {"isNoAd", p.noAds},
                      {"wid", ""},
                      {"did", ""},
                      {"prop", p.prop},
                      {"weapon", p.weapon}}}});
  // Runs before Serve commits, so a damaged switches file, which makes Switches throw, also leaves
  // a player created above unstored.
  ApplySwitches(Switches(), reply);
  return reply;
}

Reply Backend::Login(Context& c) {
  const std::string account = keys::Text(c.keys, "account");
  const int type = static_cast<int>(keys::Int(c.keys, "accountType"));
  const std::string device = DeviceKey(c.keys);
  const std::string idToken = keys::OptionalText(c.keys, "idToken");
  const bool proven = (type == kGoogle && CheckTestIdToken(idToken, account, applicationId_)) ||
                      (type == kApple && IsTestAppleAccount(account));
  if (!proven) return Refuse(kRefused, "This sign-in could not be confirmed.");

  const auto devicePlayer = store_.FindDevice(device);
  const auto accountPlayer = store_.FindByAccount(account);
  // c.player is null in this case, so both outcomes must return before it is dereferenced below.
  if (c.playerDeleted) {
    // A retry whose first try already moved this device onto the account.
    if (devicePlayer && accountPlayer && *devicePlayer == *accountPlayer) return Ok(json::object());
    return Refuse(kSessionEnded, "Your session has ended. Please restart the game.");
  }
  Player& p = *c.player;
  if (!devicePlayer || *devicePlayer != p.id) return Refuse(kRefused, "This device is not signed in.");
  // Signing in again with the account already bound succeeds and changes nothing: name, mail and
  // avatar keep their stored values.
  if (accountPlayer && *accountPlayer == p.id) return Ok(json::object());

  if (accountPlayer) {
    // A known account brings its progress to this device. A guest left behind could never be
    // reached again, so it goes.
    store_.PointDevice(device, *accountPlayer);
    // Say the device pointed at guest 7 and the account at player 3. The device now points at 3
    // and guest 7 is deleted; save is cleared because Serve would otherwise save 7 after its
    // deletion. A retry with the same token arrives with playerDeleted set and is answered above.
    // A player with an account stays, since that account can still find it.
    if (p.account.empty()) {
      store_.Delete(p.id);
      c.save = false;
    }
    return Ok(json::object());
  }
  // Points at the player that takes the account: the caller, or a fresh one if the caller is
  // already bound. Serve saves only the caller, so a fresh player needs the Save at the end.
  Player* bound = &p;
  Player fresh;
  if (!p.account.empty()) {
    // This player belongs to another account already: the new account starts afresh.
    fresh = store_.Create(NewPlayer(), c.nowMs);
    store_.PointDevice(device, fresh.id);
    bound = &fresh;
  }
  bound->account = account;
  bound->accountType = type;
  bound->status = 1;
  // Keys left out overwrite these fields with empty text; AuthDevice then shows "Player" with the
  // uid, and the default avatar.
  bound->userName = keys::OptionalText(c.keys, "name");
  bound->mail = keys::OptionalText(c.keys, "mail");
  bound->avatar = keys::OptionalText(c.keys, "avatar");
  if (bound == &fresh) store_.Save(fresh);
  return Ok(json::object());
}

Reply Backend::Cancellation(Context& c) {
  // A retry after a lost reply finds the player gone already.
  if (c.playerDeleted) return Ok(json::object());
  const auto devicePlayer = store_.FindDevice(DeviceKey(c.keys));
  if (!devicePlayer || *devicePlayer != c.player->id)
    return Refuse(kRefused, "This device is not signed in.");
  store_.Delete(c.player->id);
  c.save = false;
  return Ok(json::object());
}

Reply Backend::InviteCallback(Context& c) {
  std::string referral = keys::OptionalText(c.keys, "callbackData");
  // The first referral that is not empty wins, cut to 2048 bytes; later calls leave it alone, and
  // an empty one leaves the place open. Serve saves the change.
  if (c.player->referral.empty()) c.player->referral = referral.substr(0, kLongestReferral);
  return Ok(json::object());
}

Reply Backend::WebGift(Context&) {
  return Ok({{"webGift", nullptr}});
}

Reply Backend::ActivationInfo(Context& c) {
  return Ok({{"requireBigTurntable", economy_.spinsPerDay},
             {"requireLogin", false},
             {"currentBigTurntable", c.player->totalSpins},
             {"currentIsLogin", c.player->status == 1}});
}

Reply Backend::GameData(Context& c) {
  const Player& p = *c.player;
  return Ok({{"gameData", {{"passLevel", p.passLevel}, {"stars", p.stars}, {"openNum", p.openNum}}}});
}

// Serve has turned the day before this runs, so both daily counts belong to today even on the
// first request of a day.
Reply Backend::GameStats(Context& c) {
  const Player& p = *c.player;
  return Ok({{"totalClears", p.totalClears},
             {"clearsToday", p.clearsToday},
             {"totalSpins", p.totalSpins},
             {"spinsToday", p.spinsToday}});
}

}  // namespace devserver
