#include <deque>
#include <utility>

#include <gtest/gtest.h>

#include "dev_server.h"
#include "engine/animator.h"
#include "gameplay/scenes/scene_loader.h"
#include "startup/iap_manager.h"
#include "startup_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

TEST_F(StartupTest, FirstRunEndsInTheTutorialAndLaterRunsAtHome) {
  Launch();
  Boot();
  EXPECT_EQ(*openedScene, "Tutorial");
  EXPECT_EQ(LoadingFillBar::ReqIndex, 11.0f);
  EXPECT_EQ(LoadingFillBar::toProgress, 100);
  EXPECT_EQ(Prefs::GetInt("FirstTime"), 1);
  EXPECT_EQ(Prefs::GetInt("haswin"), 1);
  // The layer canvases were there for any message of the start-up.
  EXPECT_NE(engine::Eng().scenes().Find("Canvas_Top"), nullptr);
  EXPECT_FALSE(user().Token().empty());
  EXPECT_TRUE(popups_->shown.empty());

  openedScene.reset();
  Launch();
  Boot();
  EXPECT_EQ(*openedScene, "Classic 1");
}

// Without the test's hook the full bar hands the switch to the loading scene's SceneLoader: the next scene
// loads behind the "Loading" screen and comes in only once that screen's animation has played out.
TEST_F(StartupTest, TheFullBarSwitchesBehindTheLoadingScreen) {
  Launch();
  LoadingFillBar::switchScene = {};
  auto& scenes = engine::Eng().scenes();
  LoadingFillBar* bar = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (bar = scenes.FindObjectOfType<LoadingFillBar>()) != nullptr; }, 1.0));
  ASSERT_NE(SceneLoader::Instance(), nullptr);
  engine::Object* screen = scenes.Find("LoadingCanvas/LoadingScreen");
  ASSERT_NE(screen, nullptr);
  auto* animator = screen->GetComponent<engine::Animator>();
  ASSERT_TRUE(RunUntil([&] { return bar->DisplayProgress() == 100; }, kBootGameSeconds));
  const double full = app_->engine().time().time();

  std::vector<std::string> states;
  auto inTutorial = [&] {
    if (scenes.activeScene()->name() == "Tutorial") return true;
    if (states.empty() || states.back() != animator->currentState())
      states.push_back(animator->currentState());
    return false;
  };
  ASSERT_TRUE(RunUntil(inTutorial, 10.0));
  EXPECT_GE(app_->engine().time().time() - full, 2.27);
  EXPECT_LT(app_->engine().time().time() - full, 4.0);
  EXPECT_EQ(states, (std::vector<std::string>{"Hidden", "loading_ani2", "loading_out"}));
  // The loader went with its scene.
  EXPECT_EQ(SceneLoader::Instance(), nullptr);
}

TEST_F(StartupTest, AReadThatFailsForGoodHoldsTheBarAtNinety) {
  beforeBoot = [this] {
    auto& http = app_->services().http;
    http = std::make_unique<FailingPathHttp>(std::move(http), "/plinqo/task/taskList");
  };
  Launch();
  RunSeconds(25);
  EXPECT_FALSE(openedScene.has_value());
  EXPECT_EQ(LoadingFillBar::ReqIndex, 10.0f);
  EXPECT_EQ(LoadingFillBar::toProgress, 90);
  // The player is offered the retry; nothing retries by itself.
  ASSERT_EQ(popups_->shown.size(), 1u);
  EXPECT_TRUE(popups_->shown[0].netError);
}

