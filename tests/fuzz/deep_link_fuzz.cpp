// The deep-link parser on any text: normalising, the route key, the query, and opening the link on a
// router that holds the game's routes. Nothing may throw but the route key's std::invalid_argument.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "client_kit/kv_router.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool routed = [] {
    auto& router = KvRouter::Instance();
    router.SubscribeUrl("quobbeton://spin", [](const RouteInfo& info) {
      // The query is kept escaped: a character it may not hold becomes three.
      for (const auto& [name, value] : info.query)
        if (name.size() + value.size() > 3 * info.url.size() + 1) std::abort();
    });
    router.SubscribeUrl("quobbeton://account", [](const RouteInfo&) {});
    return true;
  }();
  (void)routed;
  const std::string url(reinterpret_cast<const char*>(data), size);
  auto& router = KvRouter::Instance();
  if (auto normalised = router.FormatUrl(url)) {
    try {
      const std::string key = KvRouter::RouteKey(*normalised);
      if (key.size() > normalised->size()) std::abort();
    } catch (const std::invalid_argument&) {
    }
    KvRouter::ParseQueryPart(KvRouter::QueryPart(*normalised));
  }
  router.CanOpenUrl(url);
  router.OpenUrl(url);
  return 0;
}
