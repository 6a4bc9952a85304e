// The game in a window.
#include <cstdio>
#include <exception>

#include "app/game_app.h"
#include "platform/settings.h"

// Fills the config from the options, then builds, boots and runs the game; a settings error exits
// with 2, another standard exception with 1.
int main(int argc, char** argv) {
  GameConfig config;
  if (auto exitCode = platform::ParseOptions(argc, argv, config.options)) return *exitCode;
  try {
    GameApp app(std::move(config));
    app.Boot();
    app.Run();
  } catch (const platform::SettingsError& e) {
    std::fprintf(stderr, "quobbeton: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quobbeton: %s\n", e.what());
    return 1;
  }
  return 0;
}
