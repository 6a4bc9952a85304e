#include "platform/url_opener.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool IsOpenableUrl(std::string_view url, bool allowMarket) {
  auto hasScheme = [&](std::string_view scheme) {
    return url.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  // Control characters and spaces have no place in an address and could confuse the program it goes to.
  bool clean = std::none_of(url.begin(), url.end(),
                            [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
  return clean && (hasScheme("http://") || hasScheme("https://") || (allowMarket && hasScheme("market://")));
}

}  // namespace platform
