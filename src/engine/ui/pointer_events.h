#pragma once

#include <glm/vec2.hpp>

#include "engine/handle.h"
#include "engine/object.h"

namespace engine {

// What a UI handler learns of the pointer, in canvas units.
struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};        // since the last event of this press
  float scrollDelta = 0.0f;     // wheel notches
  Handle<Object> pressRaycast;  // the object hit by the press
  Handle<Object> pointerPress;  // the object whose handler took the press
  Handle<Object> pointerDrag;   // the object that takes the drag, if any
  bool dragging = false;
  bool eligibleForClick = false;
};

// Interfaces a component implements to take pointer events. The event system gives each event to the
// nearest object, from the one hit upwards, that has a handler for it.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// A drag begins once the pointer has moved a few units from the press; the press then no longer clicks
// unless the drag handler is the press handler itself.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
  virtual void OnDrag(PointerEventData& data) = 0;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
