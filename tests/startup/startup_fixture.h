#pragma once

#include <deque>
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
#include "app/headless_game.h"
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
    bool netError = false;  // the net-error popup, else the tips box of kind `type`
    std::string text;
    NetManager::Action ok, close;
    TipsType type = TipsType::NetError;
  };
  void ShowTips(TipsType type, const std::string& text, NetManager::Action ok,
                NetManager::Action close) override {
    shown.push_back({false, text, std::move(ok), std::move(close), type});
  }
  void ShowNetError(const std::string& text, NetManager::Action ok, NetManager::Action close) override {
    shown.push_back({true, text, std::move(ok), std::move(close)});
  }
  std::vector<Shown> shown;
};

// Sends everything on to the real client; a test's own client overrides what it watches or changes.
class ForwardingHttp : public platform::HttpClient {
 public:
  explicit ForwardingHttp(std::unique_ptr<platform::HttpClient> inner) : inner_(std::move(inner)) {}
  platform::RequestId Send(platform::HttpRequest request, const engine::Tracked* owner,
                           platform::HttpCallback done) override {
    return inner_->Send(std::move(request), owner, std::move(done));
  }
  platform::RequestId Download(const std::string& url, const engine::Tracked* owner,
                               platform::HttpCallback done) override {
    return inner_->Download(url, owner, std::move(done));
  }
  void Cancel(platform::RequestId id) override { inner_->Cancel(id); }
  int InFlight() const override { return inner_->InFlight(); }
  void Poll() override { inner_->Poll(); }

  // Whether `url` ends with `path`.
  static bool EndsWith(const std::string& url, const std::string& path) {
    return url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0;
  }

 private:
  std::unique_ptr<platform::HttpClient> inner_;
};

// Sends everything on to the real client, except requests to one path, which fail as a lost connection.
class FailingPathHttp : public ForwardingHttp {
 public:
  FailingPathHttp(std::unique_ptr<platform::HttpClient> inner, std::string path)
      : ForwardingHttp(std::move(inner)), path_(std::move(path)) {
    poller_ = std::make_unique<engine::OffLoop::Registration>(
        engine::Eng().offLoop(), engine::OffLoop::Source{.poll = [this] { Deliver(); }});
  }
  platform::RequestId Send(platform::HttpRequest request, const engine::Tracked* owner,
                           platform::HttpCallback done) override {
    if (EndsWith(request.url, path_)) {
      ++failed;
      failing_.push_back(std::move(done));
      return 0;
    }
    return ForwardingHttp::Send(std::move(request), owner, std::move(done));
  }
  int failed = 0;

 private:
  void Deliver() {
    auto due = std::move(failing_);
    failing_.clear();
    for (auto& done : due) done({false, 0, "", "connection refused"});
  }
  std::string path_;
  std::vector<platform::HttpCallback> failing_;
  std::unique_ptr<engine::OffLoop::Registration> poller_;
};

// Sends everything on to the real client, except the first requests to one path, which get the replies
// of the script in turn, on the next frame; later ones go through.
class ScriptedPathHttp : public ForwardingHttp {
 public:
  ScriptedPathHttp(std::unique_ptr<platform::HttpClient> inner, std::string path,
                   std::deque<platform::HttpResponse> script)
      : ForwardingHttp(std::move(inner)), path_(std::move(path)), script_(std::move(script)) {
    poller_ = std::make_unique<engine::OffLoop::Registration>(
        engine::Eng().offLoop(), engine::OffLoop::Source{.poll = [this] { Deliver(); }});
  }
  platform::RequestId Send(platform::HttpRequest request, const engine::Tracked* owner,
                           platform::HttpCallback done) override {
    if (!script_.empty() && EndsWith(request.url.substr(0, request.url.find('?')), path_)) {
      due_.emplace_back(std::move(script_.front()), std::move(done));
      script_.pop_front();
      return 0;
    }
    if (EndsWith(request.url.substr(0, request.url.find('?')), path_)) ++passed;
    return ForwardingHttp::Send(std::move(request), owner, std::move(done));
  }
  size_t left() const { return script_.size(); }
  // Requests to the path that went through to the server.
  int passed = 0;

 private:
  void Deliver() {
    auto due = std::move(due_);
    due_.clear();
    for (auto& [reply, done] : due) done(reply);
  }
  std::string path_;
  std::deque<platform::HttpResponse> script_;
  std::vector<std::pair<platform::HttpResponse, platform::HttpCallback>> due_;
  std::unique_ptr<engine::OffLoop::Registration> poller_;
};

// Whole start-ups of the game, headless on simulated time, against the development server that the game
// runs inside itself. The scene the loading bar opens at the end is recorded rather than loaded.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { dataDir_ = headless_game::FreshDataDir("quobbeton-startup", counter_++); }
  void TearDown() override {
    Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // Starts a fresh game on the same data folder; `settings` is laid over the shipped defaults.
  void Launch(const nlohmann::ordered_json& settings = nlohmann::ordered_json::object(),
              std::optional<std::string> link = std::nullopt) {
    Shutdown();
    headless_game::ResetProcessState();
    app_ = std::make_unique<GameApp>(headless_game::Config(QB_ASSETS_DIR, dataDir_, "test-settings.json",
                                                           settings, std::move(link), false));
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

  void Frame() { app_->engine().SimulatedFrame(false); }
  // Runs frames until `done` holds, for at most `gameSeconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double gameSeconds = 30.0) {
    const double end = app_->engine().time().unscaledTime() + gameSeconds;
    while (!done()) {
      if (app_->engine().time().unscaledTime() > end) return false;
      Frame();
    }
    return true;
  }
  void RunSeconds(double gameSeconds) {
    RunUntil([] { return false; }, gameSeconds);
  }
  // Start-up through to the loading bar's end.
  void Boot() {
    ASSERT_TRUE(RunUntil([this] { return openedScene.has_value(); }, kBootGameSeconds))
        << "start-up did not finish: " << LoadingFillBar::ReqIndex << " of the reads came, "
        << app_->services().http->InFlight() << " in flight, " << popups_->shown.size()
        << " popups, game time " << app_->engine().time().unscaledTime();
  }

  static constexpr double kBootGameSeconds = 60.0;

  UserManager& user() { return *GameRoot::Instance()->userManager; }

  std::filesystem::path dataDir_;
  std::unique_ptr<GameApp> app_;
  std::shared_ptr<StartupPopups> popups_ = std::make_shared<StartupPopups>();
  std::optional<std::string> openedScene;
  std::function<void()> beforeBoot;
  static inline int counter_ = 0;
};
