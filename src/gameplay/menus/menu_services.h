#pragma once

namespace platform {
class Device;
class GamesService;
class HttpClient;
class ShareSheet;
class UrlOpener;
struct Settings;
}  // namespace platform

// The phone services that the offline menus use, handed over by the application at start. A missing one
// makes its menu entry do nothing.
struct MenuServices {
  static inline const platform::Settings* settings = nullptr;
  static inline platform::GamesService* games = nullptr;
  static inline platform::ShareSheet* share = nullptr;
  static inline platform::UrlOpener* urlOpener = nullptr;
  static inline platform::HttpClient* http = nullptr;
  static inline const platform::Device* device = nullptr;

  static void Reset() {
    settings = nullptr;
    games = nullptr;
    share = nullptr;
    urlOpener = nullptr;
    http = nullptr;
    device = nullptr;
  }
};
