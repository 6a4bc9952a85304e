// Seeded random play: a player who taps whatever button shows, swipes, opens links and waits, while the
// development server goes down, answers late or talks nonsense and the advert networks fail. The game
// must not crash, must let no error escape into the frame loop, must never keep the request lock up for
// good, and must always offer a way back to the home screen or a retry.
//
// QB_RANDOM_PLAY_SECONDS sets the simulated seconds of play (a short run by default); QB_RANDOM_PLAY_SEED
// the seed; QB_RANDOM_PLAY_VERBOSE lists the error lines seen. A failure names the seed and the last
// actions, so that the run can be repeated.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "dev_server.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "foundation/global_ui.h"
#include "journeys/journey_fixture.h"
#include "platform/desktop/ads/simulated_ad_source.h"

namespace {

// Simulated seconds of play when QB_RANDOM_PLAY_SECONDS is not set: less under the sanitizers, which
// run every test at a fraction of the speed.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kDefaultSeconds = 240;
#else
constexpr double kDefaultSeconds = 900;
#endif

double EnvNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  return end && *end == '\0' && value >= 0 ? value : fallback;
}

// What the frame loop logs when a callback, an update or a routine throws: an error nobody caught.
bool IsUncaught(std::string_view line) {
  static constexpr std::string_view kWheres[] = {"routine",
                                                 "Awake:",
                                                 "OnEnable:",
                                                 "OnDisable:",
                                                 "OnDestroy:",
                                                 "Start:",
                                                 "Update:",
                                                 "input:",
                                                 "tween:",
                                                 "sequence:",
                                                 "animator:",
                                                 "drawing:",
                                                 "http reply:",
                                                 "delayed call ",
                                                 "OnApplicationPause:",
                                                 "simulated advert:",
                                                 "service stand-in:",
                                                 "sign-in stand-in:"};
  for (auto where : kWheres)
    if (line.substr(0, where.size()) == where) return true;
  return line.find("unknown error") != std::string_view::npos;
}

// Buttons that leave a popup or a screen, or try again; the way home is made of these.
bool IsWayOut(std::string_view name) {
  static constexpr std::string_view kWords[] = {"Close", "Exit",  "Back",     "Home",  "OK",     "Cancel",
                                                "No",    "Later", "Continue", "Pause", "Setting"};
  for (auto word : kWords)
    if (name.find(word) != std::string_view::npos) return true;
  return false;
}

class RandomPlay : public JourneyTest {
 protected:
  // Longest the request lock may stay up while the player waits, in seconds of game time (an advert
  // show that never answers is given up after a minute).
  static constexpr double kLockLimitSeconds = 75.0;
  // Taps on ways out within which the home screen (or, while the server fails, a retry) must come.
  static constexpr int kWayOutTaps = 40;

