#pragma once

#include <functional>

#include "engine/off_loop.h"

namespace engine {
class Engine;
}

namespace platform::desktop {

// Keeps a piece of per-frame work registered with one engine for as long as it lives. A service must be
// destroyed before the engine it was attached to.
class EnginePoller {
 public:
  EnginePoller(engine::Engine* engine, std::function<void()> poll);
  ~EnginePoller();
  EnginePoller(const EnginePoller&) = delete;
  EnginePoller& operator=(const EnginePoller&) = delete;

 private:
  engine::Engine* engine_ = nullptr;
  int id_ = 0;
};

// Keeps a piece of work that moves on away from the frame loop known to one engine for as long as it
// lives, so that simulated time waits for it. The same rule on destruction as above.
class EngineOffLoopSource {
 public:
  EngineOffLoopSource(engine::Engine* engine, engine::OffLoop::Source source);
  ~EngineOffLoopSource();
  EngineOffLoopSource(const EngineOffLoopSource&) = delete;
  EngineOffLoopSource& operator=(const EngineOffLoopSource&) = delete;

 private:
  engine::Engine* engine_ = nullptr;
  int id_ = 0;
};

}  // namespace platform::desktop
