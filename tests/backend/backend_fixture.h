#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/net_manager.h"
#include "backend/time_manager.h"
#include "backend/user_manager.h"
#include "client_kit/kv_networking.h"
#include "dev_server.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "foundation/evt_svc.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"
#include "platform/desktop/desktop_services.h"
#include "platform/services.h"
#include "test_proofs.h"

// Records every popup the backend client raises, with its buttons, so that a test can press them.
class PopupRecorder : public NetManager::Popups {
 public:
  struct Shown {
    bool netError = false;  // the net-error popup; otherwise the tips box
    TipsType type = TipsType::Null;
    std::string text;
    NetManager::Action ok, close;
  };
  void ShowTips(TipsType type, const std::string& text, NetManager::Action ok,
                NetManager::Action close) override {
    shown.push_back({false, type, text, std::move(ok), std::move(close)});
  }
  void ShowNetError(const std::string& text, NetManager::Action ok, NetManager::Action close) override {
    shown.push_back({true, TipsType::NetError, text, std::move(ok), std::move(close)});
  }
  std::vector<Shown> shown;
};

// A fresh game's backend side: a headless engine on a simulated clock, the desktop services, the player
// state, the countdowns and the backend client, talking over a real socket to a development server on a
// free loopback port with its own data folder.
class BackendTest : public ::testing::Test {
 protected:
  static constexpr const char* kDevice = "device-under-test-0001";

  void SetUp() override {
    BootEngine();
    StartServer();
    const auto cipher = server_->Cipher();
    BootClient(server_->BaseUrl(),
               {cipher.aesKey, cipher.iv, cipher.rsaPublicKey, cipher.signSeparator, cipher.digestSeparator});
  }

