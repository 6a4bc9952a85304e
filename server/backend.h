#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy.h"
#include "envelope.h"
#include "player_store.h"

namespace devserver {

// Reply codes. Only 1 means success to the game; 2 answers a purchase that was counted before, 4
// a prop use the counts do not cover, and 7 a request that could not have the player file in time.
enum ReplyCode : int {
  kOk = 1,
  kAlreadyCounted = 2,
  kRefused = 3,
  kPropsShort = 4,
  kBadRequest = 5,
  kSessionEnded = 6,
  kServerBusy = 7,
};

// A reply envelope: {"code", "message", "data"}.
using Reply = nlohmann::json;
Reply Ok(nlohmann::json data);
Reply Refuse(int code, std::string message);

// A request whose keys do not fit the endpoint.
struct BadKeys : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How a request arrives. Most come in the full envelope; the play-log reports come sealed without the
// application sign, and the revive request carries only the token.
enum class Intake { Envelope, SealedWithoutSign, TokenOnly };

// The game's rules over the player store: one operation per endpoint, each run in one transaction.
// A paying request that comes again (the transport or the player retrying after a lost reply) is the
// same request, with the same "reqID" and "reqTag": it is answered with what it got the first time, kept
// with the payment in one transaction, and pays nothing more. Its reply is kept for twice the time
// within which a paying request's sign must fall, so a repeat is either answered from it or refused.
class Backend {
 public:
  // `databaseWait` is how long a request waits for another server on the same file.
  Backend(Economy economy, const std::filesystem::path& databaseFile, std::string applicationId,
          std::chrono::milliseconds databaseWait);

  static std::vector<std::string_view> Paths();
  static bool IsGet(std::string_view path);
  static Intake IntakeOf(std::string_view path);

  // How far a paying request's sign may lie from the server's clock, either way: a device clock that is
  // a little off still pays, and a request sealed longer ago than this is refused.
  static constexpr std::int64_t kSignWindowMs = std::int64_t{24} * 60 * 60 * 1000;
  // How long the reply to a paying request is kept: whatever came first, the sign or the reply, a repeat
  // within the window arrives before its reply is let go.
  static constexpr std::int64_t kReplyKeptMs = 2 * kSignWindowMs;

  // `sign` is what the request's sign tells and `requestId` what tells the request from any other (its
  // "reqID" with a digest of its "reqTag"), both empty when the request carried no keys.
  Reply Handle(std::string_view path, const std::string& token, const RequestSign& sign,
               const std::string& requestId, const nlohmann::json& keys, std::int64_t nowMs,
               const std::string& baseUrl);

  const Economy& Rules() const { return economy_; }

 private:
  struct Context {
    Player* player = nullptr;    // the caller; null unless the endpoint needs a player and it exists
    bool playerDeleted = false;  // the token belonged to a player who has since been deleted
    bool save = true;            // false once the handler has removed the caller
    std::int64_t nowMs = 0, today = 0;
    const std::string& baseUrl;
    const nlohmann::json& keys;
    const std::string& token;
  };
  using Operation = Reply (Backend::*)(Context&);
  // Who may call an endpoint: anyone, a player, or also the holder of a deleted player's token.
  enum class Access { Anyone, Player, PlayerOrDeleted };
  // Whether an endpoint pays or rewards, and so answers a repeat of a request with its first reply.
  enum class Effect { Reads, Pays };
  // How the game sends a request: every endpoint is a POST but the prop count read and the revive.
  enum class Method { Post, Get };
  struct Endpoint {
    std::string_view path;
    Operation run;
    Access access;
    Method method;
    Effect effect = Effect::Reads;
    Intake intake = Intake::Envelope;
  };
  static const Endpoint* Find(std::string_view path);
  // Runs one request in `transaction`, which it commits when the request's changes stand.
  Reply Serve(SQLite::Transaction& transaction, const Endpoint* endpoint, const std::string& token,
              const RequestSign& sign, const std::string& requestId, const nlohmann::json& keys,
              std::int64_t nowMs, const std::string& baseUrl);
  // The answer to a repeat: the endpoint's own result as `first` gave it (the prize, the goods, the
  // reward), with the player's totals and counts as they stand now.
  Reply AsNow(Reply first, const Endpoint& endpoint, const Context& c) const;
  static const Endpoint kEndpoints[];

