// The main road of the game, played through the driver against the development server: the first run
// from the loading screen through the tutorial to the second level, a second start on the same device,
// the level's own buttons, the home screen's limits, the server failing at start-up and at a level
// clear, and what authentication can announce.
#include <algorithm>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "dev_server.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "foundation/text_keys.h"
#include "gameplay/board/init_map.h"
#include "journey_fixture.h"
#include "platform/desktop/xdg_url_opener.h"

namespace {

using devserver::FaultKind;

constexpr const char* kClearPath = "/plinqo/playLog/getRewardByFood";

class MainRoad : public JourneyTest {
 protected:
  // A device that has never run the game: the loading bar leads to the tutorial.
  void LaunchFirstRun(const Json& settings = Json::object()) {
    Launch(settings);
    Prefs::SetInt(LoadingFillBar::kFirstTimeKey, 0);
  }

  devserver::DevServer& server() { return *app_->server(); }
  void ServerDown() { server().SetFault({.kind = FaultKind::Http500, .times = -1}); }
  void ServerBack() { server().SetFault({}); }
  // The development switches that the server reads at every device authentication.
  void WriteSwitches(const Json& switches) {
    std::ofstream(dataDir_ / "server" / "dev-switches.json") << switches.dump();
  }

  Json State() { return Do("state"); }
  std::string Scene() { return State()["scene"]; }

