#pragma once

#include <string>

namespace platform {

// The phone's share sheet: hands a text to whatever the player picks to send it with.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const std::string& text) = 0;
};

}  // namespace platform