  void SetUp() override {
    JourneyTest::SetUp();
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Error) return;
      ++errorCounts_[std::string(line.substr(0, 70))];
      if (IsUncaught(line)) uncaught_.emplace_back(line);
    });
  }
  void TearDown() override {
    JourneyTest::TearDown();
    engine::Log::SetSink({});
    if (std::getenv("QB_RANDOM_PLAY_VERBOSE")) {
      for (const auto& [line, count] : errorCounts_) std::fprintf(stderr, "%6d  %s\n", count, line.c_str());
    }
  }

  // --- what the player does -------------------------------------------------------------------

  void Note(std::string action) {
    history_.push_back(fmt::format("[{:.1f}s] {}", Now(), std::move(action)));
    if (history_.size() > 40) history_.pop_front();
  }
  // Launches and changes of the server and the advert networks, kept apart so that they stay in view.
  void NoteCondition(std::string change) {
    Note(std::move(change));
    conditions_.push_back(history_.back());
    if (conditions_.size() > 12) conditions_.pop_front();
  }
  std::string History() const {
    std::string text = fmt::format("seed {}; the last conditions:\n", seed_);
    for (const auto& line : conditions_) text += "  " + line + "\n";
    text += "the last actions:\n";
    for (const auto& line : history_) text += "  " + line + "\n";
    return text;
  }
  double Now() { return app_ ? app_->engine().time().unscaledTime() + clockBase_ : clockBase_; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  std::vector<std::string> Buttons(bool wayOutOnly) {
    std::vector<std::string> paths;
    const Json tree = driver_->Execute("tree");
    for (const auto& entry : tree["objects"]) {
      if (!entry["button"].get<bool>()) continue;
      const std::string path = entry["path"];
      const std::string name = path.substr(path.rfind('/') + 1);
      if (!wayOutOnly || IsWayOut(name)) paths.push_back(path);
    }
    return paths;
  }
  void TapOneOf(const std::vector<std::string>& paths) {
    if (paths.empty()) {
      Note("no button to tap; wait");
      Step(1);
      return;
    }
    const std::string& path = paths[Pick(static_cast<int>(paths.size()))];
    Json answer = driver_->Execute("tap " + path);
    const std::string error = answer.value("error", "");
    Note("tap " + path + (error.empty() ? "" : " (" + error + ")"));
    // What covers the button is what the player touches then: an open list, its blocker, a popup.
    static constexpr std::string_view kCovered = " is covered by ";
    if (const auto at = error.find(kCovered); at != std::string::npos && Chance(0.5)) {
      const std::string cover = error.substr(at + kCovered.size());
      if (cover != "nothing") Note("tap " + cover + " " + driver_->Execute("tap " + cover).dump());
    }
  }

  Json AdsSettings() {
    static constexpr const char* kNetworks[] = {"google", "ironsource", "vendor", "pangle", "applovin"};
    static constexpr const char* kInit[] = {"ok", "ok", "fail", "never"};
    static constexpr const char* kShow[] = {"ok", "ok", "fail", "never"};
    Json ads = Json::object();
    for (const char* network : kNetworks) {
      if (Chance(0.5)) continue;
      ads[network] = {{"init", kInit[Pick(4)]},      {"load", Chance(0.7) ? "ok" : "fail"},
                      {"show", kShow[Pick(4)]},      {"latencySeconds", Between(0, 4)},
                      {"repeatEvents", Chance(0.2)}, {"rewardAfterClose", Chance(0.2)}};
    }
    return ads;
  }
  void ChangeAnAdvertNetwork() {
    platform::AdNetworkBehaviour b;
    b.init = static_cast<platform::AdNetworkBehaviour::Init>(Pick(3));
    b.loads = Chance(0.6);
    b.show = static_cast<platform::AdNetworkBehaviour::Show>(Pick(3));
    b.latencySeconds = Between(0.02, 5);
    b.repeatEvents = Chance(0.2);
    b.rewardAfterClose = Chance(0.2);
    const auto network = static_cast<platform::AdNetwork>(Pick(platform::kAdNetworkCount));
    platform::SimulatedAdSource::Get().SetBehaviour(network, b);
    NoteCondition(fmt::format("advert network {}: init {} loads {} show {}",
                              platform::SimulatedAdSource::NetworkName(network), static_cast<int>(b.init),
                              b.loads, static_cast<int>(b.show)));
  }

  void ChangeTheServer() {
    static constexpr const char* kPaths[] = {"",
                                             "",
                                             "",
                                             "/auth/device",
                                             "/plinqo/shop/buyGoods",
                                             "/plinqo/playLog/entranceByPhysical",
                                             "/plinqo/playLog/getReward",
                                             "/plinqo/bigTurntable/reward",
                                             "/plinqo/physical/recovery",
                                             "/plinqo/sign/signIn",
                                             "/payment/transaction/verifyV2"};
    devserver::Fault fault;
    fault.kind = static_cast<devserver::FaultKind>(Pick(7));
    fault.path = kPaths[Pick(static_cast<int>(std::size(kPaths)))];
    fault.times = Chance(0.3) ? -1 : 1 + Pick(6);
    fault.stall = std::chrono::milliseconds(20 + Pick(400));
    app_->server()->SetFault(fault);
    NoteCondition(
        fmt::format("server fault {} on \"{}\" x{}", static_cast<int>(fault.kind), fault.path, fault.times));
  }
  void SetServerDown(bool down) {
    auto& url = app_->services().settings.backend.developmentUrl;
    if (down == serverDown_) return;
    if (down) {
      upUrl_ = url;
      url = "http://127.0.0.1:9";  // the discard port: nothing listens there
    } else {
      url = upUrl_;
    }
    serverDown_ = down;
    NoteCondition(down ? "server down" : "server up");
  }
  void MendEverything() {
    SetServerDown(false);
    app_->server()->SetFault({});
    for (int n = 0; n < platform::kAdNetworkCount; ++n)
      platform::SimulatedAdSource::Get().SetBehaviour(static_cast<platform::AdNetwork>(n), {});
    NoteCondition("server and advert networks mended");
  }

  std::string RandomLink() {
    static const std::vector<std::string> kLinks = {"quobbeton://spin",
                                                    "quobbeton://account",
                                                    "QUOBBETON://Spin/?a=1&a=2#x",
                                                    "quobbeton://account?%zz",
                                                    "quobbeton://nowhere",
                                                    "quobbeton://",
                                                    "quobbeton:spin",
                                                    "spin",
                                                    "http://example.org/x",
                                                    "",
                                                    "://",
                                                    "quobbeton://spin:99999",
                                                    "quobbeton://a@spin:1/?",
                                                    std::string(3000, 's')};
    return kLinks[Pick(static_cast<int>(kLinks.size()))];
  }

  void Relaunch(bool withFaults) {
    if (app_) clockBase_ = Now();
    Shutdown();
    serverDown_ = false;
    Json settings = {{"standIns", {{"ads", AdsSettings()}}}};
    std::optional<std::string> link;
    if (Chance(0.15)) link = RandomLink();
    Launch(settings, link);
    NoteCondition("launch" + (link ? " with link " + link->substr(0, 40) : std::string()) + " ads " +
                  settings["standIns"]["ads"].dump().substr(0, 120));
    if (withFaults && Chance(0.3)) ChangeTheServer();
    lockSince_.reset();
  }

  // --- what is checked --------------------------------------------------------------------------

  void CheckAfterAction() {
    ASSERT_TRUE(uncaught_.empty()) << "an error escaped into the frame loop: " << uncaught_.front() << "\n"
                                   << History();
    auto* lock = ReqLoading::instance();
    if (lock && lock->isShow() && !AnyButtonTakesTaps()) {
      if (!lockSince_) lockSince_ = Now();
      ASSERT_LT(Now() - *lockSince_, kLockLimitSeconds)
          << "the request lock has been up for " << Now() - *lockSince_ << " s\n"
          << History();
    } else {
      lockSince_.reset();
    }
  }

  // Whether a press at the centre of `o` reaches it (nothing covers it).
  bool TakesTaps(engine::Object* o) {
    if (!o) return false;
    engine::Object* taker = app_->engine().eventSystem().PressTarget(engine::Ui::CanvasCentre(*o));
    for (engine::Object* p = taker; p; p = p->parent())
      if (p == o) return true;
    return false;
  }
  // A popup above the request lock (a retry, say) leaves the player a way on.
  bool AnyButtonTakesTaps() {
    for (const auto& path : Buttons(false))
      if (TakesTaps(driver_->FindVisible(path))) return true;
    return false;
  }
  // The home screen, shown and taking taps.
  bool HomeTakesTaps() {
    return Visible("TopPanel/CoinTxt") && TakesTaps(driver_->FindVisible("MainPanel/btnSetting"));
  }
  // A popup that tries the failed request again (its OK) or says why it failed.
  bool RetryShown() {
    for (const auto& path : Buttons(true))
      if ((path.find("NetErrorPanel") != std::string::npos || path.find("TipsPanel") != std::string::npos) &&
          TakesTaps(driver_->FindVisible(path)))
        return true;
    return false;
  }

  // Taps only ways out until the home screen takes taps (or, when `retryWillDo`, a retry shows).
  void ExpectWayHome(bool retryWillDo) {
    for (int tap = 0; tap < kWayOutTaps; ++tap) {
      if (app_->engine().quitting()) {
        Note("the game closed; start it again");
        Relaunch(false);
      }
      Step(0.5);
      if (HomeTakesTaps()) return;
      if (retryWillDo && RetryShown()) return;
      TapOneOf(Buttons(true));
      CheckAfterAction();
      if (HasFatalFailure()) return;
      if (tap % 10 == 9) Step(10);  // a start-up or an advert that takes its time
    }
    FAIL() << (retryWillDo ? "neither the home screen nor a retry came" : "the home screen did not come back")
           << " within " << kWayOutTaps << " taps on ways out; on screen:\n"
           << driver_->Execute("tree").dump() << "\n"
           << History();
  }

  void PlayOneAction() {
    if (app_->engine().quitting()) {
      Note("the game closed; start it again");
      Relaunch(true);
      return;
    }
    const int roll = Pick(1000);
    if (roll < 460) {
      TapOneOf(Buttons(false));
    } else if (roll < 600) {
      static constexpr const char* kWays[] = {"up", "down", "left", "right"};
      const char* way = kWays[Pick(4)];
      driver_->Execute(std::string("swipe ") + way);
      Note(std::string("swipe ") + way);
    } else if (roll < 640) {
      std::string link = RandomLink();
      driver_->Execute("link " + link);
      Note("link " + link.substr(0, 60));
    } else if (roll < 800) {
      double seconds = Between(0.05, 5);
      Step(seconds);
      Note(fmt::format("wait {:.1f}s", seconds));
    } else if (roll < 830) {
      double seconds = Between(30, 1200);
      Note(fmt::format("wait {:.0f}s", seconds));
      // In pieces, so that the lock is watched on the way.
      for (double left = seconds; left > 0 && !HasFatalFailure(); left -= 10) {
        Step(std::min(left, 10.0));
        CheckAfterAction();
      }
    } else if (roll < 900) {
      ChangeTheServer();
    } else if (roll < 930) {
      SetServerDown(!serverDown_);
    } else if (roll < 960) {
      ChangeAnAdvertNetwork();
    } else if (roll < 975) {
      ExpectWayHome(true);
    } else if (roll < 980) {
      Relaunch(true);
    } else {
      app_->server()->SetFault({});
      SetServerDown(false);
      NoteCondition("server answers again");
    }
  }

  std::mt19937_64 rng_;
  std::uint64_t seed_ = 0;
  std::deque<std::string> history_, conditions_;
  std::vector<std::string> uncaught_;
  std::map<std::string, int> errorCounts_;
  std::optional<double> lockSince_;
  double clockBase_ = 0;
  bool serverDown_ = false;
  std::string upUrl_;
};

