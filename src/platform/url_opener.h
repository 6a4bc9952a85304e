#pragma once

#include <string>
#include <string_view>

namespace platform {

// Hands a web or store address to the system to be shown outside the game.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address was refused or could not be handed on.
  virtual bool Open(const std::string& url) = 0;
};

// Web addresses, and store addresses ("market://") when allowed; nothing with spaces or control characters.
bool IsOpenableUrl(std::string_view url, bool allowMarket);

}  // namespace platform
