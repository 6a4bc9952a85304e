#pragma once

namespace engine {

struct EngineOptions;

// Draws the world through the camera, then the canvases, into the window or an offscreen target.
class Renderer {
 public:
  explicit Renderer(const EngineOptions& options);
  ~Renderer();
  void Draw();
};

}  // namespace engine
