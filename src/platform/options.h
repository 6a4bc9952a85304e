#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace platform {

// The command line: quobbeton [--data-dir DIR] [--settings FILE] [--scene NAME] [--seed N]
// [--referrer TEXT] [LINK].
struct Options {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> settingsFile;
  // Opened in place of the home scene once start-up is through.
  std::optional<std::string> scene;
  std::optional<std::uint64_t> seed;
  // The install-referral text, as the phone's store would deliver it.
  std::optional<std::string> referrer;
  // A deep link the game is launched with.
  std::optional<std::string> link;
};

// Adds the game's options to `app`, so that other programs (the driver) can take them too.
void AddOptions(CLI::App& app, Options& options);

// Reads the command line. Nothing means go on; a number means exit with it (after --help, or after an
// error, which has been printed).
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options);

// The data folder: the option's, else $XDG_DATA_HOME/quobbeton, else ~/.local/share/quobbeton.
// Raises SettingsError when none can be found.
std::filesystem::path DataDirFor(const Options& options);

}  // namespace platform
