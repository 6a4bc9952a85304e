#pragma once

#include <filesystem>

#include "platform/services.h"

namespace engine {
class Engine;
}

namespace platform::desktop {

struct DesktopServiceOptions {
  std::filesystem::path dataDir;
  // The folder of files shipped with the application (assets/streaming).
  std::filesystem::path streamingDir;
  // The engine whose frames save the preferences and move the requests on; the current one by default.
  engine::Engine* engine = nullptr;
  // Record addresses instead of opening them (tests and the driver).
  bool recordUrls = false;
};

// This machine's version of every phone service. Raises std::runtime_error when the data folder cannot
// be made. The services must go before the engine they were attached to.
Services MakeDesktopServices(Settings settings, const DesktopServiceOptions& options);

}  // namespace platform::desktop
