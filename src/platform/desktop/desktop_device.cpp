#include "platform/desktop/desktop_device.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace platform::desktop {
namespace {

constexpr const char* kStandInName = "device";

// The identity plug-in can only be missing, never slow: its one call answers at once on a phone too.
const bool kRegistered = RegisterStandIn(kStandInName, [](const nlohmann::ordered_json& entry) {
  StandInBehaviour behaviour = ReadStandInBehaviour(entry, kStandInName);
  // Refused here because the constructor tests for Fail alone, so a stall or a delay would
  // silently act as normal.
  if (behaviour.mode == StandInMode::Stall || behaviour.mode == StandInMode::Late)
    throw SettingsError("\"standIns.device.mode\" must be \"normal\" or \"fail\"");
});

}  // namespace

std::string EnvironmentLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable set to an empty text counts as unset: with LC_ALL="" and LANG="de_DE.UTF-8" the
    // second is returned.
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

DesktopDevice::DesktopDevice(const Settings& settings, Files* files)
    : platform_(settings.device.platform == "iPhone" ? DevicePlatform::IPhone : DevicePlatform::Android),
      language_(SystemLanguageFromLocale(
          settings.device.systemLanguage.empty() ? EnvironmentLocale() : settings.device.systemLanguage)),
      applicationId_(settings.applicationId),
      productName_(settings.productName) {
  (void)kRegistered;
  activity_.files = files;
  activity_.pluginMissing =
      ReadStandInBehaviour(settings.standIn(kStandInName), kStandInName).mode == StandInMode::Fail;
}

}  // namespace platform::desktop
