#include "startup/android_manager.h"

#include <exception>
#include <optional>

#include "foundation/log_manager.h"
#include "platform/device.h"
#include "platform/url_opener.h"

namespace {

// A native failure as the log reports it: its own text (the innermost cause) and its trace, that text
// followed by each call it passed through, innermost first, as a stack trace reads.
struct FailureReport {
  std::string message, trace;
};
FailureReport Report(const std::exception& error) {
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& cause) {
    FailureReport report = Report(cause);
    report.trace += std::string("\n\tat ") + error.what();
    return report;
  } catch (...) {
  }
  return {error.what(), error.what()};
}

}  // namespace

std::unique_ptr<platform::AuthDeviceTools> AndroidManager::deviceJavaObj;

platform::AuthDeviceTools& AndroidManager::DeviceJavaObj() {
  if (!deviceJavaObj) deviceJavaObj = std::make_unique<platform::AuthDeviceTools>();
  return *deviceJavaObj;
}

AndroidManager::AndroidManager(const platform::Device* device, platform::UrlOpener* urlOpener)
    : device_(device), urlOpener_(urlOpener) {}

std::string AndroidManager::GetDevice() {
  try {
    const platform::Activity* activity = device_ ? device_->currentActivity() : nullptr;
    std::string identity = DeviceJavaObj().setupAdParams(activity);
    // The identity is the player's credential: the line says that it was read, never what it is.
    LogManager::Log_Detail("设备信息 AutoDeviceId:");
    return identity;
  } catch (const std::exception& error) {
    const FailureReport report = Report(error);
    LogManager::Log("AutoDevice失败:" + report.message);
    LogManager::Log("AutoDevice失败:" + report.trace);
    return {};
  }
}

void AndroidManager::JumpAndroidMarketShop(const std::string& appPackage, const std::string& marketPackage) {
  platform::Intent intent;
  intent.action = platform::Intent::ACTION_VIEW;
  intent.data = "market://details?id=" + appPackage;
  intent.package = marketPackage;
  StartActivity(intent);
}

void AndroidManager::StartActivity(const platform::Intent& intent) {
  // This machine's system knows the view action only: it shows the address in whatever application it
  // picks, so the package is a wish it cannot honour.
  if (!urlOpener_ || intent.action != platform::Intent::ACTION_VIEW) return;
  if (!urlOpener_->Open(intent.data)) LogManager::Log("[Store] the store page could not be opened");
}
