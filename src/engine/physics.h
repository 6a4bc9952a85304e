#pragma once

namespace engine {

// Ray casts and trigger contacts over the colliders of the scene.
class Physics {
 public:
  // Finds trigger contacts that began or ended this frame and tells both sides.
  void Step();
};

}  // namespace engine
