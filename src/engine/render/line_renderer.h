#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/alpha.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/render/world_renderer.h"

namespace engine {

// A polyline of even width with round joins and round ends (the piece's trail, the hint path). Points are
// in world space, or in the object's space when useWorldSpace is off.
class LineRenderer : public Component, public WorldRenderer, public AlphaTarget {
 public:
  void Configure(Fields& fields) override;
  void DrawWorld(DrawContext& context) override;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Grows with copies of the last point, or shrinks from the end.
  void SetPositionCount(int count);
  void SetPosition(int index, glm::vec3 point);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }
  const std::vector<glm::vec3>& positions() const { return points_; }

  float alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  float width = 0.1f;
  Color color;
  bool useWorldSpace = true;

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace engine
