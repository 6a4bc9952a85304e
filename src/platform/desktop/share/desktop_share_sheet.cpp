#include "platform/desktop/share/desktop_share_sheet.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace platform::desktop {
namespace {
constexpr const char* kStandInName = "share";
const bool kRegistered = RegisterStandIn(
    kStandInName, [](const nlohmann::ordered_json& entry) { ReadStandInBehaviour(entry, kStandInName); });
}  // namespace

DesktopShareSheet::DesktopShareSheet(const Settings& settings)
    : behaviour_(ReadStandInBehaviour(settings.standIn(kStandInName), kStandInName)) {
  (void)kRegistered;
}

DesktopShareSheet::~DesktopShareSheet() {
  *alive_ = false;
}

void DesktopShareSheet::Share(const std::string& text) {
  switch (behaviour_.mode) {
    case StandInMode::Fail:
      engine::Log::Warning("share: the test share sheet is switched off");
      return;
    case StandInMode::Stall:
      return;
    case StandInMode::Late:
      RunLater(alive_, behaviour_.seconds, [this, text] { sheet_.Show("Test share sheet", text); });
      return;
    case StandInMode::Normal:
      sheet_.Show("Test share sheet", text);
      return;
  }
}

}  // namespace platform::desktop
