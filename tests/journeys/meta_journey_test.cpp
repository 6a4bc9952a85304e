// The lucky wheel, the sign-in calendar and the two task pages from the home screen, the deep links
// that open the wheel and the account panel, and panels closed while their advert or request is on its
// way.
#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "dev_server.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "foundation/text_keys.h"
#include "gameplay/board/init_map.h"
#include "journey_fixture.h"

namespace {

using devserver::FaultKind;

class MetaJourney : public JourneyTest {
 protected:
  // A rewarded advert: the card runs its three seconds and closes itself; its result comes half a
  // second later.
  void WatchAdvert() {
    Do("wait btnAdClose");
    Step(4);
  }
  // Runs frames until the advert's card has closed itself: its result is half a second away.
  void UntilTheCardCloses() {
    Do("wait btnAdClose");
    for (int i = 0; i < 600 && Visible("btnAdClose"); ++i) driver_->Frame();
    ASSERT_FALSE(Visible("btnAdClose"));
  }
  void TakeSpinReward() {
    Do("wait SpinRewardPanel/btnOK");
    Do("tap SpinRewardPanel/btnOK");
    Step(1);
  }
  // One spin from an open wheel, up to the reward popup's OK.
  void Spin() {
    Do("tap LuckyPanel/btnWatchAds");
    WatchAdvert();
    TakeSpinReward();
  }
  void OpenWheel() {
    Do("tap MainPanel/btnLucky");
    Do("wait LuckyPanel/btnClose");
  }
  // Wins level 1 along its stored route and goes home from the victory popup.
  void ClearALevel() {
    Do("tap btnPlay");
    ASSERT_TRUE(driver_->WaitFor("TopPanel/btnRetry", 5)) << "the level did not come";
    Step(0.6);
    const InitMap* map = InitMap::Instance();
    ASSERT_TRUE(map && map->level());
    std::vector<glm::ivec2> route;
    for (glm::vec2 p : map->level()->hintPoints) route.emplace_back(p);
    size_t next = 0;
    for (int swiped = 0; swiped < 100; ++swiped) {
      Json s = Do("state");
      if (s["won"]) break;
      const glm::ivec2 cell(s["cell"][0].get<int>(), s["cell"][1].get<int>());
      auto at = std::find(route.begin() + static_cast<long>(next), route.end(), cell);
      if (at != route.end()) next = static_cast<size_t>(at - route.begin()) + 1;
      ASSERT_LT(next, route.size()) << "the route ended without a win";
      const glm::ivec2 d = route[next] - cell;
      Do(std::string("swipe ") + (d.x < 0 ? "left" : d.x > 0 ? "right" : d.y > 0 ? "up" : "down"));
    }
    Do("wait VictoryPanel/btnOK");
    Do("tap VictoryPanel/btnOK");
    if (driver_->WaitFor("btnAdClose", 1)) Do("tap btnAdClose");
    ASSERT_TRUE(AtHome(10));
  }
};

TEST_F(MetaJourney, TheWheelTurnsOncePerAdvertAndPaysWhatTheServerDrew) {
  LaunchHome();
  OpenWheel();
  Shot("wheel");
  EXPECT_EQ(TextOf("LuckyPanel/btnWatchAds/Label"), "0/5");

  auto holdings = [this] {
    const UserManager& u = user();
    return std::vector<int>{u.goldNum(),   u.diamondNum(),     u.phyNum(),
                            u.undoPropNum, u.suggestPropNum(), u.shufflePropNum};
  };
  const std::vector<int> before = holdings();
  Do("tap LuckyPanel/btnWatchAds");
  WatchAdvert();
  // Turning: neither the spin button nor the close button does anything.
  ASSERT_TRUE(Visible("LuckyPanel/spinObj"));
  EXPECT_FALSE(Pressable("LuckyPanel/btnWatchAds"));
  Do("tap LuckyPanel/btnClose");
  Step(0.5);
  EXPECT_TRUE(Visible("LuckyPanel/btnClose"));
  // The popup shows the one thing the server granted, and how much of it.
  Do("wait SpinRewardPanel/btnOK");
  const std::vector<int> after = holdings();
  std::vector<int> grown;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) grown.push_back(after[i] - before[i]);
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_EQ(TextOf("SpinRewardPanel/txtCoin"), "+" + std::to_string(grown[0]));
  TakeSpinReward();

