#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "platform/options.h"
#include "platform/services.h"

namespace devserver {
class DevServer;
}
namespace platform::desktop {
class DesktopBilling;
class SignInSheet;
class DesktopGoogleSignIn;
class DesktopAppleSignIn;
}  // namespace platform::desktop

// How one run of the game is set up: the command line's options and what the host can give.
struct GameConfig {
  platform::Options options;
  bool window = true;
  bool drawing = true;
  bool audio = true;
  // Game time and the wall clock move only with frames (the driver and journey tests); the embedded
  // server answers by the same clock.
  bool simulatedTime = false;
  // On simulated time, the wall clock's first moment in ms since 1970; the present moment when empty.
  std::optional<double> startMs;
  // Record the addresses the game would open instead of opening them.
  bool recordUrls = false;
  // Empty: the assets next to the program.
  std::filesystem::path assetsDir;
  // Empty: the shipped defaults in the assets.
  std::filesystem::path defaultsFile;
};

// The one place where the game is put together: settings, engine, phone services, the embedded
// development server and the first scene. Services go before the engine they are attached to.
class GameApp {
 public:
  // Raises platform::SettingsError for bad settings and std::runtime_error when something cannot start.
  explicit GameApp(GameConfig config);
  ~GameApp();

  // Loads the first scene; start-up runs from there on the frame loop.
  void Boot();
  // Frames in real time until the player closes the window.
  void Run();

  engine::Engine& engine() { return *engine_; }
  platform::Services& services() { return services_; }
  devserver::DevServer* server() { return server_.get(); }
  // The stand-ins of the store and the two sign-in providers, handed to start-up at Boot.
  platform::desktop::DesktopBilling& billing() { return *billing_; }
  platform::desktop::SignInSheet& signInSheet() { return *signInSheet_; }
  const platform::desktop::DesktopGoogleSignIn& googleSignIn() const { return *googleSignIn_; }
  const GameConfig& config() const { return config_; }

  // The assets folder next to the running program.
  static std::filesystem::path DefaultAssetsDir();
  // The scene that opens first, holding the start-up root and the services' objects.
  static constexpr const char* kFirstScene = "Start";

 private:
  void StartEmbeddedServer(platform::Settings& settings, const std::filesystem::path& dataDir);
  void Connect();

  GameConfig config_;
  std::unique_ptr<engine::Engine> engine_;
  // Below the engine, so that it stops first: on simulated time it reads the engine's clock.
  std::unique_ptr<devserver::DevServer> server_;
  engine::SimulatedClock* simulatedClock_ = nullptr;
  platform::Services services_;
  std::unique_ptr<platform::desktop::DesktopBilling> billing_;
  std::unique_ptr<platform::desktop::SignInSheet> signInSheet_;
  std::unique_ptr<platform::desktop::DesktopGoogleSignIn> googleSignIn_;
  std::unique_ptr<platform::desktop::DesktopAppleSignIn> appleSignIn_;
};
