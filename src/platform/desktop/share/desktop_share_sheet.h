#pragma once

#include <memory>
#include <string>

#include "platform/desktop/share/plain_sheet.h"
#include "platform/settings.h"
#include "platform/share/share_sheet.h"

namespace platform::desktop {

// The share sheet on the desktop: a plain sheet showing the text that would be sent.
//
// Settings: "standIns": {"share": {"mode": ..., "seconds": ...}}: "fail" and "stall" show nothing,
// "late" shows the sheet after "seconds" of game time.
class DesktopShareSheet : public ShareSheet {
 public:
  explicit DesktopShareSheet(const Settings& settings);
  ~DesktopShareSheet() override;
  void Share(const std::string& text) override;

  PlainSheet& sheet() { return sheet_; }

 private:
  StandInBehaviour behaviour_;
  PlainSheet sheet_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::desktop
