#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "client_kit/kv_router.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "foundation/evt_svc.h"
#include "foundation/global_state.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/mono_mgr.h"
#include "foundation/prefs.h"
#include "foundation/res_mgr.h"
#include "foundation/root_link.h"
#include "foundation/ui_mgr.h"
#include "platform/desktop/ads/simulated_ad_source.h"
#include "platform/http_client.h"
#include "startup/deeplink_manager.h"
#include "startup/game_root.h"
#include "startup/loading_fill_bar.h"

// Records the backend client's popups, with their buttons, so that a test can press them.
class StartupPopups : public NetManager::Popups {
 public:
  struct Shown {
    bool netError = false;
    std::string text;
    NetManager::Action ok, close;
  };
  void ShowTips(TipsType, const std::string& text, NetManager::Action ok, NetManager::Action close) override {
    shown.push_back({false, text, std::move(ok), std::move(close)});
  }
  void ShowNetError(const std::string& text, NetManager::Action ok, NetManager::Action close) override {
    shown.push_back({true, text, std::move(ok), std::move(close)});
  }
  std::vector<Shown> shown;
};

// Sends everything on to the real client, except requests to one path, which fail as a lost connection.
class FailingPathHttp : public platform::HttpClient {
 public:
  FailingPathHttp(std::unique_ptr<platform::HttpClient> inner, std::string path)
      : inner_(std::move(inner)), path_(std::move(path)) {
    poller_ = engine::Eng().AddPoller([this] { Deliver(); });
  }
  ~FailingPathHttp() override {
    if (auto* e = engine::Engine::TryGet()) e->RemovePoller(poller_);
  }
  platform::RequestId Send(platform::HttpRequest request, const engine::Tracked* owner,
                           platform::HttpCallback done) override {
    if (request.url.size() >= path_.size() &&
        request.url.compare(request.url.size() - path_.size(), path_.size(), path_) == 0) {
      ++failed;
      failing_.push_back(std::move(done));
      return 0;
    }
    return inner_->Send(std::move(request), owner, std::move(done));
  }
  platform::RequestId Download(const std::string& url, const engine::Tracked* owner,
                               platform::HttpCallback done) override {
    return inner_->Download(url, owner, std::move(done));
  }
  void Cancel(platform::RequestId id) override { inner_->Cancel(id); }
  int InFlight() const override { return inner_->InFlight(); }
  void Poll() override { inner_->Poll(); }
  void WaitForActivity(int ms) override { inner_->WaitForActivity(ms); }
  int failed = 0;

 private:
  void Deliver() {
    auto due = std::move(failing_);
    failing_.clear();
    for (auto& done : due) done({false, 0, "", "connection refused"});
  }
  std::unique_ptr<platform::HttpClient> inner_;
  std::string path_;
  std::vector<platform::HttpCallback> failing_;
  int poller_ = 0;
};

// Whole start-ups of the game, headless on simulated time, against the development server that the game
// runs inside itself. The scene the loading bar opens at the end is recorded rather than loaded.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("quobbeton-startup-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
  }
  void TearDown() override {
    Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // Starts a fresh game on the same data folder; `settings` is laid over the shipped defaults.
  void Launch(const nlohmann::ordered_json& settings = nlohmann::ordered_json::object(),
              std::optional<std::string> link = std::nullopt) {
    Shutdown();
    ResetProcessState();
    GameConfig config;
    config.window = false;
    config.drawing = false;
    config.audio = false;
    config.simulatedTime = true;
    config.recordUrls = true;
    config.assetsDir = QB_ASSETS_DIR;
    config.options.dataDir = dataDir_;
    config.options.link = std::move(link);
    nlohmann::ordered_json merged = nlohmann::ordered_json::object();
    merged.update(settings);
    const auto settingsFile = dataDir_ / "test-settings.json";
    std::ofstream(settingsFile) << merged.dump();
    config.options.settingsFile = settingsFile;
    app_ = std::make_unique<GameApp>(std::move(config));
    if (beforeBoot) beforeBoot();
    app_->Boot();
    GameRoot::Boot boot = GameRoot::boot();
    boot.popups = popups_;
    GameRoot::SetBoot(boot);
    LoadingFillBar::switchScene = [this](const std::string& scene) { openedScene = scene; };
  }

  void Shutdown() {
    if (!app_) return;
    app_.reset();
    LoadingFillBar::switchScene = {};
  }

  static void ResetProcessState() {
    GlobalState::Reset();
    EvtSvc::Reset();
    RootLink::Reset();
    I18N::ResetForTests();
    LogManager::SetSwitches({});
    KvRouter::Reset();
    DeeplinkManager::Reset();
    UIMgr::Reset();
    MonoMgr::Reset();
    ResMgr::Reset();
    LoadingFillBar::ReqIndex = 0;
    LoadingFillBar::toProgress = 0;
  }

  void Frame() {
    auto& http = *app_->services().http;
    app_->engine().Step(false);
    if (http.InFlight() > 0) http.WaitForActivity(20);
  }
  // Runs frames until `done` holds, for at most `gameSeconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double gameSeconds = 30.0) {
    const double end = app_->engine().time().unscaledTime() + gameSeconds;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (app_->engine().time().unscaledTime() > end || std::chrono::steady_clock::now() > wallEnd)
        return false;
      Frame();
    }
    return true;
  }
  void RunSeconds(double gameSeconds) {
    RunUntil([] { return false; }, gameSeconds);
  }
  // Start-up through to the loading bar's end. The wheel's read reports only once its icons have come,
  // which on a busy machine takes many short frames of waiting, hence the long allowance of game time.
  void Boot() {
    ASSERT_TRUE(RunUntil([this] { return openedScene.has_value(); }, kBootGameSeconds))
        << "start-up did not finish: " << LoadingFillBar::ReqIndex << " of the reads came, "
        << app_->services().http->InFlight() << " in flight, " << popups_->shown.size()
        << " popups, game time " << app_->engine().time().unscaledTime();
  }

  static constexpr double kBootGameSeconds = 180.0;

  UserManager& user() { return *GameRoot::Instance()->userManager; }

  std::filesystem::path dataDir_;
  std::unique_ptr<GameApp> app_;
  std::shared_ptr<StartupPopups> popups_ = std::make_shared<StartupPopups>();
  std::optional<std::string> openedScene;
  std::function<void()> beforeBoot;
  static inline int counter_ = 0;
};