  // The cooldown runs on the button; once it is over, the count of today's spins.
  EXPECT_FALSE(Pressable("LuckyPanel/btnWatchAds"));
  EXPECT_EQ(TextOf("LuckyPanel/btnWatchAds/Label").back(), 's');
  Step(21);
  EXPECT_EQ(TextOf("LuckyPanel/btnWatchAds/Label"), "1/5");
  EXPECT_TRUE(Pressable("LuckyPanel/btnWatchAds"));

  Do("tap LuckyPanel/btnClose");
  ASSERT_TRUE(AtHome(5));
  ExpectBarMatchesServer();
}

TEST_F(MetaJourney, TheCalendarPaysTodaysDayOnceForAnAdvert) {
  LaunchHome();
  const int gold = user().goldNum();
  Do("tap MainPanel/btnSign");
  Do("wait Day1/getBtn");
  Step(1.5);
  Shot("calendar");
  for (int day = 2; day <= 7; ++day) {
    EXPECT_FALSE(Visible("Day" + std::to_string(day) + "/getBtn")) << day;
    EXPECT_TRUE(Visible("Day" + std::to_string(day) + "/rewardNum")) << day;
  }
  EXPECT_EQ(TextOf("Day3/rewardNum"), "+40");

  Do("tap Day1/getBtn");
  WatchAdvert();
  Do("wait RewardPanel/btnOK");
  EXPECT_EQ(TextOf("RewardPanel/txtItemNum1"), "+20");
  Do("tap RewardPanel/btnOK");
  Step(1);
  EXPECT_TRUE(Visible("Day1/completeIcon"));
  EXPECT_FALSE(Visible("Day1/getBtn"));
  EXPECT_EQ(user().goldNum(), gold + 20);
  Do("tap SignPanel/btnClose");
  ASSERT_TRUE(AtHome(5));
  ExpectBarMatchesServer();

  // Opened again the same day: day 1 claimed, nothing to claim.
  Do("tap MainPanel/btnSign");
  Do("wait Day1/completeIcon");
  Step(1.5);
  for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Visible("Day" + std::to_string(day) + "/getBtn")) << day;
}

TEST_F(MetaJourney, BothTaskPagesPayFinishedTasksAndRefuseUnfinishedOnes) {
  LaunchHome();
  ClearALevel();
  OpenWheel();
  Spin();
  Step(21);
  Do("tap LuckyPanel/btnClose");
  Step(1);
  ASSERT_TRUE(AtHome(5));
  ExpectBarMatchesServer();

  Do("tap MainPanel/btnTask");
  Do("wait Task1/okBtn");
  Shot("tasks-daily");
  EXPECT_FALSE(Pressable("TaskPanel/btnDaily")) << "the page shown";
  EXPECT_FALSE(Visible("Task21/okBtn")) << "achievements wait for their page";

  // A daily task that is not finished: the server says so and the row stays.
  Do("tap Task2/okBtn");
  WatchAdvert();
  Do("wait TipsPanel/btnOK");
  Do("tap TipsPanel/btnOK");
  Step(2);
  EXPECT_TRUE(Visible("Task2/okBtn"));

  // The finished one: its gold, and the row goes.
  int gold = user().goldNum();
  Do("tap Task1/okBtn");
  WatchAdvert();
  Do("wait SpinRewardPanel/txtCoin");
  EXPECT_EQ(TextOf("SpinRewardPanel/txtCoin"), "+20");
  TakeSpinReward();
  EXPECT_EQ(user().goldNum(), gold + 20);
  EXPECT_FALSE(Visible("Task1"));

  // The achievements: one wheel spin done.
  Do("tap TaskPanel/btnAchi");
  Do("wait Task21/okBtn");
  Shot("tasks-achievements");
  EXPECT_FALSE(Visible("Task1/okBtn"));
  gold = user().goldNum();
  Do("tap Task21/okBtn");
  WatchAdvert();
  TakeSpinReward();
  EXPECT_EQ(user().goldNum(), gold + 20);
  EXPECT_FALSE(Visible("Task21"));

  Do("tap TaskPanel/btnClose");
  ASSERT_TRUE(AtHome(5));
  ExpectBarMatchesServer();
}

