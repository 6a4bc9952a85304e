#pragma once

#include <functional>

#include "engine/routine.h"

// Binds the device's game account to a Google or Apple account: the provider's sign-in, then the
// backend's binding, then start-up again from device authentication so that the whole player state comes
// from the bound account. Its waits run on the start-up root, as the panel that asked goes away.
class LoginController {
 public:
  using Callback = std::function<void()>;

  void LoginGoogle(const Callback& succ, const Callback& fail);
  void LoginApple(const Callback& succ, const Callback& fail);
  // Reloads the loading scene and runs start-up again.
  static engine::Routine LoginCallback();

  static constexpr float kBindDelaySeconds = 0.5f;
};
