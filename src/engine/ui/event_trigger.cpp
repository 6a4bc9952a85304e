/*
 * Stores callbacks by event type and calls the matching ones in the order they were added.
 */
#include "engine/ui/event_trigger.h"

#include "engine/templates.h"

namespace engine {

QB_COMPONENT(EventTrigger);

void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
  entries_.push_back({type, std::move(callback)});
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& data) {
  // Iterates over a copy, so a callback may add or remove listeners.
  auto entries = entries_;
  for (auto& entry : entries)
    if (entry.type == type) entry.callback(data);
}

}  // namespace engine
