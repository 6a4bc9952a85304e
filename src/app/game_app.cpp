/*
 * Builds the game in dependency order and takes it down again. The constructor loads settings,
 * creates the engine, starts the embedded server if the settings ask for one, and then makes the
 * services, which need both the engine and the final settings. Connect publishes the services
 * through static pointers that other layers read. Boot hands them to the start-up root, fills the
 * remaining hooks and loads the first scene. The destructor clears those pointers before the
 * objects behind them go.
 */
#include "app/game_app.h"

#include <array>

#include <unistd.h>

#include "ads/ads_platform_base.h"
#include "app/driver.h"
#include "app/game_links.h"
#include "dev_server.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "foundation/prefs.h"
#include "foundation/ui_mgr.h"
#include "gameplay/level/gameplay_links.h"
#include "gameplay/menus/menu_services.h"
#include "platform/desktop/ads/simulated_ad_source.h"
#include "platform/desktop/billing/desktop_billing.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/signin/desktop_sign_in.h"
#include "platform/settings.h"
#include "screens/home/top_panel.h"
#include "startup/deeplink_manager.h"
#include "startup/game_root.h"

namespace {

std::filesystem::path ExecutableDir() {
  std::array<char, 4096> buffer{};
  // readlink does not terminate the string, so the path is built from the returned length. An
  // error or empty result falls back to the current directory.
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::filesystem::current_path();
  return std::filesystem::path(std::string(buffer.data(), static_cast<size_t>(n))).parent_path();
}

}  // namespace

std::filesystem::path GameApp::DefaultAssetsDir() {
  // Goes up one level from the program's folder: a program at /opt/game/bin/app uses
  // /opt/game/assets.
  return ExecutableDir().parent_path() / "assets";
}

GameApp::GameApp(GameConfig config) : config_(std::move(config)) {
  // The assets folder is settled first because the default settings path is built from it.
  if (config_.assetsDir.empty()) config_.assetsDir = DefaultAssetsDir();
  if (config_.defaultsFile.empty()) config_.defaultsFile = config_.assetsDir / "settings" / "defaults.json";

  platform::Settings settings = platform::LoadSettings(
      config_.defaultsFile, config_.options.settingsFile.value_or(std::filesystem::path()));
  std::filesystem::path dataDir = platform::DataDirFor(config_.options);
  engine::EngineOptions options;
  if (config_.simulatedTime) {
    auto clock =
        std::make_unique<engine::SimulatedClock>(config_.startMs.value_or(engine::SystemClock().NowMs()));
    // The raw pointer is taken before the move, which empties clock. The engine then owns the
    // clock, so this pointer is valid only while the engine lives.
    simulatedClock_ = clock.get();
    options.clock = std::move(clock);
  }
  options.assetsDir = config_.assetsDir;
  options.window = config_.window;
  options.drawing = config_.drawing;
  options.audio = config_.audio;
  // Without a given seed each run draws its own from the system; pass one to repeat a run.
  options.seed = config_.options.seed.value_or(std::random_device{}());
  // The window before the embedded server: on a first start the server makes its request keys, which
  // takes longer than the window does.
  engine_ = std::make_unique<engine::Engine>(std::move(options));
  // This has to come before the services are made: it writes the server's address and keys into
  // settings, which are moved into the services below.
  if (settings.backend.embedded) StartEmbeddedServer(settings, dataDir);

  platform::desktop::DesktopServiceOptions serviceOptions;
  serviceOptions.dataDir = dataDir;
  serviceOptions.streamingDir = config_.assetsDir / "streaming";
  serviceOptions.engine = engine_.get();
  serviceOptions.recordUrls = config_.recordUrls;
  services_ = platform::desktop::MakeDesktopServices(std::move(settings), serviceOptions);
  // From here on the settings are read from services_, since the local copy has been moved from.
  billing_ = std::make_unique<platform::desktop::DesktopBilling>(services_.settings, services_.files.get());
  signInSheet_ = std::make_unique<platform::desktop::SignInSheet>(services_.settings, services_.files.get());
  googleSignIn_ = std::make_unique<platform::desktop::DesktopGoogleSignIn>(*signInSheet_,
                                                                           services_.device->applicationId());
  appleSignIn_ =
      std::make_unique<platform::desktop::DesktopAppleSignIn>(*signInSheet_, services_.device->platform());
  Connect();
}

