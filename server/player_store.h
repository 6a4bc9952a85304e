#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

namespace devserver {

// One player's saved state. Kept as one JSON document per player, so a new field needs no migration.
struct Player {
  std::int64_t id = 0;
  std::string account;  // bound sign-in account, empty for a guest
  int accountType = 0;
  int status = 0;  // 0 guest, 1 bound
  std::string userName, avatar, mail;

  std::int64_t gold = 0, diamonds = 0, tickets = 0;
  int undo = 0, hint = 0, shuffle = 0;
  bool noAds = false;
  std::vector<int> skins;

  int passLevel = 1;
  int stars = 0, openNum = 0;
  int stamina = 0;
  std::int64_t staminaAnchorMs = 0;  // when the point now being recovered started

  int entranceLevel = 0;  // level paid for and not yet cleared
  std::int64_t entranceMs = 0;
  int lastClearLevel = 0, lastClearGold = 0, lastClearDiamonds = 0, aSign = 0;
  bool doubled = false;

  std::int64_t day = 0;  // the day the daily counters below belong to
  int spinsToday = 0, clearsToday = 0;
  std::map<std::string, int> advertsToday;  // adverts watched per advert-paid good
  std::vector<int> dailyClaims, achievementClaims;

  int signDays = 0;  // calendar days claimed
  std::int64_t signDay = -1;

  int totalSpins = 0, totalClears = 0;
  std::string referral;

  int weapon = 0, prop = 0;     // chosen by goods
  std::int64_t boxReadyMs = 0;  // when the timed box opens again
  int paintsToday = 0;
  std::int64_t revivedEntryMs = 0;  // the level entry the last revive was bought for

  std::string Uid() const { return std::to_string(100000 + id); }
};

// What a token stands for.
struct TokenOwner {
  std::int64_t playerId = 0;  // 0: the player was deleted
};

// The file stayed held by another server (another copy of the game on the data folder) for the whole wait.
struct StoreBusy : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Players, their devices and tokens, and the receipts already counted, in one SQLite file.
// Device identities and tokens are kept as SHA-256 digests only. Callers hold one transaction per request.
class PlayerStore {
 public:
  // Waits up to `wait` for another server on the same file at the start and in each `Write`.
  PlayerStore(const std::filesystem::path& file, std::chrono::milliseconds wait);

  SQLite::Database& Db() { return db_; }

  // Runs `work(transaction)` in a transaction that holds the write lock from its start, so no read in it
  // can meet another server's write. `work` commits when its changes stand; otherwise they are rolled
  // back. While another server holds the file this waits; a BUSY that comes anyway rolls back and runs
  // `work` again from the start. Throws StoreBusy once the wait is over.
  template <class Work>
  auto Write(Work&& work) {
    return Retry([&] {
      SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
      return work(transaction);
    });
  }

  Player Create(const Player& fresh, std::int64_t nowMs);
  std::optional<Player> Load(std::int64_t id);
  void Save(const Player& player);
  void Delete(std::int64_t id);
  std::optional<std::int64_t> FindByAccount(const std::string& account);

  std::optional<std::int64_t> FindDevice(const std::string& device);
  void PointDevice(const std::string& device, std::int64_t playerId);

  // A new random token for the player; older ones beyond a few are dropped.
  std::string IssueToken(std::int64_t playerId, std::int64_t nowMs);
  std::optional<TokenOwner> FindToken(const std::string& token);

  // The reply given to the player's paying request `requestId` on `path`, if it came before.
  std::optional<std::string> FindReply(std::int64_t playerId, std::string_view path,
                                       const std::string& requestId);
  // Keeps the reply to a paying request, and lets go of the player's replies kept before `forgetBeforeMs`.
  void KeepReply(std::int64_t playerId, std::string_view path, const std::string& requestId,
                 const std::string& reply, std::int64_t nowMs, std::int64_t forgetBeforeMs);

  // The player a receipt was counted for, if it was.
  std::optional<std::int64_t> ReceiptOwner(const std::string& orderId);
  void AddReceipt(const std::string& orderId, const std::string& productId, std::int64_t playerId,
                  std::int64_t nowMs);

 private:
  using Clock = std::chrono::steady_clock;

  // Runs `attempt` until it ends without a BUSY from the file, or until the wait is over.
  template <class Attempt>
  auto Retry(Attempt&& attempt) {
    const Clock::time_point deadline = Clock::now() + wait_;
    for (;;) {
      try {
        // SQLite's own busy wait covers what is left of ours.
        WaitUntil(deadline);
        return attempt();
      } catch (const SQLite::Exception& error) {
        if (!IsBusy(error)) throw;
        Pause(deadline, error);
      }
    }
  }
  static bool IsBusy(const SQLite::Exception& error);
  void WaitUntil(Clock::time_point deadline);
  // A short pause before the next attempt; throws StoreBusy when the wait is over.
  void Pause(Clock::time_point deadline, const SQLite::Exception& error) const;

  SQLite::Database db_;
  std::filesystem::path file_;
  std::chrono::milliseconds wait_;
};

}  // namespace devserver
