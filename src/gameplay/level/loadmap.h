#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/component.h"
#include "gameplay/level/level.h"

// A level file that cannot be played; the message names the file and the reason.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads level files ("levels/<Mode>/<n>") into Level records. A file that is not JSON, lacks a required
// key, or describes a board that cannot be played (a size below 1 or beyond kMaxSide, a cell outside the
// grid) is refused with a LevelError before anything uses it.
class Loadmap : public engine::Component {
 public:
  static constexpr int kMaxSide = 64;

  static Loadmap* Instance() { return instance_.get(); }
  void Awake() override { instance_ = this; }

  // What the player is told when a level file cannot be read.
  static constexpr const char* kUnplayableText = "This level could not be opened. Please try another one.";

  LevelPtr GetLevel(Mode mode, int lv);
  // Reads and checks a level file without keeping it, so that a level can be refused before the player
  // pays for it.
  static Level Read(Mode mode, int lv);
  // Parses level text; `path` only names the file in errors.
  static Level Parse(const std::string& text, const std::string& path);
  static std::string PathOf(Mode mode, int lv) {
    return "levels/" + ModeName(mode) + "/" + std::to_string(lv);
  }

  const std::string& levelPath() const { return levelPath_; }
  const std::string& mapData() const { return mapData_; }

 private:
  static inline engine::Handle<Loadmap> instance_;
  std::string levelPath_;
  std::string mapData_;
};
