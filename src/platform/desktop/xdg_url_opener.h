#pragma once

#include <vector>

#include <sys/types.h>

#include "platform/url_opener.h"

namespace platform::desktop {

// Hands addresses to the desktop's opener program (xdg-open), started directly without a shell; refused
// addresses are only logged.
class XdgUrlOpener : public UrlOpener {
 public:
  explicit XdgUrlOpener(bool allowMarket) : allowMarket_(allowMarket) {}
  ~XdgUrlOpener() override;

  bool Open(const std::string& url) override;

 private:
  void Reap();

  bool allowMarket_;
  std::vector<pid_t> children_;
};

// Keeps the addresses it is asked to open, for tests and the driver.
class RecordingUrlOpener : public UrlOpener {
 public:
  explicit RecordingUrlOpener(bool allowMarket = false) : allowMarket_(allowMarket) {}

  bool Open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool allowMarket_;
  std::vector<std::string> opened_;
};

}  // namespace platform::desktop
