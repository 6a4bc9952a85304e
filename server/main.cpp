// quobbeton-server: the development backend on its own, on loopback.
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <pthread.h>

#include "dev_server.h"

namespace {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "quobbeton-server";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "quobbeton-server";
  }
  return "quobbeton-server-data";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("The development server that stands in for Quobbeton's backend.");
  devserver::ServerOptions options;
  options.port = 7048;
  options.dataDir = DefaultDataDir();
  bool quiet = false;
  app.add_option("--port", options.port, "Loopback port to listen on (0 picks a free one)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--data-dir", options.dataDir,
                 "Folder of the player database, the keys and client-settings.json")
      ->capture_default_str();
  app.add_option("--assets", options.assetsDir, "Assets folder (default: the one next to the program)");
  app.add_flag("--quiet", quiet, "Write no line per request");
  CLI11_PARSE(app, argc, argv);
  if (!quiet) options.log = [](const std::string& line) { std::cerr << line << '\n'; };

  // Signals are taken by this thread alone, so the server threads run undisturbed.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  devserver::DevServer server(options);
  try {
    server.Start();
  } catch (const std::exception& e) {
    std::cerr << "quobbeton-server: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "Listening on " << server.BaseUrl() << "; the game's settings are in "
            << (options.dataDir / "client-settings.json").string() << '\n';
  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
