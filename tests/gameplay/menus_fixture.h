/*
 * Boots the engine over the assets, points the global MenuServices at objects owned by the
 * fixture, and loads the scene for each test. Tests name an object by the end of its path:
 * Visible() finds it, TextOf() reads it and Tap() presses it through the injected pointer. What
 * the game does in return is read from the preferences, the services, and the sounds and log lines
 * gathered since SetUp. As those hooks are global, TearDown has to undo them before the fixture
 * goes.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/canned_http.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/level/gameplay_links.h"
#include "gameplay/menus/menu_services.h"
#include "gameplay/sound/sound_manager.h"
#include "platform/desktop/file_preferences.h"
#include "platform/desktop/games/desktop_games_service.h"
#include "platform/desktop/share/desktop_share_sheet.h"
#include "platform/desktop/xdg_url_opener.h"
#include "platform/settings.h"

// The Menus scene over the real assets, on a simulated clock, with fresh preferences and the desktop
// stand-ins of the games service, the share sheet and the address opener. Presses go through the
// engine's hit-testing, as a player's do.
class MenusTest : public EngineTest {
 protected:
  static constexpr double kDayMs = 24.0 * 3600.0 * 1000.0;
  // The page the leaderboard fetches to learn whether the network can be reached.
  static constexpr const char* kProbeUrl = "https://probe.example.org/generate_204";

  // Preferences, services and the sound and log callbacks are all in place before StartScene(), so
  // that the scene finds them, and is recorded, from its first frame.
  void SetUp() override {
    Boot(QB_ASSETS_DIR);
    dir_ = std::filesystem::temp_directory_path() /
           ("menus-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Leftovers of a run that ended before TearDown would bring old coins or dates into this test.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    prefs_ = std::make_unique<platform::desktop::FilePreferences>(dir_ / "prefs.json", nullptr);
    Prefs::Bind(prefs_.get());
    settings_.applicationId = "org.example.quobbeton";
    settings_.storeUrl = "https://store.example.org/apps/details?id=";
    settings_.storeFrontUrl = "https://store.example.org/";
    settings_.leaderboardId = "classic_top_levels";
    settings_.probeUrl = kProbeUrl;
    http_ = std::make_unique<CannedHttp>(*engine_);
    games_ = std::make_unique<platform::desktop::DesktopGamesService>(settings_);
    share_ = std::make_unique<platform::desktop::DesktopShareSheet>(settings_);
    MenuServices::settings = &settings_;
    MenuServices::games = games_.get();
    MenuServices::share = share_.get();
    MenuServices::http = http_.get();
    MenuServices::urlOpener = &opener_;
    GameplayLinks::Reset();
    SoundManager::onPlayed = [this](SFX s) { sounds_.push_back(s); };
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log_.emplace_back(line); });
    StartScene();
  }
  void TearDown() override {
    engine::Log::SetSink({});
    SoundManager::onPlayed = {};
    GameplayLinks::Reset();
    http_.reset();
    engine_.reset();
    games_.reset();
    share_.reset();
    MenuServices::Reset();
    Prefs::Bind(nullptr);
    prefs_.reset();
    std::filesystem::remove_all(dir_);
  }

  // A (new) start of the scene.
  void StartScene() {
    // Preferences, clock, sounds and log lines carry over from the scene before.
    engine_->scenes().LoadScene("Menus");
    Frames(3);
  }
  engine::SimulatedClock& clock() { return static_cast<engine::SimulatedClock&>(engine_->clock()); }

  // The topmost visible object called `name` or ".../name".
  engine::Object* Visible(const std::string& name) {
    engine::Object* found = nullptr;
    engine_->scenes().Walk([&](engine::Object& o) {
      std::string path(o.BaseName());
      // Built from the object upwards: "Fill" becomes "StarBar/Fill", and so on to the root.
      for (engine::Object* p = o.parent(); p; p = p->parent()) path.insert(0, "/").insert(0, p->BaseName());
      // Only whole steps of the path match, so "Hint" does not find "btnHint". A later match in
      // the walk replaces an earlier one.
      if (path == name || (path.size() > name.size() && path.ends_with("/" + name))) found = &o;
    });
    return found;
  }
  bool Shown(const std::string& name) { return Visible(name) != nullptr; }
  std::string TextOf(const std::string& name) {
    engine::Object* o = Visible(name);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    // The marker keeps a missing object, or one without a text, apart from a text that is shown
    // but empty.
    return text ? text->text() : "<none>";
  }

  // Presses and releases at the centre of `name`; fails when it is not shown or something covers it.
  void Tap(const std::string& name) {
    Frames(1);  // the layout of what the last press opened
    Tap(Visible(name), name);
  }
  void Tap(engine::Object* target, const std::string& name = "object") {
    Frames(1);
    ASSERT_NE(target, nullptr) << name << " is not shown";
    const glm::vec2 at = engine::Ui::CanvasCentre(*target);
    engine::Object* taker = engine_->eventSystem().PressTarget(at);
    bool ours = false;
    // The press may land on a child, such as a button's label, so the target counts as hit if it
    // is the taker or one of its ancestors.
    for (const engine::Object* p = taker; p && !ours; p = p->parent()) ours = p == target;
    ASSERT_TRUE(ours) << name << " is covered by " << (taker ? taker->name() : "nothing");
    // Down and up get a frame each, so that they are seen as two events. A press by name takes
    // four frames in all and one by object three, which matters where a test counts frames.
    engine_->input().InjectPointer(engine::PointerPhase::Down, at);
    Frames(1);
    engine_->input().InjectPointer(engine::PointerPhase::Up, at);
    Frames(1);
  }

  int Count(SFX s) const {
    int n = 0;
    for (SFX x : sounds_) n += x == s;
    return n;
  }
  bool Logged(const std::string& line) const {
    for (auto& l : log_)
      if (l.find(line) != std::string::npos) return true;
    return false;
  }
  // 200 is the balance of a player who has no coins stored yet.
  int Coins() const { return Prefs::GetInt("Coin", 200); }

  std::filesystem::path dir_;
  std::unique_ptr<platform::desktop::FilePreferences> prefs_;
  // MenuServices points at this object, so a test can change a value, such as probeUrl, while the
  // scene runs.
  platform::Settings settings_;
  std::unique_ptr<platform::desktop::DesktopGamesService> games_;
  std::unique_ptr<CannedHttp> http_;
  std::unique_ptr<platform::desktop::DesktopShareSheet> share_;
  platform::desktop::RecordingUrlOpener opener_;
  std::vector<SFX> sounds_;
  std::vector<std::string> log_;
};