TEST_F(MetaJourney, LinksOpenTheWheelAndTheAccountPanelAndAMalformedOneIsIgnored) {
  std::vector<std::string> warnings;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) warnings.emplace_back(line);
  });
  // Given on the command line: held until start-up has authenticated, then opened at home.
  Launch(Json::object(), "quobbeton://spin");
  ASSERT_TRUE(AtHome());
  EXPECT_TRUE(driver_->WaitFor("LuckyPanel/btnClose", 5));
  Do("tap LuckyPanel/btnClose");
  Step(1);

  Do("link quobbeton://Account/deep?x=1");
  EXPECT_TRUE(driver_->WaitFor("LoginPanel/btnClose", 5));
  Do("tap LoginPanel/btnClose");
  Step(1);

  for (const char* bad : {"quobbeton://spin:99999999", "quobbeton:/ /spin", "://", "quobbeton://sp in"}) {
    warnings.clear();
    Do(std::string("link ") + bad);
    Step(0.5);
    EXPECT_FALSE(Visible("LuckyPanel")) << bad;
    EXPECT_FALSE(Visible("LoginPanel")) << bad;
    EXPECT_FALSE(warnings.empty()) << bad << " was not logged";
  }
  engine::Log::SetSink({});
  EXPECT_TRUE(Pressable("MainPanel/btnSetting"));
  Do("link quobbeton://spin");
  EXPECT_TRUE(driver_->WaitFor("LuckyPanel/btnClose", 5));
}

// The task list and the calendar arrive unreadable: the tips box says so, and the panel can still be
// left for a home screen that works.
TEST_F(MetaJourney, PanelsWhoseDataDoesNotComeCanStillBeLeft) {
  LaunchHome();
  for (auto [button, path, panel] :
       {std::tuple{"MainPanel/btnTask", "/plinqo/task/taskList", "TaskPanel"},
        std::tuple{"MainPanel/btnSign", "/plinqo/sign/signInInfo", "SignPanel"}}) {
    app_->server()->SetFault({.kind = FaultKind::WrongTypes, .path = path});
    Do(std::string("tap ") + button);
    Do("wait TipsPanel/btnOK");
    Do("tap TipsPanel/btnOK");
    Step(1);
    Do(std::string("tap ") + panel + "/btnClose");
    Step(1);
    EXPECT_FALSE(Visible(panel));
    ASSERT_TRUE(AtHome(5));
    EXPECT_TRUE(Pressable("MainPanel/btnShop")) << panel << " left the request lock on";
  }
  ExpectBarMatchesServer();
}

// The wheel and the task panel closed in the half second between the end of the advert and its
// result, and the skin tab left while an unlock is on its way: nothing is left locked or dangling,
// and the status bar still agrees with the server. Run under the sanitizers.
TEST_F(MetaJourney, PanelsClosedWhileTheirAdvertOrRequestIsPendingLeaveNothingBehind) {
  LaunchHome();
  ClearALevel();

  OpenWheel();
  Do("tap LuckyPanel/btnWatchAds");
  UntilTheCardCloses();
  Do("tap LuckyPanel/btnClose");
  Step(6);
  EXPECT_FALSE(Visible("LuckyPanel"));
  EXPECT_TRUE(AtHome(5));
  EXPECT_TRUE(Pressable("MainPanel/btnTask")) << "the request lock was left on";
  ExpectBarMatchesServer();

  Do("tap MainPanel/btnTask");
  Do("wait Task1/okBtn");
  Do("tap Task1/okBtn");
  UntilTheCardCloses();
  Do("tap TaskPanel/btnClose");
  // The advert was watched: the claim goes through and its reward shows over the home screen.
  TakeSpinReward();
  Step(2);
  EXPECT_FALSE(Visible("TaskPanel"));
  EXPECT_TRUE(Pressable("MainPanel/btnShop")) << "the request lock was left on";
  ExpectBarMatchesServer();

  // The unlock shows no spinner, so the shop can be left while the server is slow to answer.
  Do("tap MainPanel/btnShop");
  Do("tap ShopPanel/btnSkinShop");
  Do("wait Skin10002/btnCanBuy");
  app_->server()->SetFault({.kind = FaultKind::Hold, .path = "/plinqo/prop/unlockRole"});
  Do("tap Skin10002/btnCanBuy");
  Do("tap ShopPanel/btnExit");
  Step(0.7);
  EXPECT_FALSE(Visible("ShopPanel"));
  app_->server()->ReleaseHeld();
  ASSERT_TRUE(AtHome(5));
  Step(1);
  ExpectBarMatchesServer();
}

}  // namespace
