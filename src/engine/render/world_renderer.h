#pragma once

namespace engine {

class DrawContext;

// Base of what draws in the world (sprites, lines, particles). World renderers draw in sortingOrder, then
// in the order of the scene tree.
class WorldRenderer {
 public:
  virtual ~WorldRenderer() = default;
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Draws; the context's matrix maps world space to canvas space.
  virtual void DrawWorld(DrawContext& context) = 0;

 protected:
  int sortingOrder_ = 0;
};

}  // namespace engine
