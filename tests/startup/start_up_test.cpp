#include <gtest/gtest.h>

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

}  // namespace
