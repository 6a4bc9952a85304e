#include "platform/desktop/xdg_url_opener.h"

#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/log.h"

extern char** environ;

namespace platform::desktop {

XdgUrlOpener::~XdgUrlOpener() {
  Reap();
}

void XdgUrlOpener::Reap() {
  std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool XdgUrlOpener::Open(const std::string& url) {
  Reap();
  if (!IsOpenableUrl(url, allowMarket_)) {
    engine::Log::Warning("url: not opened (not an address this game opens): " + url);
    return false;
  }
  // The opener's own output must not mix with the game's (the driver answers on standard output).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = ::posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    engine::Log::Warning(std::string("url: xdg-open cannot be started: ") + std::strerror(error));
    return false;
  }
  children_.push_back(pid);
  engine::Log::Info("url: opened " + url);
  return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url, allowMarket_)) {
    engine::Log::Warning("url: not opened (not an address this game opens): " + url);
    return false;
  }
  opened_.push_back(url);
  return true;
}

}  // namespace platform::desktop
