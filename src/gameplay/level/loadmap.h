#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "gameplay/level/level.h"

// A level file that cannot be played; the message names the file and the reason.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads level files ("levels/<Mode>/<n>") into Level records. A file that is not JSON or lacks a required
// key is refused with a LevelError, and so is a board that cannot be played: a size below 1 or beyond
// kMaxSide, a cell outside the grid, a wall that is not the side of a cell, or a trap off the board.
// Each reader below takes one key of the file last read; a coordinate that is missing or unreadable
// reads as 0.
class Loadmap : public engine::Component {
 public:
  static constexpr int kMaxSide = 64;

  Loadmap();
  ~Loadmap() override;

  static Loadmap* Instance() { return instance_.get(); }
  void Awake() override { instance_ = this; }

  // What the player is told when a level file cannot be read.
  static constexpr const char* kUnplayableText = "This level could not be opened. Please try another one.";

  LevelPtr GetLevel(Mode mode, int lv);
  // GetLevel on the scene's reader for a caller that goes on without the level: a failure is logged with
  // the file's name and the reason, which also goes to `error`, and gives nothing.
  static LevelPtr TryGetLevel(Mode mode, int lv, std::string* error = nullptr);
  // Reads and checks a level file without keeping it, so that a level can be refused before the player
  // pays for it.
  static Level Read(Mode mode, int lv);
  // Parses level text; `path` only names the file in errors.
  static Level Parse(const std::string& text, const std::string& path);
  static std::string PathOf(Mode mode, int lv) {
    return "levels/" + ModeName(mode) + "/" + std::to_string(lv);
  }

  int GetRow() const;
  int GetColumn() const;
  glm::vec2 GetStartPos() const;
  glm::vec2 GetTargetPos() const;
  std::vector<glm::vec2> GetHintPoints() const;
  std::vector<Wall> GetWall() const;
  std::vector<glm::vec2> GetIces() const;
  std::vector<glm::vec2> GetEnemies() const;
  std::vector<Trap> GetTrap() const;

  const std::string& levelPath() const { return levelPath_; }
  const std::string& mapData() const { return mapData_; }
  const nlohmann::json& itemData() const { return *itemData_; }

 private:
  // Keeps the file's path, text and tree, and reads the keys in the file's order.
  Level ReadLevel(const std::string& path, std::string text);
  [[noreturn]] void Fail(const std::string& reason) const;
  int Size(const char* key) const;
  const nlohmann::json& Array(const char* key) const;
  std::vector<glm::vec2> Points(const char* key, bool real) const;
  float TrapNumber(const nlohmann::json& trap, const char* key, size_t index) const;
  void Check(const Level& level) const;

  static inline engine::Handle<Loadmap> instance_;
  std::string levelPath_;
  std::string mapData_;
  std::unique_ptr<nlohmann::json> itemData_;
};
