#include "platform/options.h"

#include <cstdlib>

#include <CLI/CLI.hpp>

#include "platform/settings.h"

namespace platform {

void AddOptions(CLI::App& app, Options& options) {
  app.add_option("--data-dir", options.dataDir, "Folder of the player's data")->type_name("DIR");
  app.add_option("--settings", options.settingsFile, "Settings laid over the shipped ones (JSON)")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  app.add_option("--scene", options.scene, "Scene opened in place of the home scene after start-up")
      ->type_name("NAME");
  app.add_option("--seed", options.seed, "Seed of the game's random generator")->type_name("N");
  app.add_option("--referrer", options.referrer, "Install-referral text delivered at start-up")
      ->type_name("TEXT");
  app.add_option("LINK", options.link, "Deep link to open, such as quobbeton://spin");
}

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options) {
  CLI::App app("Quobbeton, a swipe-maze puzzle game", "quobbeton");
  AddOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}

std::filesystem::path DataDirFor(const Options& options) {
  if (options.dataDir) return std::filesystem::absolute(*options.dataDir);
  // An XDG folder that is not absolute is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "quobbeton";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "quobbeton";
  throw SettingsError("no data folder: HOME is not set; give --data-dir");
}

}  // namespace platform