TEST_F(StartupTest, TheAdvertWaitGivesUpAfterTwentySecondsOfGameTime) {
  beforeBoot = [] { platform::SimulatedAdSource::Get().Configure({{"google", {{"init", "never"}}}}); };
  Launch();
  double authenticatedAt = -1;
  ASSERT_TRUE(RunUntil([&] {
    if (authenticatedAt < 0 && LoadingFillBar::ReqIndex >= 2) authenticatedAt = engine::Eng().time().time();
    return LoadingFillBar::ReqIndex >= 10 && engine::Eng().time().time() - authenticatedAt > 15;
  }));
  EXPECT_EQ(LoadingFillBar::ReqIndex, 10.0f) << "the advert step came before its time";
  Boot();
  const double waited = engine::Eng().time().time() - authenticatedAt;
  EXPECT_GE(waited, 20.0);
  EXPECT_LT(waited, 23.0);
  EXPECT_EQ(GlobalState::ADState, ADState::Null);
  platform::SimulatedAdSource::Get().Configure(Json::object());
}

TEST_F(StartupTest, ALaunchLinkWaitsUntilTheReadsHaveBeenSent) {
  Launch(Json::object(), "quobbeton://Spin/x?a=1");
  float stepWhenOpened = -1;
  std::string openedUrl;
  KvRouter::Instance().AddWillOpenRoute([&](const RouteInfo& info) {
    stepWhenOpened = LoadingFillBar::ReqIndex;
    openedUrl = info.url;
  });
  Boot();
  // Device authentication (two steps) came first; the link went out with the reads, before any reply.
  EXPECT_EQ(stepWhenOpened, 2.0f);
  EXPECT_EQ(openedUrl, "quobbeton://spin/x?a=1");
}

TEST_F(StartupTest, OfLinksHeldDuringStartUpOnlyTheLastOpens) {
  Launch();
  Frame();
  std::vector<std::string> opened;
  KvRouter::Instance().AddWillOpenRoute([&](const RouteInfo& info) { opened.push_back(info.url); });
  DeeplinkManager::Deliver("quobbeton://account");
  DeeplinkManager::Deliver("quobbeton://spin");
  EXPECT_TRUE(opened.empty());
  Boot();
  EXPECT_EQ(opened, std::vector<std::string>{"quobbeton://spin"});
  // Released links open at once; a malformed one is dropped.
  DeeplinkManager::Deliver("quobbeton://account");
  DeeplinkManager::Deliver("quobbeton:// broken");
  EXPECT_EQ(opened, (std::vector<std::string>{"quobbeton://spin", "quobbeton://account"}));
}

// The requests of a start-up: device authentication and the eight reads after it, and whether the
// request tells of a transport failure in the tips box rather than the net-error popup.
struct StartUpRequest {
  const char* name;
  const char* path;
  bool transportInTips = false;
};
constexpr StartUpRequest kStartUpRequests[] = {
    {"Authentication", "/auth/device"},
    {"Wheel", "/plinqo/bigTurntable/items"},
    {"Tasks", "/plinqo/task/taskList"},
    {"WebGift", "/plinqo/user/getWebgf", true},
    {"Activation", "/plinqo/user/activationInfo"},
    {"Shop", "/plinqo/shop/shopList"},
    {"Chest", "/plinqo/box/boxCoolingTime"},
    {"Props", "/plinqo/prop/getPropsNum"},
    {"Roles", "/plinqo/prop/roleList"},
};

void PrintTo(const StartUpRequest& request, std::ostream* out) {
  *out << request.path;
}

class StartUpRetry : public StartupTest, public testing::WithParamInterface<StartUpRequest> {};

