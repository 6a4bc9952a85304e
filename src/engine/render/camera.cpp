/*
 * Picks the camera in use and converts between world and canvas coordinates, both ways through one
 * matrix rebuilt on each call from the object's position and orthographicSize.
 */
#include "engine/render/camera.h"

#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"

namespace engine {

QB_COMPONENT(Camera);

void Camera::Configure(Fields& fields) {
  fields.Get("orthographicSize", orthographicSize);
  fields.Get("backgroundColor", backgroundColor);
}

Camera* Camera::main() {
  auto* engine = Engine::TryGet();
  if (!engine) return nullptr;
  Camera *tagged = nullptr, *named = nullptr, *first = nullptr;
  engine->scenes().Walk([&](Object& o) {
    // A tagged camera ends the search; a named or first one does not, since a tagged one may still
    // follow.
    if (tagged || o.destroyed()) return;
    auto* camera = o.GetComponent<Camera>();
    if (!camera || !camera->enabled()) return;
    if (o.tag() == "MainCamera") tagged = camera;
    if (!named && o.BaseName() == "Main Camera") named = camera;
    if (!first) first = camera;
  });
  return tagged ? tagged : named ? named : first;
}

Affine Camera::CanvasFromWorld(glm::vec2 centre, float size) {
  // Size 5 spreads half the canvas height over 5 world units; zero or less counts as 1, avoiding a
  // division by zero.
  float s = (kCanvasSize.y * 0.5f) / (size > 0.0f ? size : 1.0f);
  // Given column by column; the last column moves `centre` to canvas (0, 0).
  return Affine(s, 0, 0, 0, s, 0, -centre.x * s, -centre.y * s, 1);
}

Affine Camera::CanvasFromWorld() const {
  return CanvasFromWorld(node().WorldPosition(), orthographicSize);
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 canvasPos) const {
  glm::vec3 w = glm::inverse(CanvasFromWorld()) * glm::vec3(canvasPos, 1.0f);
  return {w.x, w.y};
}

glm::vec2 Camera::WorldToScreen(glm::vec2 worldPos) const {
  glm::vec3 c = CanvasFromWorld() * glm::vec3(worldPos, 1.0f);
  return {c.x, c.y};
}

}  // namespace engine
