#pragma once

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/transform.h"

namespace engine {

// An orthographic view of the world, centred on its object. orthographicSize is half the height of the
// view in world units; the view has the screen's 9:16 shape.
class Camera : public Component {
 public:
  void Configure(Fields& fields) override;

  float orthographicSize = 5.0f;
  Color backgroundColor = Color::Rgb(0x0b1030);

  // The enabled camera tagged "MainCamera", else the one named "Main Camera", else the first one found.
  static Camera* main();

  // Canvas units (the pointer) to world units and back.
  glm::vec2 ScreenToWorld(glm::vec2 canvasPos) const;
  glm::vec2 WorldToScreen(glm::vec2 worldPos) const;
  // The map from world space to canvas space.
  Affine CanvasFromWorld() const;
  // The same for a view at the origin of the given size (drawing without a camera).
  static Affine CanvasFromWorld(glm::vec2 centre, float orthographicSize);
};

}  // namespace engine
