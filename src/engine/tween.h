#pragma once

namespace engine {

// Runs every tween and animator once a frame (placeholder until the tween system lands).
class TweenManager {
 public:
  void Tick();
  void Clear();
};

}  // namespace engine