  // Play from the home screen, and wait until the piece takes swipes.
  void Play() {
    Do("tap btnPlay");
    ASSERT_TRUE(driver_->WaitFor("TopPanel/btnRetry", 5)) << "the level's status bar did not come";
    Step(0.6);
  }
  // Swipes along the level's stored route from wherever the piece rests, as a player who knows the way:
  // through the win, or `swipes` times.
  ::testing::AssertionResult FollowRoute(int swipes = 200) {
    const InitMap* map = InitMap::Instance();
    if (!map || !map->level()) return ::testing::AssertionFailure() << "no level is up";
    std::vector<glm::ivec2> route;
    for (glm::vec2 p : map->level()->hintPoints) route.emplace_back(p);
    size_t next = 0;
    for (int swiped = 0;; ++swiped) {
      Json s = State();
      if (s["won"] || swiped == swipes) return ::testing::AssertionSuccess();
      if (swiped == 200) return ::testing::AssertionFailure() << "no win after 200 swipes";
      const glm::ivec2 cell(s["cell"][0].get<int>(), s["cell"][1].get<int>());
      auto at = std::find(route.begin() + static_cast<long>(next), route.end(), cell);
      if (at != route.end()) next = static_cast<size_t>(at - route.begin()) + 1;
      if (next >= route.size()) return ::testing::AssertionFailure() << "the route ended without a win";
      const glm::ivec2 d = route[next] - cell;
      const char* way = d.x < 0 ? "left" : d.x > 0 ? "right" : d.y > 0 ? "up" : "down";
      Json r = driver_->Execute(std::string("swipe ") + way);
      if (!r.value("ok", false)) return ::testing::AssertionFailure() << r.dump();
    }
  }
  // Wins the level in play and waits for the victory popup.
  void WinToVictory() {
    ASSERT_TRUE(FollowRoute());
    ASSERT_TRUE(driver_->WaitFor("VictoryPanel/btnOK", 10)) << "no victory popup";
  }
  // Wins the level in play and goes home from the victory popup, with the interstitials it shows by the
  // passed level: from level 11 on as the stars land, up to level 9 on leaving, none at level 10.
  void WinAndGoHome() {
    WinToVictory();
    const int passed = user().passLevel();
    ExpectInterstitial(passed >= 11, "as the stars land at passed level " + std::to_string(passed));
    Do("tap VictoryPanel/btnOK");
    ExpectInterstitial(passed <= 9, "on leaving at passed level " + std::to_string(passed));
    ASSERT_TRUE(AtHome(10));
  }
  // Closes the interstitial that should be showing, or sees that none comes.
  void ExpectInterstitial(bool expected, const std::string& when) {
    const bool shown = driver_->WaitFor("btnAdClose", expected ? 5 : 1);
    EXPECT_EQ(shown, expected) << (expected ? "no interstitial " : "an interstitial ") << when;
    if (shown) Do("tap btnAdClose");
  }
  // The victory popup that a retried clear ends in: it pays what it shows on top of `gold`, and its OK
  // leads home with the bar as the server has it. Returns the gold it showed.
  int CollectVictory(int gold) {
    EXPECT_TRUE(driver_->WaitFor("VictoryPanel/btnOK", 10));
    const int won = std::stoi(TextOf("VictoryPanel/txtCoin").substr(1));
    EXPECT_EQ(user().goldNum(), gold + won);
    const int passed = user().passLevel();
    Do("tap VictoryPanel/btnOK");
    ExpectInterstitial(passed <= 9, "on leaving at passed level " + std::to_string(passed));
    EXPECT_TRUE(AtHome(10));
    ExpectBarMatchesServer();
    return won;
  }
  // A rewarded advert: the card runs its three seconds and closes itself.
  void WatchAdvert() {
    Do("wait btnAdClose");
    Step(4);
  }
  // Leaves the level in play through the settings panel and its confirmation.
  void LeaveLevel() {
    Do("tap TopPanel/btnSetting");
    Do("tap SettingPanel/btnHome");
    Do("wait TipsPanel/btnOK");
    EXPECT_EQ(TextOf("TipsPanel/txtCont"), Text(TextKey::kLeaveLevelText));
    Do("tap TipsPanel/btnOK");
    ASSERT_TRUE(AtHome(5));
  }
  bool VibrationShownOff() {
    engine::Object* o = driver_->FindVisible("SettingPanel/btnMusic");
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() == engine::Sprite::Load("Sprites/ui/toggle_off");
  }
  const std::vector<std::string>& OpenedUrls() {
    return dynamic_cast<platform::desktop::RecordingUrlOpener&>(*app_->services().urlOpener).opened();
  }
};

TEST_F(MainRoad, FirstRunThroughTheTutorialToTheNextLevelAndASecondStartKeepsWhatWasChosen) {
  LaunchFirstRun();
  // The loading bar counts up, never back, and leaves only when it is (nearly) full.
  std::vector<int> shown;
  for (int frame = 0; frame < 60 * 60 && Scene() != "Tutorial"; ++frame) {
    const std::string text = TextOf("LoadingBar/txtProgress");
    if (text != "<none>") {
      const int percent = std::stoi(text);
      if (shown.empty() || shown.back() != percent) shown.push_back(percent);
      if (percent == 50) Shot("first-loading");
    }
    driver_->Frame();
  }
  ASSERT_EQ(Scene(), "Tutorial");
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GE(shown.back(), 99);
  EXPECT_EQ(LoadingFillBar::ReqIndex, 11.0f) << "every start-up step reports once";
  Shot("first-tutorial");

  Do("swipe right");
  Step(2);
  Do("swipe down");
  Do("tap btnPlayGame");
  ASSERT_TRUE(AtHome());
  Shot("first-home");
  EXPECT_EQ(TextOf("MainPanel/Level"), "LV.1");
  EXPECT_EQ(TextOf("chestStarText"), Text(TextKey::kStarChest));
  const Balances start = Bar();

  Play();
  EXPECT_EQ(State()["mode"], "Classic");
  EXPECT_EQ(State()["level"], 1);
  EXPECT_FALSE(Visible("MainPanel/btnPlay")) << "the home screen shows through the level";
  EXPECT_EQ(TextOf("TopPanel/Game_LevelTxt"), "LV.1");
  Shot("first-level");
  WinToVictory();
  Shot("first-victory");
  const int won = std::stoi(TextOf("VictoryPanel/txtCoin").substr(1));
  EXPECT_GT(won, 0);

  // Double the gold: an advert, then the backend pays the second half.
  Do("tap VictoryPanel/btnX2");
  WatchAdvert();
  Step(2);
  const int doubled = std::stoi(TextOf("VictoryPanel/txtCoin").substr(1));
  EXPECT_EQ(doubled, 2 * won);
  EXPECT_FALSE(Visible("VictoryPanel/btnX2")) << "the doubling can be asked for again";
  Do("tap VictoryPanel/btnOK");
  EXPECT_FALSE(driver_->WaitFor("btnAdClose", 1)) << "an advert after a doubled reward";
  ASSERT_TRUE(AtHome(5));
  EXPECT_TRUE(Visible("TopPanel/CoinTxt"));
  EXPECT_FALSE(Visible("TopPanel/btnRetry")) << "the status bar kept its level form";
  EXPECT_EQ(TextOf("MainPanel/Level"), "LV.2");
  EXPECT_EQ(std::stoi(Bar().gold), std::stoi(start.gold) + 2 * won);
  ExpectBarMatchesServer();

  Play();
  EXPECT_EQ(State()["level"], 2);
  LeaveLevel();

  // Simplified Chinese and vibration off, chosen at home.
  Do("tap MainPanel/btnSetting");
  Do("wait SettingPanel/btnHome");
  Do("tap SettingPanel/btnMusic");
  EXPECT_TRUE(VibrationShownOff());
  const std::string englishTitle = TextOf("SettingPanel/txtTitle");
  const std::string englishChest = TextOf("chestStarText");
  Do("tap languageDropdown");
  Do("tap Item 1");
  EXPECT_EQ(LanguageMgr::curLanguage, Language::Simplified);
  EXPECT_NE(TextOf("SettingPanel/txtTitle"), englishTitle);
  EXPECT_EQ(TextOf("SettingPanel/txtTitle"), Text(TextKey::kSettingsTitle));
  Do("tap SettingPanel/btnClose");
  Step(1);
  const std::string chinese = TextOf("chestStarText");
  EXPECT_NE(chinese, englishChest) << "the home screen kept the old language";
  EXPECT_EQ(chinese, Text(TextKey::kStarChest));

  Launch();
  ASSERT_TRUE(AtHome());
  EXPECT_EQ(LanguageMgr::curLanguage, Language::Simplified);
  EXPECT_EQ(TextOf("chestStarText"), chinese);
  EXPECT_EQ(TextOf("MainPanel/Level"), "LV.2");
  Do("tap MainPanel/btnSetting");
  Do("wait SettingPanel/btnHome");
  EXPECT_TRUE(VibrationShownOff());
  Shot("second-start-settings");
}

TEST_F(MainRoad, TheLevelsOwnButtonsAndTheHomeScreensLimits) {
  LaunchHome();
  Play();
  const Json begin = State();

  // Pause and resume.
  Do("tap TopPanel/btnSetting");
  Do("wait SettingPanel/btnClose");
  EXPECT_TRUE(State()["paused"]);
  Do("tap SettingPanel/btnClose");
  Step(1);
  EXPECT_FALSE(State()["paused"]);

  // Retry puts the piece back at the start.
  ASSERT_TRUE(FollowRoute(1));
  ASSERT_FALSE(State()["won"]);
  EXPECT_NE(State()["cell"], begin["cell"]);
  Do("tap TopPanel/btnRetry");
  Step(1);
  EXPECT_EQ(State()["cell"], begin["cell"]);

  // A hint with props spends one (the badge shows the count the server sends back); the level goes on.
  const int props = user().suggestPropNum();
  ASSERT_GT(props, 0);
  for (int i = 1; i <= props; ++i) {
    Do("tap TopPanel/btnTips");
    Step(1);
    EXPECT_EQ(TextOf("TopPanel/Game_TipsTxt"), std::to_string(props - i));
  }
  EXPECT_FALSE(State()["paused"]);
  LeaveLevel();
  EXPECT_FALSE(Visible("TopPanel/btnRetry"));
  EXPECT_EQ(user().suggestPropNum(), 0);

  // Without props the hint offers the shop, and the level waits for it.
  Play();
  Do("tap TopPanel/btnTips");
  Do("wait ShopPanel/btnExit");
  EXPECT_TRUE(State()["paused"]);
  Do("tap ShopPanel/btnExit");
  Step(1);
  EXPECT_FALSE(State()["paused"]);
  EXPECT_TRUE(Visible("TopPanel/btnRetry"));
  LeaveLevel();

  // Play on until the stamina is spent: then the Life box, whose OK leads to the shop. (Entering the same
  // level again at once is not charged twice, so each game is won.)
  const int least = user().infoFromBackEnd_PhysicalStrength->lessPhysical;
  for (int plays = 0; plays < 20 && user().phyNum() >= least; ++plays) {
    Play();
    WinAndGoHome();
  }
  ASSERT_LT(user().phyNum(), least);
  const std::string level = TextOf("MainPanel/Level");
  Do("tap btnPlay");
  Do("wait TipsPanel/btnOK");
  EXPECT_EQ(TextOf("TipsPanel/txtTitle"), Text(TextKey::kNotEnoughStamina));
  Do("tap TipsPanel/btnOK");
  Do("wait ShopPanel/btnExit");
  Do("tap ShopPanel/btnExit");
  ASSERT_TRUE(AtHome(5));
  EXPECT_EQ(TextOf("MainPanel/Level"), level);
}

TEST_F(MainRoad, TheStarChestOpensWhenFullAndPaysOnce) {
  LaunchHome();
  const int needed = user().appInfo_starsNum;
  ASSERT_GT(needed, 0);
  // A chest that is not full only bumps.
  Do("tap btnStarBox");
  EXPECT_FALSE(driver_->WaitFor("btnAdClose", 1));
  for (int i = 0; i < needed; ++i) {
    Play();
    WinAndGoHome();
  }
  EXPECT_EQ(TextOf("chestProgressText"), "Full");
  const int gold = user().goldNum();
  Do("tap btnStarBox");
  WatchAdvert();
  Do("wait ChestRewardPanel/btnOK");
  const int reward = std::stoi(TextOf("ChestRewardPanel/txtCoin").substr(1));
  EXPECT_GT(reward, 0);
  Do("tap ChestRewardPanel/btnOK");
  Step(1);
  EXPECT_EQ(user().goldNum(), gold + reward);
  EXPECT_EQ(TextOf("chestProgressText"), "0/" + std::to_string(needed));
  ExpectBarMatchesServer();
}

TEST_F(MainRoad, TheServerDownAtStartUpHoldsTheLoadingScreenUntilARetryGetsThrough) {
  Launch();
  ServerDown();
  ASSERT_TRUE(driver_->WaitFor("NetErrorPanel/btnOK", 20));
  EXPECT_EQ(TextOf("NetErrorPanel/txtCont"), Text(TextKey::kNetErrorRetry));
  Shot("start-up-net-error");
  // Still down: the retry fails again and offers itself again.
  Do("tap NetErrorPanel/btnOK");
  ASSERT_TRUE(driver_->WaitFor("NetErrorPanel/btnOK", 20));
  EXPECT_EQ(Scene(), "Loading");
  EXPECT_LT(LoadingFillBar::toProgress, 99);

  ServerBack();
  Do("tap NetErrorPanel/btnOK");
  ASSERT_TRUE(AtHome());
  EXPECT_FALSE(Visible("NetErrorPanel"));
  ExpectBarMatchesServer();
}

TEST_F(MainRoad, AClearWhoseReplyIsLostIsRetriedAndPaidOnce) {
  LaunchHome();
  const int gold = user().goldNum();
  // The server pays, then the reply is lost on its way back, until the player's retry after it is back.
  server().SetFault({.kind = FaultKind::LoseReply, .path = kClearPath, .times = -1});
  Play();
  ASSERT_TRUE(FollowRoute());
  ASSERT_TRUE(driver_->WaitFor("NetErrorPanel/btnOK", 10));
  Shot("clear-net-error");
  Do("tap NetErrorPanel/btnOK");
  ASSERT_TRUE(driver_->WaitFor("NetErrorPanel/btnOK", 10)) << "the retry did not fail again";
  ServerBack();
  Do("tap NetErrorPanel/btnOK");
  const int won = CollectVictory(gold);
  EXPECT_EQ(TextOf("MainPanel/Level"), "LV.2");
  EXPECT_EQ(user().goldNum(), gold + won) << "the clear was paid more than once";
}

TEST_F(MainRoad, AClearThatDoesNotGetThroughIsRetriedOnceTheServerIsBack) {
  LaunchHome();
  const int gold = user().goldNum();
  server().SetFault({.kind = FaultKind::Http500, .path = kClearPath, .times = -1});
  Play();
  ASSERT_TRUE(FollowRoute());
  ASSERT_TRUE(driver_->WaitFor("NetErrorPanel/btnOK", 10));
  ServerBack();
  Do("tap NetErrorPanel/btnOK");
  CollectVictory(gold);
}

TEST_F(MainRoad, ADoublingThatDoesNotGetThroughCanBeGivenUp) {
  LaunchHome();
  Play();
  WinToVictory();
  const std::string won = TextOf("VictoryPanel/txtCoin");
  ServerDown();
  Do("tap VictoryPanel/btnX2");
  WatchAdvert();
  ASSERT_TRUE(driver_->WaitFor("NetErrorPanel/btnClose", 10));
  Do("tap NetErrorPanel/btnClose");
  ServerBack();
  Step(1);
  EXPECT_EQ(TextOf("VictoryPanel/txtCoin"), won);
  Do("tap VictoryPanel/btnOK");
  ASSERT_TRUE(AtHome(10)) << "the victory popup no longer answers";
  ExpectBarMatchesServer();
}

TEST_F(MainRoad, UpdateNoticesAndAFlaggedAccount) {
  // A notice that may be put off: its OK opens the address, and the game goes on to the home screen.
  Launch();
  WriteSwitches({{"update", {{"url", "https://example.org/get"}, {"message", "Version 2 is out."}}}});
  ASSERT_TRUE(driver_->WaitFor("TipsPanel/btnOK", 20));
  EXPECT_EQ(TextOf("TipsPanel/txtTitle"), Text(TextKey::kUpdateTitle));
  EXPECT_EQ(TextOf("TipsPanel/txtCont"), "Version 2 is out.");
  Shot("update-notice");
  ASSERT_TRUE(AtHome());
  Do("tap TipsPanel/btnOK");
  Step(1);
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://example.org/get"});
  Play();

  // A forced update holds the loading screen; its OK ends the game.
  Launch();
  WriteSwitches({{"update", {{"force", true}}}});
  ASSERT_TRUE(driver_->WaitFor("TipsPanel/btnOK", 20));
  Step(3);
  EXPECT_EQ(Scene(), "Loading");
  Do("tap TipsPanel/btnOK");
  Step(1);
  EXPECT_TRUE(app_->engine().quitting());

  // A flagged account: the server's message, then the game ends.
  Launch();
  WriteSwitches({{"flagAccount", true}});
  ASSERT_TRUE(driver_->WaitFor("TipsPanel/btnOK", 20));
  EXPECT_EQ(TextOf("TipsPanel/txtCont"), "This account has been suspended.");
  Shot("flagged-account");
  Step(3);
  EXPECT_EQ(Scene(), "Loading");
  Do("tap TipsPanel/btnOK");
  Step(1);
  EXPECT_TRUE(app_->engine().quitting());
}

}  // namespace
