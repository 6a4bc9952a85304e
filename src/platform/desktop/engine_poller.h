#pragma once

#include <functional>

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

}  // namespace platform::desktop