// One request fails in every way in turn, and the player presses the same button of each popup that
// comes: each failure offers the request again, and once it gets through the start-up runs to its end.
TEST_P(StartUpRetry, EveryFailureOffersTheRequestAgainFromEachButton) {
  struct Failure {
    const char* kind;
    platform::HttpResponse reply;
    bool transport;  // the request layer gives no envelope
  };
  const Failure failures[] = {
      {"no connection", {false, 0, "", "connection refused"}, true},
      {"an HTML page", {true, 200, "<html><body>502 Bad Gateway</body></html>", ""}, true},
      {"a refusal with data null", {true, 200, R"({"code":0,"message":"Refused","data":null})", ""}, false},
      {"a refusal with data {}", {true, 200, R"({"code":0,"message":"Refused","data":{}})", ""}, false},
  };
  for (const bool pressOk : {true, false}) {
    SCOPED_TRACE(pressOk ? "pressing OK" : "pressing close");
    ScriptedPathHttp* http = nullptr;
    beforeBoot = [&] {
      std::deque<platform::HttpResponse> script;
      for (const auto& failure : failures) script.push_back(failure.reply);
      auto& slot = app_->services().http;
      auto scripted = std::make_unique<ScriptedPathHttp>(std::move(slot), GetParam().path, std::move(script));
      http = scripted.get();
      slot = std::move(scripted);
    };
    popups_->shown.clear();
    openedScene.reset();
    Launch();
    for (const Failure& failure : failures) {
      SCOPED_TRACE(failure.kind);
      const size_t before = popups_->shown.size();
      ASSERT_TRUE(RunUntil([&] { return popups_->shown.size() > before; })) << "no popup came";
      ASSERT_EQ(popups_->shown.size(), before + 1);
      EXPECT_FALSE(openedScene.has_value());
      const auto& popup = popups_->shown.back();
      // A refusal is told in the tips box, and so is a transport failure of a request that tells of it there.
      EXPECT_EQ(popup.netError, failure.transport && !GetParam().transportInTips);
      EXPECT_EQ(popup.type, TipsType::NetError);
      const auto& button = pressOk ? popup.ok : popup.close;
      ASSERT_TRUE(button) << "the popup leaves the loading screen with nothing that goes on";
      button();
    }
    Boot();
    EXPECT_EQ(http->passed, 1) << "the request after the failures went out once";
    EXPECT_EQ(LoadingFillBar::ReqIndex, 11.0f);
    EXPECT_EQ(popups_->shown.size(), 4u);
  }
}

INSTANTIATE_TEST_SUITE_P(StartupTest, StartUpRetry, testing::ValuesIn(kStartUpRequests),
                         [](const testing::TestParamInfo<StartUpRequest>& info) { return info.param.name; });

// The rule is the start-up's run's, not the loading scene's: once the bar has handed over (here the
// scene stays loaded, as the switch is only recorded), a failed read is offered again from its OK only.
TEST_F(StartupTest, OnceStartUpIsThroughAFailedReadIsOfferedAgainFromItsOkOnly) {
  Launch();
  Boot();
  ASSERT_NE(engine::Eng().scenes().GetScene(GameRoot::kLoadingScene), nullptr);
  app_->server()->SetFault({devserver::FaultKind::Http500, "/plinqo/shop/shopList", 1});
  NetManager::GetStoreInfo([](const std::shared_ptr<StoreInfo>&) {}, {});
  ASSERT_TRUE(RunUntil([&] { return !popups_->shown.empty(); }));
  EXPECT_TRUE(popups_->shown[0].netError);
  EXPECT_TRUE(popups_->shown[0].ok);
  EXPECT_FALSE(popups_->shown[0].close);
}

// A first start takes the device's language; a stored choice outranks it, and an unknown one is English.
TEST_F(StartupTest, TheLanguageComesFromThePreferenceOrElseTheDevice) {
  struct Case {
    const char* device;
    int stored;  // -1: no preference
    Language expected;
  } cases[] = {
      {"zh_CN", -1, Language::Simplified}, {"zh_TW", -1, Language::Traditional},
      {"en_US", -1, Language::English},    {"zh_TW", 2, Language::Simplified},
      {"zh_CN", 4, Language::English},     {"en_US", 1, Language::Traditional},
      {"zh_CN", 3, Language::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device << " " << c.stored);
    beforeBoot = [&] {
      Prefs::DeleteKey("dix");
      if (c.stored >= 0) Prefs::SetInt("dix", c.stored);
    };
    LanguageMgr::curLanguage = c.expected == Language::English ? Language::Simplified : Language::English;
    Launch({{"device", {{"systemLanguage", c.device}}}});
    ASSERT_TRUE(RunUntil([] { return GameRoot::Instance() != nullptr; }));
    EXPECT_EQ(LanguageMgr::CurLanguage(), c.expected);
  }
}

}  // namespace
