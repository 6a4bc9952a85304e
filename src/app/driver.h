#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "app/game_app.h"

namespace engine {
class Object;
}

// Plays the game without a window, on simulated time, one text command at a time, answering each with
// one line of JSON. The journey tests drive the game through the same commands.
//
//   step SECONDS          run frames
//   wait NAME [SECONDS]   run frames until NAME is visible and has popped in (10 s at most)
//   tap NAME              wait likewise, then press and release at its centre through real hit-testing
//   swipe up|down|left|right   drag on the board, then run frames until the piece rests, dies or wins
//   tree                  every visible UI object: {"path", "text", "button"}
//   state                 "scene", "mode", "level", "cell", "paused", "won"
//   link URL              deliver a deep link
//   shot FILE             write the screen as a PNG
class Driver {
 public:
  explicit Driver(GameApp& app);

  // Runs one command line; the answer is {"ok": true, ...} or {"ok": false, "error": "..."}.
  nlohmann::ordered_json Execute(const std::string& line);
  // Reads commands until the input ends.
  void Serve(std::istream& in, std::ostream& out);

  // One frame of simulated time, after which the work it sent away from the frame loop (requests, file
  // reads) is waited for, so that simulated time does not outrun it.
  void Frame();
  void RunSeconds(double seconds);
  // The topmost visible object called `name` (or "Ancestor/name"), or nullptr.
  engine::Object* FindVisible(const std::string& name) const;
  bool WaitFor(const std::string& name, double seconds);

  // Answers of the level being played, given by the game layer when it starts.
  struct GameState {
    std::string mode;
    int level = 0;
    int cellX = 0, cellY = 0;
    bool paused = false;
    bool won = false;
    bool resting = true;  // the piece is not sliding
    bool present = false;
  };
  static inline std::function<GameState()> gameState;
  // Where a swipe on the board starts, in canvas units (the board's centre by default).
  static inline std::function<glm::vec2()> boardCentre;
  // Hands a deep link to the game.
  static inline std::function<void(const std::string&)> deliverLink;

 private:
  nlohmann::ordered_json Tap(const std::string& name);
  nlohmann::ordered_json Swipe(const std::string& direction);
  nlohmann::ordered_json Tree() const;
  nlohmann::ordered_json State() const;

  GameApp& app_;
};
