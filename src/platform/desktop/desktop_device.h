#pragma once

#include "platform/device.h"
#include "platform/settings.h"

namespace platform::desktop {

// The device facts of this machine: platform, language, identifier and name come from the settings,
// the language from the environment when the settings leave it empty.
class DesktopDevice : public Device {
 public:
  DesktopDevice(const Settings& settings, Files* files);

  DevicePlatform platform() const override { return platform_; }
  SystemLanguage systemLanguage() const override { return language_; }
  std::string applicationId() const override { return applicationId_; }
  std::string productName() const override { return productName_; }
  const Activity* currentActivity() const override { return &activity_; }

 private:
  DevicePlatform platform_;
  SystemLanguage language_;
  std::string applicationId_;
  std::string productName_;
  Activity activity_;
};

// The locale the environment gives for messages: LC_ALL, then LC_MESSAGES, then LANG.
std::string EnvironmentLocale();

}  // namespace platform::desktop
