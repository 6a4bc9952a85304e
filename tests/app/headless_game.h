#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/game_app.h"
#include "client_kit/kv_router.h"
#include "foundation/evt_svc.h"
#include "foundation/global_state.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/mono_mgr.h"
#include "foundation/res_mgr.h"
#include "foundation/root_link.h"
#include "foundation/ui_mgr.h"
#include "screens/common/meta_links.h"
#include "screens/common/screen_links.h"
#include "startup/deeplink_manager.h"
#include "startup/loading_fill_bar.h"

// What the whole-game fixtures share: a data folder of the test's own, the process-wide state that a game
// leaves behind, and the configuration of a game without window or sound on simulated time, with a fixed
// seed.
namespace headless_game {

// An empty folder named for the process and `number`.
inline std::filesystem::path FreshDataDir(const std::string& prefix, int number) {
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(number));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Clears what one game leaves in the process, before the next one starts.
inline void ResetProcessState() {
  GlobalState::Reset();
  EvtSvc::Reset();
  RootLink::Reset();
  I18N::ResetForTests();
  LogManager::SetSwitches({});
  KvRouter::Reset();
  DeeplinkManager::Reset();
  UIMgr::Reset();
  MonoMgr::Reset();
  ResMgr::Reset();
  ScreenLinks::Reset();
  MetaLinks::Reset();
  LoadingFillBar::ReqIndex = 0;
  LoadingFillBar::toProgress = 0;
  LoadingFillBar::switchScene = {};
}

// A game on `dataDir` with `settings` laid over the shipped defaults. The settings file is written under
// a name of this process's own and renamed into place, so that copies of the game started on one folder
// at the same time never read it half written.
inline GameConfig Config(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                         const std::string& settingsName, const nlohmann::ordered_json& settings,
                         std::optional<std::string> link, bool drawing) {
  GameConfig config;
  config.window = false;
  config.drawing = drawing;
  config.audio = false;
  config.simulatedTime = true;
  // One seed for every game, so that a run repeats.
  config.options.seed = 1;
  config.recordUrls = true;
  config.assetsDir = assetsDir;
  config.options.dataDir = dataDir;
  config.options.link = std::move(link);
  const auto settingsFile = dataDir / settingsName;
  auto written = settingsFile;
  written += "." + std::to_string(::getpid());
  std::ofstream(written) << settings.dump();
  std::filesystem::rename(written, settingsFile);
  config.options.settingsFile = settingsFile;
  return config;
}

}  // namespace headless_game
