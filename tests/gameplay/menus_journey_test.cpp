// Journeys through the offline menus with real presses: a mode and a level picked and played, the daily
// bonus over eight days, the hourly box, a mode bought with coins, and the level's own popups.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "gameplay/board/init_map.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/menus/daily_reward.h"
#include "gameplay/menus/level_selection_menu.h"
#include "gameplay/menus/menu_dates.h"
#include "gameplay/piece/direction.h"
#include "gameplay/piece/moving.h"
#include "menus_fixture.h"

namespace {

// Adds level buttons by number and swipes on the board, so that a journey can go from the home
// screen to a won level by input alone.
class MenusJourney : public MenusTest {
 protected:
  LevelSelectionMenu& grid() { return *engine_->scenes().FindObjectOfType<LevelSelectionMenu>(true); }
  engine::Object* LevelButtonOf(int level) {
    // Levels count from 1 and the list from 0; the level must have a button, as the index is not
    // checked.
    return &grid().listBtn()[static_cast<size_t>(level - 1)]->node();
  }
  GameDataController& game() { return *GameDataController::Instance(); }

  // A drag from the piece, then frames until it rests.
  void Swipe(glm::ivec2 step) {
    engine::Object* piece = InitMap::Instance()->player();
    const glm::vec2 from = engine::Camera::main()->WorldToScreen(piece->WorldPosition());
    // The step keeps its board signs on the screen: (1, 0) drags 160 units along x, (0, -1) the
    // same distance down the y axis.
    const glm::vec2 to = from + glm::vec2(step) * 160.0f;
    auto& input = engine_->input();
    input.InjectPointer(engine::PointerPhase::Down, from);
    Frames(1);
    input.InjectPointer(engine::PointerPhase::Move, to);
    Frames(1);
    input.InjectPointer(engine::PointerPhase::Up, to);
    Frames(1);
    auto* moving = piece->GetComponent<Moving>();
    // The limit keeps a piece that never rests from hanging the test. Reaching it reports nothing
    // here; the caller's own checks have to notice.
    for (int i = 0; i < 3000 && moving->isMoving; ++i) Frames(1);
  }
};

TEST_F(MenusJourney, PicksAModeAndALevelFromTheGridAndPlaysIt) {
  // Set before the grid is opened, so that level 2 can be played while level 3 stays locked for
  // the press below.
  Prefs::SetInt("Classic - 2", 1);  // level 2 has been reached
  Tap("btnPlay");
  ASSERT_TRUE(Shown("ModeMenu"));
  EXPECT_FALSE(Shown("Home"));
  EXPECT_EQ(TextOf("List/Classic/Percent"), "0%");
  Tap("List/Classic");
  ASSERT_TRUE(Shown("LevelMenu"));
  EXPECT_TRUE(Shown("Titles/Classic"));
  EXPECT_FALSE(Shown("Titles/Monster"));

  // A locked level plays its sound and starts nothing.
  Tap(LevelButtonOf(3), "level 3");
  EXPECT_EQ(Count(SFX::notUnlocked), 1);
  EXPECT_TRUE(Shown("LevelMenu"));

  Tap(LevelButtonOf(2), "level 2");
  RunSeconds(0.6);
  EXPECT_FALSE(Shown("LevelMenu"));
  EXPECT_EQ(Count(SFX::start), 1);
  EXPECT_EQ(game().currentMode, Mode::Classic);
  EXPECT_EQ(game().currentLevel, 2);
  EXPECT_EQ(UIManager::Instance()->levelModeText()->text(), "CLASSIC - 2");

  // Play it along the stored route.
  const LevelPtr level = InitMap::Instance()->level();
  ASSERT_TRUE(level);
  auto* moving = InitMap::Instance()->player()->GetComponent<Moving>();
  for (glm::vec2 p : level->hintPoints) {
    const glm::ivec2 cell{moving->currentCol, moving->currentRow};
    // The direction is worked out from the cell where the piece really rests, not from the
    // previous route point. From (1, 0) to (4, 0) the difference (3, 0) is cut to its signs, (1,
    // 0): one swipe, after which the piece runs until it stops.
    const glm::ivec2 d = glm::ivec2(p) - cell;
    Swipe({d.x > 0 ? 1 : d.x < 0 ? -1 : 0, d.y > 0 ? 1 : d.y < 0 ? -1 : 0});
    // Once the level is won the remaining points no longer apply.
    if (game().isWinn) break;
  }
  EXPECT_TRUE(game().isWinn);
}

TEST_F(MenusJourney, DailyBonusRunsASevenDayCycleOverEightDays) {
  // The first start ever gives nothing.
  EXPECT_FALSE(Shown("dailyMenu"));
  EXPECT_EQ(Coins(), 200);
  const std::vector<int> dayCoins{20, 30, 40, 50, 60, 80, 120};
  // Running total that the balance must match: 200 at first, 600 after the seven days, and 620
  // when the eighth pays day 1's 20 again.
  int coins = 200;
  for (int n = 0; n < 8; ++n) {
    // The first pass stays on the day of the very first start: the bonus is due at the second
    // start, without a day having to go by.
    if (n > 0) clock().Jump(kDayMs);
    StartScene();
    // n = 0 to 6 gives days 1 to 7, and n = 7 gives 1 again.
    const int day = n % 7 + 1;
    SCOPED_TRACE("day " + std::to_string(day));
    ASSERT_TRUE(Shown("dailyMenu"));
    coins += dayCoins[static_cast<size_t>(day - 1)];
    // The coins are in the balance as soon as the menu is shown; collecting them later only closes
    // it.
    EXPECT_EQ(Coins(), coins);
    auto* daily = engine_->scenes().FindObjectOfType<DailyReward>();
    for (int d = 1; d <= 7; ++d)
      EXPECT_EQ(daily->ClaimedMark(d)->activeSelf(), d < day) << "mark of day " << d;
    EXPECT_FALSE(Shown("btnCollect"));
    RunSeconds(3.3);
    EXPECT_TRUE(daily->ClaimedMark(day)->activeSelf());
    EXPECT_EQ(TextOf("Day" + std::to_string(day) + "/Claimed/Coins"),
              std::to_string(dayCoins[static_cast<size_t>(day - 1)]));
    Tap("btnCollect");
    RunSeconds(0.8);
    EXPECT_FALSE(Shown("dailyMenu"));
    EXPECT_EQ(TextOf("Home/coinChip/coinText"), std::to_string(coins));
    // A second start on the same day gives nothing more.
    if (n == 0) {
      StartScene();
      EXPECT_FALSE(Shown("dailyMenu"));
      EXPECT_EQ(Coins(), coins);
    }
  }
  // The eighth day has wrapped round to 1 and not gone on to 8.
  EXPECT_EQ(Prefs::GetInt("DayOfDailyReward"), 1);
}

TEST_F(MenusJourney, HourlyBoxGivesSixtyCoinsThenCountsDownAnHour) {
  EXPECT_EQ(TextOf("HourlyBox/timerText"), "");
  Tap("HourlyBox");
  // Reward boxes come fifteen frames after they are released, so sixteen are enough.
  Frames(16);
  ASSERT_TRUE(Shown("rewardPopup"));
  EXPECT_EQ(TextOf("rewardPopup/Card/totalCoinText"), "You have claimed 60");
  EXPECT_EQ(Coins(), 260);
  // The chest opens and the home screen's coins are counted as the popup comes.
  EXPECT_TRUE(Visible("rewardPopup/Card/Chest")->GetComponent<engine::Animator>()->IsInState("Open"));
  EXPECT_EQ(TextOf("Home/coinChip/coinText"), "260");
  Tap("btnCollectReward");
  EXPECT_EQ(Count(SFX::getNewHint), 1);
  EXPECT_FALSE(Shown("rewardPopup"));

  RunSeconds(55.0);
  // 3600 - 55 = 3545 seconds, which is 59 minutes and 5 seconds.
  EXPECT_EQ(TextOf("HourlyBox/timerText"), "00:59:05");
  Tap("HourlyBox");  // still counting
  Frames(20);
  // The refused press gives the same sound as a locked level, and neither a box nor coins.
  EXPECT_EQ(Count(SFX::notUnlocked), 1);
  EXPECT_FALSE(Shown("rewardPopup"));
  EXPECT_EQ(Coins(), 260);

  // The wait survives a restart, and ends after the hour.
  Prefs::SetString("LastReward", MenuDates::DayText(MenuDates::Today()));  // no daily bonus in the way
  StartScene();
  RunSeconds(1.0);
  // Only hours and minutes are compared, since the seconds depend on how many frames the presses
  // and the restart took.
  EXPECT_EQ(TextOf("HourlyBox/timerText").substr(0, 5), "00:59");
  clock().Jump(3600.0 * 1000.0);
  RunSeconds(1.0);
  Tap("HourlyBox");
  Frames(16);
  EXPECT_TRUE(Shown("rewardPopup"));
  // 260 + 60: one more box and no daily bonus, which the stored date above held back.
  EXPECT_EQ(Coins(), 320);
}

TEST_F(MenusJourney, AModeIsBoughtWithCoinsOnceThereAreEnough) {
  Tap("btnPlay");
  ASSERT_TRUE(Shown("List/Ice/lockBG"));
  EXPECT_FALSE(Shown("List/Ice/Percent"));
  Tap("List/Ice/lockBG");
  ASSERT_TRUE(Shown("lockModeMenu"));
  EXPECT_EQ(TextOf("lockModeMenu/Card/modeText"), "to unlock ICE FLOOR mode");
  EXPECT_EQ(TextOf("btnUnlock/Label"), "300");
  EXPECT_EQ(TextOf("Have/coinText"), "200");

  // Too few coins: nothing changes but the shop opens.
  Tap("btnUnlock");
  EXPECT_TRUE(Shown("MenuPopups/shopMenu"));
  EXPECT_EQ(Coins(), 200);
  // The flag is up while the shop is open because of the failed unlock, and closing the shop takes
  // it down again.
  EXPECT_EQ(Prefs::GetInt("UnlockedCoin"), 1);
  EXPECT_EQ(Prefs::GetInt("ModeUnlockedICE FLOOR"), 0);
  Tap("MenuPopups/shopMenu/Card/btnCloseShop");
  RunSeconds(0.6);
  EXPECT_FALSE(Shown("MenuPopups/shopMenu"));
  EXPECT_EQ(Prefs::GetInt("UnlockedCoin"), 0);

  // The balance is changed behind the menu's back, so the popup is closed and opened again to read
  // the new figure.
  Prefs::SetInt("Coin", 450);
  Tap("lockModeMenu/Card/btnCloseUnlock");
  RunSeconds(0.8);
  Tap("List/Ice/lockBG");
  EXPECT_EQ(TextOf("Have/coinText"), "450");
  Tap("btnUnlock");
  RunSeconds(0.8);
  EXPECT_FALSE(Shown("lockModeMenu"));
  // 450 - 300, the price shown on the unlock button.
  EXPECT_EQ(Coins(), 150);
  // The key is made with the mode's displayed name, "ICE FLOOR", and not with "Ice" as in the
  // object paths.
  EXPECT_EQ(Prefs::GetInt("ModeUnlockedICE FLOOR"), 1);
  EXPECT_FALSE(Shown("List/Ice/lockBG"));
  EXPECT_TRUE(Shown("List/Ice/Percent"));
  // The purchase opens one mode only; the others keep their locks.
  EXPECT_TRUE(Shown("List/Dark/lockBG"));

  // The mode is open now: its grid has 45 levels.
  Tap("List/Ice");
  ASSERT_TRUE(Shown("Titles/Ice"));
  int shown = 0;
  // Counts the buttons that are switched on, because the length of the list does not tell how many
  // levels the mode offers.
  for (auto& b : grid().listBtn()) shown += b->node().activeSelf();
  EXPECT_EQ(shown, 45);
}

TEST_F(MenusJourney, LevelPopupsHoldTheLevelAndLetItGoOn) {
  Tap("btnPlay");
  Tap("List/Classic");
  Tap(LevelButtonOf(1), "level 1");
  RunSeconds(0.6);
  ASSERT_FALSE(game().isPause());

  Tap("btnPause");
  // Pausing does two things, the game's own flag and a time scale of 0, and resuming has to undo
  // the hold.
  EXPECT_TRUE(Shown("pauseMenu"));
  EXPECT_TRUE(game().isPause());
  EXPECT_EQ(engine_->time().timeScale(), 0.0f);
  Tap("btnResume");
  RunSeconds(0.6);
  EXPECT_FALSE(Shown("pauseMenu"));
  EXPECT_FALSE(game().isPause());

  Tap("btnReplay");
  ASSERT_TRUE(Shown("confirmReplay"));
  Tap("confirmReplay/Card/btnYes");
  RunSeconds(0.6);
  EXPECT_FALSE(Shown("confirmReplay"));
  // The replay must not leave the level frozen by the popup that asked for it.
  EXPECT_EQ(engine_->time().timeScale(), 1.0f);

  // Two hints' worth of coins; one is spent.
  Tap("btnHint");
  ASSERT_TRUE(Shown("confirmHint"));
  // 200 coins at 100 a hint make 2; using one leaves the 100 checked below.
  EXPECT_EQ(TextOf("confirmHint/Card/hintUseText"), "2");
  Tap("btnUseHint");
  RunSeconds(0.6);
  EXPECT_FALSE(Shown("confirmHint"));
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(TextOf("LevelBar/coinChip/coinText"), "100");
  EXPECT_FALSE(game().isPause());

  // The pause menu's home button leads back to the main menu.
  Tap("btnPause");
  Tap("pauseMenu/Card/btnHome");
  RunSeconds(0.6);
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(Shown("pauseMenu"));
  // The home screen has its own coin text, which must show what was spent inside the level.
  EXPECT_EQ(TextOf("Home/coinChip/coinText"), "100");
}

// The games service is asked only once the probe page has come; otherwise the button does nothing.
TEST_F(MenusJourney, TheLeaderboardConnectsOnlyAfterTheProbeFetchSucceeds) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool connects;
  };
  // The order counts. The case that connects comes last because the service stays signed in, which
  // would break the checks of a failing case after it. It arranges nothing, so it also relies on
  // the earlier failure and error page not outlasting their own requests.
  const Case cases[] = {
      {"no connection", [this] { http_->Fail(kProbeUrl); }, false},
      {"an error page", [this] { http_->Reply(kProbeUrl, "", 503); }, false},
      {"no probe address", [this] { settings_.probeUrl.clear(); }, false},
      {"a probe page that comes", [] {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Counted before the press, because the requests of earlier cases are still in the list.
    const size_t probes = http_->SentTo(kProbeUrl).size();
    Tap("btnLeaderboard");
    EXPECT_FALSE(Shown("btnSheetClose")) << "the service was asked before the probe came";
    Frames(3);
    // One more request than before, or none at all when there is no address to fetch.
    EXPECT_EQ(http_->SentTo(kProbeUrl).size(), probes + (settings_.probeUrl.empty() ? 0 : 1));
    EXPECT_EQ(Shown("btnSheetClose"), c.connects);
    EXPECT_EQ(games_->IsAuthenticated(), c.connects);
    if (Shown("btnSheetClose")) Tap("btnSheetClose");
    Frames(2);
    // Put back only after the checks, which look at whether the address was empty.
    settings_.probeUrl = kProbeUrl;
  }
}

TEST_F(MenusJourney, MenuEntriesReachTheGamesServiceStoreAndShareSheet) {
  Prefs::SetInt("LevelStar", 7);
  Tap("btnLeaderboard");
  Frames(3);
  ASSERT_TRUE(Shown("btnSheetClose"));
  // The score reported as the player's best is the star number stored above, 7.
  EXPECT_NE(TextOf("txtSheetBody").find("Your best: 7"), std::string::npos);
  EXPECT_TRUE(games_->IsAuthenticated());
  Tap("btnSheetClose");
  Frames(2);
  EXPECT_FALSE(Shown("btnSheetClose"));

  Tap("btnRate");
  Tap("btnPrivacy");
  // The whole list is compared, so each press must have opened exactly one address, in this order.
  // The rating address is the store address with the application id added.
  EXPECT_EQ(opener_.opened(),
            (std::vector<std::string>{"https://store.example.org/apps/details?id=org.example.quobbeton",
                                      "https://store.example.org/"}));
  Tap("btnShare");
  EXPECT_EQ(TextOf("txtSheetBody"), "https://store.example.org/apps/details?id=org.example.quobbeton");
  // The leaderboard and the share sheet use the same object names, so one has to be closed before
  // the other is looked at.
  Tap("btnSheetClose");
  Frames(2);

  // Sound off and on again: both switches follow, and the button shows it.
  auto* icon = Visible("btnSound/Icon")->GetComponent<engine::Image>();
  Tap("btnSound");
  // The fallback is the opposite of the expected value, here and after the second press, so a
  // preference that was never written fails the check.
  EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0);
  EXPECT_EQ(Prefs::GetInt("MusicOn", 1), 0);
  // Compares the sprites themselves, which relies on Load() giving the same one for the same path.
  EXPECT_EQ(icon->sprite(), engine::Sprite::Load("Sprites/icons/sound_off"));
  Tap("btnSound");
  EXPECT_EQ(Prefs::GetInt("SoundOn", 0), 1);
  EXPECT_EQ(icon->sprite(), engine::Sprite::Load("Sprites/icons/sound_on"));

  // The store glue is inert: a purchase ends in a log line.
  Tap("btnShop");
  EXPECT_EQ(TextOf("Pack25/Price"), "$2.99");
  const int before = Coins();
  Tap("MenuPopups/shopMenu/Card/Pack25");
  EXPECT_TRUE(Logged("BuyProductID FAIL. Not initialized."));
  // The press on the pack must not pay out, since the purchase never went through.
  EXPECT_EQ(Coins(), before);
}

}  // namespace
