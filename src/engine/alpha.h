#pragma once

namespace engine {

// Anything whose opacity can be faded: groups, images, labels, sprites and lines. Fade tweens work on it
// without knowing which it is.
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
