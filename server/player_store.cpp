#include "player_store.h"

#include <algorithm>
#include <thread>

#include <SQLiteCpp/Statement.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "cipher.h"
#include "private_files.h"

namespace devserver {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Player, accountType, status, userName, avatar, mail, gold,
                                                diamonds, tickets, undo, hint, shuffle, noAds, skins,
                                                passLevel, stars, openNum, stamina, staminaAnchorMs,
                                                entranceLevel, entranceMs, lastClearLevel, lastClearGold,
                                                lastClearDiamonds, aSign, doubled, day, spinsToday,
                                                clearsToday, advertsToday, dailyClaims, achievementClaims,
                                                signDays, signDay, totalSpins, totalClears, referral, weapon,
                                                prop, boxReadyMs, paintsToday, revivedEntryMs)

namespace {

constexpr int kTokensKept = 8;

// Drops all but the player's `count` newest rows of `table`.
void KeepNewest(SQLite::Database& db, const std::string& table, std::int64_t playerId, int count) {
  SQLite::Statement prune(db, "DELETE FROM " + table +
                                  " WHERE player_id = ? AND rowid NOT IN (SELECT rowid FROM " + table +
                                  " WHERE player_id = ? ORDER BY created_ms DESC, rowid DESC LIMIT ?)");
  prune.bind(1, static_cast<int64_t>(playerId));
  prune.bind(2, static_cast<int64_t>(playerId));
  prune.bind(3, count);
  prune.exec();
}

std::string Digest(const std::string& secret) {
  return cipher::Sha256Hex(secret);
}

// The database's path, once it and the logs that SQLite keeps beside it are its owner's alone. SQLite
// gives the logs the database's own permissions when it makes them.
std::string PrivateDatabase(const std::filesystem::path& file) {
  MakePrivate(file, true);
  for (const char* log : {"-wal", "-shm"}) MakePrivate(file.string() + log, false);
  return file.string();
}

bool IsDamage(const SQLite::Exception& error) {
  const int code = error.getErrorCode() & 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// The players are never given up without the owner's say: the game stops and says what to do.
DamagedFile DamagedDatabase(const std::filesystem::path& file, const std::string& why) {
  return DamagedFile("the player database " + file.string() + " is damaged (" + why +
                     "); nothing was changed in it. Put back a copy of it, or move it aside to start again "
                     "with no players");
}

}  // namespace

PlayerStore::PlayerStore(const std::filesystem::path& file, std::chrono::milliseconds wait)
    : db_(PrivateDatabase(file), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE), file_(file), wait_(wait) {
  try {
    // Servers that start together on one file (two copies of the game on one data folder) take turns here.
    // The switch to the write-ahead log cannot run inside a transaction and needs the file to itself for a
    // moment, which SQLite does not wait for: it is tried again within the wait.
    Retry([&] {
      SQLite::Statement mode(db_, "PRAGMA journal_mode=WAL");
      if (!mode.executeStep() || mode.getColumn(0).getString() != "wal")
        throw std::runtime_error(file_.string() + " cannot keep a write-ahead log");
    });
    SQLite::Statement check(db_, "PRAGMA quick_check(1)");
    const std::string verdict = check.executeStep() ? check.getColumn(0).getString() : "no verdict";
    if (verdict != "ok") throw DamagedDatabase(file_, verdict);
  } catch (const SQLite::Exception& error) {
    if (IsDamage(error)) throw DamagedDatabase(file_, error.getErrorStr());
    throw;
  }
  db_.exec("PRAGMA synchronous=NORMAL");
  db_.exec("PRAGMA foreign_keys=ON");
  // The tables are looked for and made under the write lock: a look outside it could find them missing
  // and then fail to make them once another server had.
  Write([&](SQLite::Transaction& transaction) {
    db_.exec(
        "CREATE TABLE IF NOT EXISTS players ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT UNIQUE, state TEXT NOT NULL, created_ms INTEGER "
        "NOT NULL);"
        "CREATE TABLE IF NOT EXISTS devices (device_hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL"
        " REFERENCES players(id) ON DELETE CASCADE);"
        "CREATE TABLE IF NOT EXISTS tokens (token_hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL,"
        " created_ms INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS tokens_by_player ON tokens(player_id, created_ms);"
        "CREATE TABLE IF NOT EXISTS receipts (order_id TEXT PRIMARY KEY, product_id TEXT NOT NULL,"
        " player_id INTEGER NOT NULL, created_ms INTEGER NOT NULL);");
    db_.exec(
        "CREATE TABLE IF NOT EXISTS replies (player_id INTEGER NOT NULL, path TEXT NOT NULL,"
        " request_id TEXT NOT NULL, reply TEXT NOT NULL, created_ms INTEGER NOT NULL,"
        " PRIMARY KEY (player_id, path, request_id));");
    transaction.commit();
  });
}

bool PlayerStore::IsBusy(const SQLite::Exception& error) {
  const int code = error.getErrorCode() & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void PlayerStore::WaitUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  db_.setBusyTimeout(static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1)));
}

void PlayerStore::Pause(Clock::time_point deadline, const SQLite::Exception& error) const {
  if (Clock::now() >= deadline)
    throw StoreBusy(file_.filename().string() + " stayed busy: " + std::string(error.what()));
  std::this_thread::sleep_for(
      std::min<Clock::duration>(std::chrono::milliseconds(5), deadline - Clock::now()));
}

Player PlayerStore::Create(const Player& fresh, std::int64_t nowMs) {
  SQLite::Statement insert(db_, "INSERT INTO players (account, state, created_ms) VALUES (NULL, '{}', ?)");
  insert.bind(1, static_cast<int64_t>(nowMs));
  insert.exec();
  Player player = fresh;
  player.id = db_.getLastInsertRowid();
  Save(player);
  return player;
}

