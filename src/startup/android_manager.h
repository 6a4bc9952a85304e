#pragma once

#include <string>

namespace platform {
class Device;
class UrlOpener;
}  // namespace platform

// The bridge to the phone's native side: the device identity that names the player to the backend, and
// the application's store page.
class AndroidManager {
 public:
  AndroidManager(const platform::Device* device, platform::UrlOpener* urlOpener);
  void Init() {}
  // The device identity; the empty text when the native side fails.
  std::string GetDevice();
  void JumpAndroidMarketShop(const std::string& appPackage, const std::string& marketPackage);

 private:
  const platform::Device* device_;
  platform::UrlOpener* urlOpener_;
};

// The iOS counterpart of the device bridge; iOS needs nothing of it.
class iOSDevice {};
