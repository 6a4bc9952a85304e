/*
 * Adapts the pointer handler interfaces to a list of callbacks: each On method hands its event to
 * Fire under the matching type, and Fire calls the entries stored for it. Because the class
 * implements all these interfaces, the event system's upward search for a handler stops at its
 * object even for event types without a listener, and objects further up do not get those events.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Scroll };

// Calls listeners added from code for the pointer events that reach its object.
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragHandler,
                     public ScrollHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;
  void AddListener(EventTriggerType type, Callback callback);
  // Called from inside a callback, this takes effect with the next event, since Fire is already
  // running over its copy.
  void RemoveAll() { entries_.clear(); }

  void OnPointerDown(PointerEventData& data) override { Fire(EventTriggerType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) override { Fire(EventTriggerType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override { Fire(EventTriggerType::PointerClick, data); }
  void OnBeginDrag(PointerEventData& data) override { Fire(EventTriggerType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Fire(EventTriggerType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Fire(EventTriggerType::EndDrag, data); }
  void OnScroll(PointerEventData& data) override { Fire(EventTriggerType::Scroll, data); }

 private:
  void Fire(EventTriggerType type, PointerEventData& data);
  struct Entry {
    EventTriggerType type;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
