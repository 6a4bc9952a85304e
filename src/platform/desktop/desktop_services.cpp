/*
 * Builds the services and hands them over in one Services value. The device keeps a plain pointer
 * to the files object, which stays good when the unique_ptr is moved, since the object itself does
 * not move.
 */
#include "platform/desktop/desktop_services.h"

#include "engine/engine.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/file_preferences.h"
#include "platform/desktop/games/desktop_games_service.h"
#include "platform/desktop/share/desktop_share_sheet.h"
#include "platform/desktop/xdg_url_opener.h"

namespace platform::desktop {

namespace {
constexpr const char* kPreferencesFile = "preferences.json";
}

Services MakeDesktopServices(Settings settings, const DesktopServiceOptions& options) {
  // With no engine from either source, the preferences save only on Save or destruction, and the
  // owner must poll the HTTP client.
  engine::Engine* engine = options.engine ? options.engine : engine::Engine::TryGet();
  Services s;
  // Built first, because its constructor makes the data folder that holds the preferences file.
  auto files = std::make_unique<DesktopFiles>(options.dataDir, options.streamingDir);
  s.preferences = std::make_unique<FilePreferences>(files->dataDir() / kPreferencesFile, engine);
  s.http = std::make_unique<CurlHttpClient>(engine);
  s.device = std::make_unique<DesktopDevice>(settings, files.get());
  if (options.recordUrls)
    s.urlOpener = std::make_unique<RecordingUrlOpener>(settings.openMarketLinks);
  else
    s.urlOpener = std::make_unique<XdgUrlOpener>(settings.openMarketLinks);
  s.games = std::make_unique<DesktopGamesService>(settings);
  s.share = std::make_unique<DesktopShareSheet>(settings);
  s.files = std::move(files);
  // Moved last, as the constructors above still read it.
  s.settings = std::move(settings);
  return s;
}

}  // namespace platform::desktop
