#pragma once

#include <glm/vec2.hpp>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Component;

// Sends the frame's pointer events to the UI. A press goes to the topmost raycast target under the pointer
// (rotation, scale, masks and groups respected) and from there to the nearest handlers above it; a click
// is a release over the object that took the press, unless the press turned into a drag taken by another
// object (a scroll view). Positions are in canvas units.
class EventSystem {
 public:
  // Moves a press this far (canvas units) and it becomes a drag.
  static constexpr float kDragThreshold = 16.0f;

  void Process();

  // The topmost raycast target at a canvas point, or nullptr.
  Object* HitTest(glm::vec2 canvasPos) const;
  // The object that a press there would be handled by: the nearest one, from the hit upwards, with a click
  // or press handler; the hit itself when none has one; nullptr over no UI.
  Object* PressTarget(glm::vec2 canvasPos) const;
  // The pointer is over a raycast target now.
  bool PointerOverUi() const { return pointerOverUi_; }
  // The present press (or the last one, once released) began on the UI; the board then ignores it.
  bool PressTakenByUi() const { return pressTakenByUi_; }
  // A canvas point in the world, through the main camera (unchanged when there is none).
  static glm::vec2 CanvasToWorld(glm::vec2 canvasPos);

 private:
  void Press(glm::vec2 position);
  void Move(glm::vec2 position);
  void Release(glm::vec2 position);
  void Scroll(glm::vec2 position, float notches);

  PointerEventData data_;
  bool pressed_ = false;
  bool pointerOverUi_ = false;
  bool pressTakenByUi_ = false;
  Handle<Component> pressHandler_, clickHandler_, dragHandler_;
};

}  // namespace engine
