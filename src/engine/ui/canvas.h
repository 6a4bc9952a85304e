#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/alpha.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/render/camera.h"
#include "engine/transform.h"

namespace engine {

class DrawContext;

// Size of the reference screen in canvas units; a root canvas always covers it.
inline constexpr glm::vec2 kCanvasSize{1080.0f, 1920.0f};

enum class CanvasRenderMode {
  Overlay,  // above the world, in sortingOrder
  Camera,   // among the world's renderers by sortingOrder, once it has a camera (else as Overlay)
};

// A root of UI objects: everything below it is laid out by rectangle in canvas units. A root canvas covers
// the whole screen; a canvas inside another one draws with it, unless it overrides the sorting and so
// becomes a layer of its own (lists that open above everything).
class Canvas : public Component {
 public:
  void Configure(Fields& fields) override;
  void Awake() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  CanvasRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

  // No canvas above it.
  bool isRootCanvas() const;
  // Drawn as a layer of its own: a root canvas, or a nested one that overrides the sorting.
  bool drawsAlone() const { return overrideSorting_ || isRootCanvas(); }
  // Drawn among the world's renderers.
  bool drawsInWorld() const;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  CanvasRenderMode renderMode_ = CanvasRenderMode::Overlay;
  Handle<Camera> worldCamera_;
};

// Fades, and stops or passes input to, everything below it. Alphas multiply down the tree.
class CanvasGroup : public Component, public AlphaTarget {
 public:
  void Configure(Fields& fields) override;
  float alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }
  bool interactable = true;
  bool blocksRaycasts = true;

 private:
  float alpha_ = 1.0f;
};

// Clips its descendants to its rectangle, for drawing and for presses.
class RectMask : public Component {};

struct UiRect {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Geometry of UI objects, in canvas units (origin at the centre of the reference screen, y up).
namespace Ui {
// The object's rectangle in its own local space.
UiRect LocalRect(const Object& object);
// The object's placement inside its parent's rectangle.
Affine LocalMatrix(const Object& object);
// From the object's local space to its root canvas's space (world space for objects under no canvas).
Affine ToCanvas(const Object& object);
// The centre of the object's rectangle, in canvas space.
glm::vec2 CanvasCentre(const Object& object);
// Whether a canvas point lies inside the object's rectangle (rotation and scale respected).
bool Contains(const Object& object, glm::vec2 canvasPoint);
Canvas* RootCanvas(const Object& object);
// The canvases that draw as layers, in drawing order (bottom first): those drawn among the world first.
std::vector<Canvas*> Layers(bool inWorld);
// Product of the group alphas from the object up to the top.
float GroupAlpha(const Object& object);
// False when a group above the object (or on it) is not interactable.
bool GroupsAllowInteraction(const Object& object);
// Draws one canvas layer and everything below it that is not a layer of its own.
void DrawLayer(Canvas& canvas, DrawContext& context);
}  // namespace Ui

}  // namespace engine
