#pragma once

#include <string>

namespace engine {

// Anything that shows one picture at a time, so that frame animations can drive it.
class SpriteTarget {
 public:
  virtual ~SpriteTarget() = default;
  virtual void SetSprite(const std::string& path) = 0;
};

}  // namespace engine
