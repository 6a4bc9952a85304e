#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/driver.h"
#include "app/game_app.h"
#include "app/headless_game.h"
#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "client_kit/kv_router.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_state.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/mono_mgr.h"
#include "foundation/prefs.h"
#include "foundation/res_mgr.h"
#include "foundation/root_link.h"
#include "foundation/ui_mgr.h"
#include "screens/common/meta_links.h"
#include "screens/common/screen_links.h"
#include "startup/deeplink_manager.h"
#include "startup/game_root.h"
#include "startup/loading_fill_bar.h"

// The whole game, headless on simulated time against the development server it runs inside itself,
// played through the driver's commands as a player would. Each test has its own data folder, so a fresh
// game on the same folder is the same device coming back. With QB_JOURNEY_SHOTS naming a folder the game
// also draws, and Shot() writes pictures there.
class JourneyTest : public ::testing::Test {
 protected:
  using Json = nlohmann::ordered_json;

  // What the status bar shows at home.
  struct Balances {
    std::string stamina, gold, diamonds;
    bool operator==(const Balances&) const = default;
  };

  void SetUp() override {
    dataDir_ = headless_game::FreshDataDir("quobbeton-journey", counter_++);
    if (const char* dir = std::getenv("QB_JOURNEY_SHOTS")) shotsDir_ = dir;
  }
  void TearDown() override {
    Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // Starts a fresh game on this test's data folder, past the tutorial; `settings` is laid over the
  // shipped defaults.
  void Launch(const Json& settings = Json::object(), std::optional<std::string> link = std::nullopt) {
    Shutdown();
    headless_game::ResetProcessState();
    GameConfig config = headless_game::Config(assetsDir_, dataDir_, "journey-settings.json", settings,
                                              std::move(link), !shotsDir_.empty());
    config.startMs = startMs_;
    app_ = std::make_unique<GameApp>(std::move(config));
    Prefs::SetInt(LoadingFillBar::kFirstTimeKey, 1);
    app_->Boot();
    driver_ = std::make_unique<Driver>(*app_);
  }
  // Launch, then start-up through to a home screen that takes taps.
  void LaunchHome(const Json& settings = Json::object()) {
    Launch(settings);
    ASSERT_TRUE(AtHome()) << "the home screen did not come: " << driver_->Execute("state").dump() << "\n"
                          << driver_->Execute("tree").dump();
  }
  bool AtHome(double seconds = 60) {
    return driver_->WaitFor("MainPanel/btnSetting", seconds) && driver_->WaitFor("TopPanel/CoinTxt", 5);
  }

  void Shutdown() {
    driver_.reset();
    app_.reset();
  }

  // Runs one driver command and expects it to succeed.
  Json Do(const std::string& command) {
    Json answer = driver_->Execute(command);
    EXPECT_TRUE(answer.value("ok", false)) << command << ": " << answer.dump();
    return answer;
  }
  void Step(double seconds) { driver_->RunSeconds(seconds); }
  bool Visible(const std::string& name) { return driver_->FindVisible(name) != nullptr; }
  // Whether `name` is a button that takes presses now.
  bool Pressable(const std::string& name) {
    engine::Object* o = driver_->FindVisible(name);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    return button && button->enabled() && button->IsInteractable();
  }
  // A text of the string table in the current language.
  static std::string Text(int key) { return I18N::Instance().GetString(key); }
  std::string TextOf(const std::string& name) {
    engine::Object* o = driver_->FindVisible(name);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Drags the scroll view that holds `name`, as a finger would, until `name` sits inside the view; the
  // finger rests before it lifts, so the list does not glide on.
  void ScrollTo(const std::string& name) {
    constexpr float kMargin = 80.0f, kLongestDrag = 500.0f;
    constexpr int kMoveFrames = 6, kRestFrames = 12;
    ASSERT_TRUE(driver_->WaitFor(name, 10)) << name << " did not appear";
    for (int drag = 0; drag < 30; ++drag) {
      engine::Object* target = driver_->FindVisible(name);
      ASSERT_NE(target, nullptr) << name << " went away while scrolling";
      engine::ScrollRect* scroll = nullptr;
      for (engine::Object* p = target->parent(); p && !scroll; p = p->parent())
        scroll = p->GetComponent<engine::ScrollRect>();
      ASSERT_NE(scroll, nullptr) << name << " is in no scroll view";
      engine::Object* view = scroll->viewport ? scroll->viewport.get() : &scroll->node();
      const glm::vec2 at = engine::Ui::CanvasCentre(*target);
      const glm::vec2 centre = engine::Ui::CanvasCentre(*view);
      if (engine::Ui::Contains(*view, at + glm::vec2(0, kMargin)) &&
          engine::Ui::Contains(*view, at - glm::vec2(0, kMargin)))
        return;
      const float by = std::clamp(centre.y - at.y, -kLongestDrag, kLongestDrag);
      auto& input = app_->engine().input();
      input.InjectPointer(engine::PointerPhase::Down, centre);
      driver_->Frame();
      for (int i = 1; i <= kMoveFrames; ++i) {
        input.InjectPointer(engine::PointerPhase::Move, centre + glm::vec2(0, by * i / kMoveFrames));
        driver_->Frame();
      }
      for (int i = 0; i < kRestFrames; ++i) {
        input.InjectPointer(engine::PointerPhase::Move, centre + glm::vec2(0, by));
        driver_->Frame();
      }
      input.InjectPointer(engine::PointerPhase::Up, centre + glm::vec2(0, by));
      driver_->Frame();
      Step(0.5);
    }
    FAIL() << "dragging never brought " << name << " into view";
  }
  void Shot(const std::string& name) {
    if (!shotsDir_.empty()) Do("shot " + (shotsDir_ / (name + ".png")).string());
  }

  UserManager& user() { return *GameRoot::Instance()->userManager; }
  Balances Bar() {
    return {TextOf("TopPanel/LifeTxt"), TextOf("TopPanel/CoinTxt"), TextOf("TopPanel/DiamondTxt")};
  }
  static Balances BalancesOf(const UserManager& u) {
    return {std::to_string(u.phyNum()), std::to_string(u.goldNum()), std::to_string(u.diamondNum())};
  }
  // What the server holds for this device, as a fresh device authentication reads it; the player state
  // takes these values.
  Balances ServerView() {
    auto done = std::make_shared<bool>(false);
    NetManager::AuthDevice([done] { *done = true; });
    for (int i = 0; i < 600 && !*done; ++i) driver_->Frame();
    EXPECT_TRUE(*done) << "the device authentication did not answer";
    return BalancesOf(user());
  }
  // The status bar and the server agree on every balance.
  void ExpectBarMatchesServer() {
    const Balances shown = Bar();
    const Balances server = ServerView();
    EXPECT_EQ(shown.stamina, server.stamina);
    EXPECT_EQ(shown.gold, server.gold);
    EXPECT_EQ(shown.diamonds, server.diamonds);
    Step(0.1);
    EXPECT_EQ(Bar(), server) << "the status bar moved when the server's values came";
  }

  std::filesystem::path dataDir_;
  std::filesystem::path shotsDir_;
  // The wall clock's first moment in the next Launch; the present moment when empty.
  std::optional<double> startMs_;
  // The assets the game runs on; a test may put a folder with damaged files in their place.
  std::filesystem::path assetsDir_ = QB_ASSETS_DIR;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<Driver> driver_;
  static inline int counter_ = 0;
};
