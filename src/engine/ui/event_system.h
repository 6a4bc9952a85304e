#pragma once

namespace engine {

// Sends pointer presses, drags and releases to the topmost UI object under the pointer.
class EventSystem {
 public:
  void Process();
};

}  // namespace engine
