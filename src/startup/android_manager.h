#pragma once

#include <memory>
#include <string>

namespace platform {
class AuthDeviceTools;
class Device;
class UrlOpener;
struct Intent;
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

  // The device-identity plug-in object, made on first use and kept for the process.
  static platform::AuthDeviceTools& DeviceJavaObj();

 private:
  // Starts `intent` from the current activity.
  void StartActivity(const platform::Intent& intent);

  static std::unique_ptr<platform::AuthDeviceTools> deviceJavaObj;
  const platform::Device* device_;
  platform::UrlOpener* urlOpener_;
};

// The iOS counterpart of the device bridge; iOS needs nothing of it.
class iOSDevice {};
