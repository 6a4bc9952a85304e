#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Placement of an object relative to its parent. Objects under a canvas are laid out by their rectangle:
// anchors inside the parent's rectangle, a pivot, and a size; the rest use the plain position. Rotation is
// about the axis that faces the viewer, in degrees; 2D needs no other.
struct Transform {
  glm::vec3 localPosition{0.0f};
  float localAngle = 0.0f;
  glm::vec3 localScale{1.0f};

  // Rectangle layout, used under a canvas (units are canvas pixels of the 1080 x 1920 reference screen).
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  // Offsets of the rectangle's corners from its anchors, as a layout editor shows them.
  glm::vec2 OffsetMin() const { return glm::vec2(localPosition) - sizeDelta * pivot; }
  glm::vec2 OffsetMax() const { return glm::vec2(localPosition) + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    glm::vec2 position = offsetMin + sizeDelta * pivot;
    localPosition = {position, localPosition.z};
  }
  // Size of the rectangle inside a parent rectangle of the given size.
  glm::vec2 SizeIn(glm::vec2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }
};

// A 2D affine map with its matrix, as the renderer and hit-testing use it.
using Affine = glm::mat3;

}  // namespace engine
