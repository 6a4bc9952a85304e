#pragma once

namespace engine {

// Pointer and key state for the frame, from the window or from injected events.
class Input {
 public:
  void Poll();
};

}  // namespace engine
