#pragma once

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// A scroll view: `content` moves inside `viewport` (its own object unless set; give the viewport a RectMask
// to clip) when dragged or turned with the wheel, and is held so that it always covers the viewport (a
// content shorter than the viewport stays at its top). A drag carries on a little after release. A press
// that turns into a drag here is no click for a button inside.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  void Configure(Fields& fields) override;
  void Update() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  Handle<Object> content;
  Handle<Object> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of the speed kept after a second
  float scrollSensitivity = 80.0f;  // canvas units per wheel notch

  // 1 shows the top of the content, 0 its bottom (and 0 left, 1 right across).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }

 private:
  Object* View() const;
  // Moves the content by `delta` (viewport units) and holds it inside its bounds.
  void MoveBy(glm::vec2 delta);
  // How far the content may still move: the content and viewport rectangles in viewport space.
  bool Bounds(glm::vec2& contentMin, glm::vec2& contentMax, glm::vec2& viewMin, glm::vec2& viewMax) const;
  glm::vec2 ToViewport(glm::vec2 canvasDelta) const;

  bool dragging_ = false;
  glm::vec2 lastPointer_{0.0f};
  glm::vec2 velocity_{0.0f};
};

}  // namespace engine
