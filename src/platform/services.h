#pragma once

#include <memory>

#include "platform/device.h"
#include "platform/files.h"
#include "platform/games/games_service.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "platform/share/share_sheet.h"
#include "platform/url_opener.h"

namespace platform {

// What the phone provides to the game, held by the application for the life of one engine. A test makes
// a fresh set, and may put its own version of any service in place.
struct Services {
  Settings settings;
  std::unique_ptr<Files> files;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<Device> device;
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<GamesService> games;
  std::unique_ptr<ShareSheet> share;
};

}  // namespace platform
