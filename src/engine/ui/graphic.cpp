/*
 * Reads the colour and raycast settings shared by graphics, for derived classes to call while
 * configuring.
 */
#include "engine/ui/graphic.h"

#include "engine/fields.h"

namespace engine {

void Graphic::ConfigureGraphic(Fields& fields) {
  fields.Get("color", color_);
  fields.Get("raycastTarget", raycastTarget_);
}

}  // namespace engine
