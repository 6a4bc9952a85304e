// quobbeton-drive: the whole game without a window, on simulated time, one command a line on standard
// input and one line of JSON for each on standard output. The log goes to standard error.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/driver.h"
#include "app/game_app.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "platform/settings.h"

int main(int argc, char** argv) {
  CLI::App cli{"Plays Quobbeton without a window: step, wait, tap, swipe, tree, state, link, shot"};
  GameConfig config;
  platform::AddOptions(cli, config.options);
  CLI11_PARSE(cli, argc, argv);
  config.window = false;
  config.drawing = true;
  config.audio = false;
  config.simulatedTime = true;
  config.recordUrls = true;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  try {
    GameApp app(std::move(config));
    app.Boot();
    Driver driver(app);
    driver.Serve(std::cin, std::cout);
    // With the drawing check on, a picture that was wrong fails the run.
    if (const engine::Renderer* renderer = app.engine().renderer();
        renderer && renderer->framesThatDiffered()) {
      std::fprintf(stderr, "quobbeton-drive: %d frames were drawn wrong\n", renderer->framesThatDiffered());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quobbeton-drive: %s\n", e.what());
    return 1;
  }
  return 0;
}