  void BootEngine() {
    root_ = std::filesystem::temp_directory_path() /
            ("quobbeton-backend-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::EngineOptions options;
    options.assetsDir = QB_ASSETS_DIR;
    options.drawing = false;
    options.audio = false;
    auto clock = std::make_unique<engine::SimulatedClock>(1.7e12);
    clock_ = clock.get();
    options.clock = std::move(clock);
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    serverNow_->store(static_cast<std::int64_t>(clock_->NowMs()));
  }

  void StartServer() {
    devserver::ServerOptions serverOptions;
    serverOptions.dataDir = root_ / "server";
    serverOptions.assetsDir = QB_ASSETS_DIR;
    auto now = serverNow_;
    serverOptions.nowMs = [now] { return now->load(); };
    auto lines = serverLog_;
    serverOptions.log = [lines](const std::string& line) {
      std::lock_guard<std::mutex> guard(lines->lock);
      lines->lines.push_back(line);
    };
    server_ = std::make_unique<devserver::DevServer>(serverOptions);
    server_->Start();
  }

  // How many requests the server has logged whose line holds `text`.
  int ServerRequests(const std::string& text) {
    std::lock_guard<std::mutex> guard(serverLog_->lock);
    int count = 0;
    for (const auto& line : serverLog_->lines) count += line.find(text) != std::string::npos;
    return count;
  }

  void TearDown() override {
    objects_.clear();
    if (rootObject_) rootObject_->Destroy();
    if (engine_) engine_->Step(false);
    services_.reset();
    Prefs::Bind(nullptr);
    EvtSvc::Reset();
    LogManager::SetSwitches({});
    if (server_) server_->Stop();
    server_.reset();
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The game's side, speaking to `baseUrl`.
  void BootClient(const std::string& baseUrl, platform::CipherSettings cipher,
                  std::unique_ptr<platform::HttpClient> http = nullptr) {
    platform::Settings settings;
    settings.isLocal = true;
    settings.applicationId = "org.example.quobbeton";
    settings.backend.developmentUrl = baseUrl;
    settings.cipher = std::move(cipher);
    platform::desktop::DesktopServiceOptions serviceOptions;
    serviceOptions.dataDir = root_ / "client";
    serviceOptions.streamingDir = std::filesystem::path(QB_ASSETS_DIR) / "streaming";
    serviceOptions.engine = engine_.get();
    serviceOptions.recordUrls = true;
    services_ = std::make_unique<platform::Services>(
        platform::desktop::MakeDesktopServices(settings, serviceOptions));
    if (http) services_->http = std::move(http);
    Prefs::Bind(services_->preferences.get());

    auto object = std::make_unique<engine::Object>("Backend");
    timeManager_ = object->AddComponent<TimeManager>();
    userManager_ = object->AddComponent<UserManager>();
    netManager_ = object->AddComponent<NetManager>();
    rootObject_ = engine_->scenes().AddRoot(std::move(object));
    timeManager_->Init();
    userManager_->Init();
    NetManager::RootHooks hooks;
    hooks.getDevice = [this] { return device_; };
    hooks.addStartGameLoadCount = [this](int delta) { loadCount_ += delta; };
    netManager_->Setup(services_.get(), userManager_, hooks, popups_);
    engine_->Step(false);
  }

  // Runs frames of simulated time until `done` holds, for at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const double end = engine_->time().unscaledTime() + seconds;
    while (!done()) {
      if (engine_->time().unscaledTime() >= end) return false;
      Step();
    }
    return true;
  }
  // Runs frames until no request is in flight and the reply handlers have run.
  void Settle() {
    RunUntil([this] { return services_->http->InFlight() == 0; });
    Step();
  }
  // One frame of simulated time: the server's clock follows the game's, and what the frame sent away from
  // the frame loop is back before the next.
  void Step() {
    engine_->Step(false);
    serverNow_->store(static_cast<std::int64_t>(clock_->NowMs()));
    engine_->Settle();
  }
  // Moves both clocks on by `ms` at once.
  void Jump(double ms) {
    clock_->Jump(ms);
    serverNow_->store(static_cast<std::int64_t>(clock_->NowMs()));
  }

  void Authenticate() {
    bool finished = false;
    NetManager::AuthDevice([&] { finished = true; });
    ASSERT_TRUE(RunUntil([&] { return finished; })) << "device authentication did not finish";
  }

  // A store's receipt of a test purchase, as the purchase manager hands it to verification.
  static std::string TestReceipt(const std::string& order, const std::string& product) {
    const std::string purchase = nlohmann::json{
        {"store", "DesktopTest"},
        {"orderId", order},
        {"productId", product},
        {"packageName", "org.example.quobbeton"},
        {"purchaseTime", 1}}.dump();
    const std::string payload =
        nlohmann::json{{"json", purchase}, {"signature", devserver::SignTestPurchase(purchase)}}.dump();
    return nlohmann::json{{"TransactionID", order}, {"Payload", payload}}.dump();
  }

  UserManager& user() { return *userManager_; }
  NetManager& net() { return *netManager_; }
  std::vector<PopupRecorder::Shown>& shown() { return popups_->shown; }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  engine::SimulatedClock* clock_ = nullptr;
  std::shared_ptr<std::atomic<std::int64_t>> serverNow_ = std::make_shared<std::atomic<std::int64_t>>(0);
  std::unique_ptr<devserver::DevServer> server_;
  struct Lines {
    std::mutex lock;
    std::vector<std::string> lines;
  };
  std::shared_ptr<Lines> serverLog_ = std::make_shared<Lines>();
  std::unique_ptr<platform::Services> services_;
  std::shared_ptr<PopupRecorder> popups_ = std::make_shared<PopupRecorder>();
  engine::Object* rootObject_ = nullptr;
  TimeManager* timeManager_ = nullptr;
  UserManager* userManager_ = nullptr;
  NetManager* netManager_ = nullptr;
  std::vector<std::unique_ptr<engine::Object>> objects_;
  std::string device_ = kDevice;
  int loadCount_ = 0;
  static inline int counter_ = 0;
};