TEST_F(RandomPlay, NothingBreaksUnderFaults) {
  seed_ = static_cast<std::uint64_t>(EnvNumber("QB_RANDOM_PLAY_SEED", 20261229));
  const double total = EnvNumber("QB_RANDOM_PLAY_SECONDS", kDefaultSeconds);
  rng_.seed(seed_);
  int rounds = 0, actions = 0;
  while (Now() < total && !HasFatalFailure()) {
    ++rounds;
    Relaunch(true);
    const double roundEnd = Now() + Between(300, 2400);
    while (Now() < roundEnd && Now() < total && !HasFatalFailure()) {
      PlayOneAction();
      ++actions;
      if (!HasFatalFailure()) CheckAfterAction();
    }
    if (HasFatalFailure()) break;
    // With the faults still in place there is a way home or a retry; once they are mended, home.
    ExpectWayHome(true);
    if (HasFatalFailure()) break;
    MendEverything();
    ExpectWayHome(false);
  }
  RecordProperty("rounds", rounds);
  RecordProperty("actions", actions);
  std::fprintf(stderr, "random play: seed %llu, %.0f simulated seconds, %d rounds, %d actions\n",
               static_cast<unsigned long long>(seed_), Now(), rounds, actions);
}

}  // namespace

namespace {

// Start-up whose first requests fail: a retry shows, and once the server answers, home comes.
TEST_F(RandomPlay, StartUpOffersARetryWhenItsRequestsFail) {
  const devserver::FaultKind kinds[] = {devserver::FaultKind::Http500, devserver::FaultKind::HtmlPage,
                                        devserver::FaultKind::EmptyBody, devserver::FaultKind::WrongTypes,
                                        devserver::FaultKind::LoseReply};
  for (const auto kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    Launch();
    app_->server()->SetFault({kind, "", 3});
    for (int step = 0; step < 60 && !HomeTakesTaps() && !RetryShown(); ++step) Step(0.5);
    EXPECT_TRUE(HomeTakesTaps() || RetryShown()) << driver_->Execute("tree").dump();
    app_->server()->SetFault({});
    ExpectWayHome(false);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