  // Account endpoints.
  Reply AuthDevice(Context& c);
  Reply Login(Context& c);
  Reply Cancellation(Context& c);
  Reply InviteCallback(Context& c);
  Reply WebGift(Context& c);
  Reply ActivationInfo(Context& c);
  // Shop and purchase verification.
  Reply ShopList(Context& c);
  Reply BuyGoods(Context& c);
  Reply Verify(Context& c);
  Reply VerifyV2(Context& c);
  // Wheel, tasks, sign-in calendar and star chest.
  Reply WheelItems(Context& c);
  Reply WheelReward(Context& c);
  Reply TaskList(Context& c);
  Reply TaskReward(Context& c);
  Reply SignInInfo(Context& c);
  Reply SignIn(Context& c);
  Reply ChestCoolingTime(Context& c);
  Reply ChestReward(Context& c);
  // Levels, stamina, props and skins.
  Reply ClearLevel(Context& c);
  Reply DoubleReward(Context& c);
  Reply EnterLevel(Context& c);
  Reply StaminaRecovery(Context& c);
  Reply PropsCount(Context& c);
  Reply UseProps(Context& c);
  Reply RoleList(Context& c);
  Reply UnlockRole(Context& c);
  // Endpoints the game keeps without calling them.
  Reply GameData(Context& c);
  Reply GameStats(Context& c);
  Reply BoxReward(Context& c);
  Reply PaintReward(Context& c);
  Reply ChooseWeapon(Context& c);
  Reply WeaponList(Context& c);
  Reply Revive(Context& c);

  // Shared rules.
  Player NewPlayer() const;
  void TurnDay(Player& p, std::int64_t today) const;
  void RecoverStamina(Player& p, std::int64_t nowMs) const;
  void AddStamina(Player& p, int amount, std::int64_t nowMs) const;
  nlohmann::json StaminaInfo(const Player& p, std::int64_t nowMs) const;
  static nlohmann::json Assets(const Player& p, const char* ticketKey);
  static nlohmann::json Props(const Player& p, int first = 0);
  static int& PropCount(Player& p, int propId);
  // Rewards; balances stay within what the game's 32-bit fields can show.
  static void Earn(std::int64_t& balance, std::int64_t amount);
  static void EarnProp(Player& p, int propId, int amount);
  // Adds `amount` of what `kind` names; a prop names its id in `propId`, and stamina needs the clock.
  // Shop goods and wheel slots pay through it.
  void Credit(Player& p, GoodsKind kind, int amount, int propId, std::int64_t nowMs) const;
  // Gives what a shop good gives.
  void GrantGood(Player& p, const Good& good, std::int64_t nowMs) const;
  Reply CountReceipt(Context& c, const std::string& purchaseText, const std::string& signature,
                     const std::string& expectProduct, const std::string& expectOrder, bool secondForm);

  // The development switches of the data folder (see README.md); empty when there is no such file.
  nlohmann::json Switches() const;
  nlohmann::json SkinList(const Player& p) const;
  // Pays one wheel slot.
  void PaySlot(Player& p, const WheelItem& slot, std::int64_t nowMs) const;
  // A slot drawn by weight from `slots`.
  static const WheelItem& Draw(const std::vector<WheelItem>& slots, std::size_t count);

  Economy economy_;
  std::filesystem::path switchesFile_;
  PlayerStore store_;
  std::string applicationId_;
  std::mutex mutex_;
};

// Readers of request keys; each throws BadKeys when the key is missing or of the wrong kind.
namespace keys {
std::int64_t Int(const nlohmann::json& keys, const char* name);
std::string Text(const nlohmann::json& keys, const char* name);
// A text that may be missing or null, which reads as empty.
std::string OptionalText(const nlohmann::json& keys, const char* name);
}  // namespace keys

}  // namespace devserver
