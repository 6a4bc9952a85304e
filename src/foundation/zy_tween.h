#pragma once

#include <functional>

#include "engine/component.h"

// The one pop-in and pop-out animation of every panel and popup: scale with an overshoot in, a quick
// shrink out, the group alpha following 0.1 s behind. Both end, and call back, 0.5 s after the call.
namespace ZyTween {
void ShowView(engine::Object* go, std::function<void()> cb = {});
// The same pop-in on a list row (a skin row of the shop), without a callback.
void ShowView(engine::Component* item);
void HideView(engine::Object* go, std::function<void()> CB = {});
// The time both take, for callers that wait on them.
inline constexpr float kDuration = 0.5f;
}  // namespace ZyTween

// An endless pulse for decorative objects.
class ZoomAnim : public engine::Component {
 public:
  void Start() override;
};
