#pragma once

#include "engine/alpha.h"
#include "engine/color.h"
#include "engine/component.h"

namespace engine {

class DrawContext;
class Fields;

// Base of the UI parts that draw in their object's rectangle (images, labels). A graphic that is a
// raycast target takes presses inside its rectangle.
class Graphic : public Component, public AlphaTarget {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float alpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // Draws in the object's local rectangle; the context carries the placement, opacity and tint.
  virtual void Draw(DrawContext& context) = 0;

 protected:
  // Reads the fields every graphic has: color, raycastTarget.
  void ConfigureGraphic(Fields& fields);

  Color color_;
  bool raycastTarget_ = true;
};

}  // namespace engine