std::optional<Player> PlayerStore::Load(std::int64_t id) {
  SQLite::Statement query(db_, "SELECT account, state FROM players WHERE id = ?");
  query.bind(1, static_cast<int64_t>(id));
  if (!query.executeStep()) return std::nullopt;
  Player player = nlohmann::json::parse(query.getColumn(1).getString()).get<Player>();
  player.id = id;
  player.account = query.getColumn(0).isNull() ? "" : query.getColumn(0).getString();
  return player;
}

void PlayerStore::Save(const Player& player) {
  SQLite::Statement update(db_, "UPDATE players SET account = ?, state = ? WHERE id = ?");
  if (player.account.empty()) {
    update.bind(1);
  } else {
    update.bind(1, player.account);
  }
  update.bind(2, nlohmann::json(player).dump());
  update.bind(3, static_cast<int64_t>(player.id));
  update.exec();
}

void PlayerStore::Delete(std::int64_t id) {
  // Its tokens stay as marks, so that a repeated deletion after a lost reply is still answered.
  SQLite::Statement tokens(db_, "UPDATE tokens SET player_id = 0 WHERE player_id = ?");
  tokens.bind(1, static_cast<int64_t>(id));
  tokens.exec();
  SQLite::Statement replies(db_, "DELETE FROM replies WHERE player_id = ?");
  replies.bind(1, static_cast<int64_t>(id));
  replies.exec();
  SQLite::Statement remove(db_, "DELETE FROM players WHERE id = ?");
  remove.bind(1, static_cast<int64_t>(id));
  remove.exec();
}

std::optional<std::int64_t> PlayerStore::FindByAccount(const std::string& account) {
  SQLite::Statement query(db_, "SELECT id FROM players WHERE account = ?");
  query.bind(1, account);
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getInt64();
}

std::optional<std::int64_t> PlayerStore::FindDevice(const std::string& device) {
  SQLite::Statement query(db_, "SELECT player_id FROM devices WHERE device_hash = ?");
  query.bind(1, Digest(device));
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getInt64();
}

void PlayerStore::PointDevice(const std::string& device, std::int64_t playerId) {
  SQLite::Statement upsert(db_,
                           "INSERT INTO devices (device_hash, player_id) VALUES (?, ?)"
                           " ON CONFLICT(device_hash) DO UPDATE SET player_id = excluded.player_id");
  upsert.bind(1, Digest(device));
  upsert.bind(2, static_cast<int64_t>(playerId));
  upsert.exec();
}

std::string PlayerStore::IssueToken(std::int64_t playerId, std::int64_t nowMs) {
  std::string token = cipher::RandomHex(48);
  SQLite::Statement insert(db_, "INSERT INTO tokens (token_hash, player_id, created_ms) VALUES (?, ?, ?)");
  insert.bind(1, Digest(token));
  insert.bind(2, static_cast<int64_t>(playerId));
  insert.bind(3, static_cast<int64_t>(nowMs));
  insert.exec();
  KeepNewest(db_, "tokens", playerId, kTokensKept);
  return token;
}

std::optional<TokenOwner> PlayerStore::FindToken(const std::string& token) {
  if (token.empty()) return std::nullopt;
  SQLite::Statement query(db_, "SELECT player_id FROM tokens WHERE token_hash = ?");
  query.bind(1, Digest(token));
  if (!query.executeStep()) return std::nullopt;
  return TokenOwner{query.getColumn(0).getInt64()};
}

std::optional<std::string> PlayerStore::FindReply(std::int64_t playerId, std::string_view path,
                                                  const std::string& requestId) {
  SQLite::Statement query(db_,
                          "SELECT reply FROM replies WHERE player_id = ? AND path = ? AND request_id = ?");
  query.bind(1, static_cast<int64_t>(playerId));
  query.bind(2, std::string(path));
  query.bind(3, requestId);
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getString();
}

void PlayerStore::KeepReply(std::int64_t playerId, std::string_view path, const std::string& requestId,
                            const std::string& reply, std::int64_t nowMs, std::int64_t forgetBeforeMs) {
  SQLite::Statement insert(
      db_, "INSERT INTO replies (player_id, path, request_id, reply, created_ms) VALUES (?, ?, ?, ?, ?)");
  insert.bind(1, static_cast<int64_t>(playerId));
  insert.bind(2, std::string(path));
  insert.bind(3, requestId);
  insert.bind(4, reply);
  insert.bind(5, static_cast<int64_t>(nowMs));
  insert.exec();
  SQLite::Statement forget(db_, "DELETE FROM replies WHERE player_id = ? AND created_ms < ?");
  forget.bind(1, static_cast<int64_t>(playerId));
  forget.bind(2, static_cast<int64_t>(forgetBeforeMs));
  forget.exec();
}

std::optional<std::int64_t> PlayerStore::ReceiptOwner(const std::string& orderId) {
  SQLite::Statement query(db_, "SELECT player_id FROM receipts WHERE order_id = ?");
  query.bind(1, orderId);
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getInt64();
}

void PlayerStore::AddReceipt(const std::string& orderId, const std::string& productId, std::int64_t playerId,
                             std::int64_t nowMs) {
  SQLite::Statement insert(
      db_, "INSERT INTO receipts (order_id, product_id, player_id, created_ms) VALUES (?, ?, ?, ?)");
  insert.bind(1, orderId);
  insert.bind(2, productId);
  insert.bind(3, static_cast<int64_t>(playerId));
  insert.bind(4, static_cast<int64_t>(nowMs));
  insert.exec();
}

}  // namespace devserver