// Hooks and static pointers are emptied first, then the scenes are cleared while the services
// still exist. The server stops before the engine because its callbacks hold pointers to the
// engine's clock and off-loop work. If the constructor throws, this body does not run, and the
// order of the members in the class keeps the server going before the engine.
GameApp::~GameApp() {
  DisconnectLayers();
  Prefs::Bind(nullptr);
  MenuServices::Reset();
  AdsPlatformBase::device = nullptr;
  GameplayLinks::Reset();
  if (engine_) engine_->scenes().Clear();
  services_ = {};
  if (server_) server_->Stop();
  engine_.reset();
}

void GameApp::StartEmbeddedServer(platform::Settings& settings, const std::filesystem::path& dataDir) {
  devserver::ServerOptions options;
  options.dataDir = dataDir / "server";
  options.applicationId = settings.applicationId;
  options.assetsDir = config_.assetsDir;
  // On real time nowMs is left alone and the server keeps its own default clock.
  if (simulatedClock_) {
    // The server stops before the engine and its clock go (see ~GameApp).
    options.nowMs = [clock = simulatedClock_] { return static_cast<std::int64_t>(clock->NowMs()); };
  }
  if (settings.isDebug) options.log = [](const std::string& line) { engine::Log::Info("[server] " + line); };
  // A request that the server holds on purpose is not waited for between simulated frames.
  options.held = [offLoop = &engine_->offLoop()](int pieces) { offLoop->Held(pieces); };
  options.warn = [](const std::string& line) { engine::Log::Warning("[server] " + line); };
  server_ = std::make_unique<devserver::DevServer>(std::move(options));
  server_->Start();
  auto cipher = server_->Cipher();
  // settings is the constructor's own object, so the running server's address and keys replace
  // whatever was loaded from file.
  settings.backend.developmentUrl = server_->BaseUrl();
  settings.cipher = {cipher.aesKey, cipher.iv, cipher.rsaPublicKey, cipher.signSeparator,
                     cipher.digestSeparator};
}

// Everything stored here is a plain pointer into services_, which stays the owner; a pointer added
// here also needs clearing in the destructor.
void GameApp::Connect() {
  Prefs::Bind(services_.preferences.get());
  platform::SimulatedAdSource::Get().Configure(services_.settings.standIn("ads"));
  MenuServices::settings = &services_.settings;
  MenuServices::games = services_.games.get();
  MenuServices::share = services_.share.get();
  MenuServices::urlOpener = services_.urlOpener.get();
  MenuServices::http = services_.http.get();
  MenuServices::device = services_.device.get();
  AdsPlatformBase::device = services_.device.get();
}

void GameApp::Boot() {
  GameRoot::Boot boot;
  boot.services = &services_;
  boot.billing = billing_.get();
  boot.googleSignIn = googleSignIn_.get();
  boot.appleSignIn = appleSignIn_.get();
  boot.referrer = config_.options.referrer;
  boot.sceneOverride = config_.options.scene;
  // The boot data and the hooks must be in place before LoadScene at the end, because the first
  // scene holds the start-up root that uses them.
  GameRoot::SetBoot(std::move(boot));
  // The launch link waits in the dispatcher until start-up releases it; later links come the same way.
  if (config_.options.link) DeeplinkManager::Deliver(*config_.options.link);
  Driver::deliverLink = [](const std::string& url) { DeeplinkManager::Deliver(url); };
  ConnectLayers();
  GameplayLinks::setUiStatePlay = [] {
    // The root is looked up at each call, and the request is dropped when there is none.
    if (GameRoot* root = GameRoot::Instance()) root->uiState = GameRoot::UIState::Play;
  };
  GameplayLinks::hideTimeText = [] {
    if (auto* top = UIMgr::GetInstance().GetPanel<TopPanel>("TopPanel")) top->HideTimeText();
  };
  engine_->scenes().LoadScene(kFirstScene);
}

void GameApp::Run() {
  engine_->Run();
}
