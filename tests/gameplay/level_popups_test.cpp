// The level's end-of-level popup and its star progress, the free hint and its token, the hint shop's
// labels, and the rewards that the advert and store glue would release, in the Menus scene.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "gameplay/board/init_map.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/menus/ads_manager.h"
#include "gameplay/menus/level_selection_menu.h"
#include "gameplay/menus/purchaser.h"
#include "menus_fixture.h"

namespace {

// Adds to the menus fixture the steps that several popup tests share. AdvertFinished is public
// because the reward-box table calls it through a LevelPopups&, and a test body, being a derived
// class, may not reach a protected member that way.
class LevelPopups : public MenusTest {
 public:
  // Releases the reward that a finished rewarded advert for `type` would.
  void AdvertFinished(int type) {
    // HandleAdResult is told only how the advert ended, so the kind of reward has to be in this
    // preference before the call.
    Prefs::SetInt("TypeVideoAds", type);
    AdsManager::instance()->HandleAdResult("finished");
  }

 protected:
  // Both are looked up at each call instead of being kept, so a test that reloads the scene with
  // StartScene() goes on with whatever instance is current.
  GameDataController& game() { return *GameDataController::Instance(); }
  UIManager& hud() { return *UIManager::Instance(); }

  // Takes the same presses as a player, then waits for the level to start. A failed assertion in
  // here leaves only this helper; the calling test goes on.
  void PlayFirstClassicLevel() {
    Tap("btnPlay");
    Tap("List/Classic");
    Tap(&engine_->scenes().FindObjectOfType<LevelSelectionMenu>(true)->listBtn()[0]->node(), "level 1");
    RunSeconds(0.6);
    ASSERT_FALSE(game().isPause());
  }
  // Each Shown() adds 0 or 1, so a test can ask for exactly one of the three words without saying
  // which.
  int ShownTypos() {
    int n = 0;
    for (const char* name : {"Typos/Great", "Typos/Awesome", "Typos/Perfect"}) n += Shown(name);
    return n;
  }
};

// Halves go to the even number, so 45.5 gives 46 but 44.5 gives 44. Just below the end the text is
// held at 99: 99.6 would otherwise round to 100 % before the star is full.
TEST(LevelStarProgressText, ShowsWholePercentsAndNeverAFullBarTooSoon) {
  const std::pair<float, const char*> cases[] = {{99.6f, "99%"}, {99.0f, "99%"}, {100.0f, "100%"},
                                                 {45.5f, "46%"}, {44.5f, "44%"}, {0.0f, "0%"},
                                                 {12.4f, "12%"}};
  for (auto [p, shown] : cases) EXPECT_EQ(UIManager::LevelStarProgressText(p), shown) << p;
}

TEST_F(LevelPopups, EndOfLevelProgressPassesAStarPaysThirtyCoinsAndIsStored) {
  Prefs::SetInt("Coin", 500);
  // Star 2 at 90 %, and a level worth 50 of the 125 points the star needs: 40 % more.
  hud().ShowEndGame(2, 0.9f, 125.0f, 50.0f, false, 500, 3);
  Frames(2);
  ASSERT_TRUE(Shown("endMenu"));
  EXPECT_EQ(ShownTypos(), 1);
  EXPECT_EQ(TextOf("endMenu/Card/Star/starText"), "2");
  EXPECT_EQ(TextOf("StarBar/progressStarText"), "90%");
  EXPECT_EQ(TextOf("endMenu/Card/coinInLevelText"), "3");

  RunSeconds(0.5 + 11.0 / 60.0);  // the wait, and the steps up to the full star
  EXPECT_EQ(Count(SFX::levelup), 1);
  EXPECT_EQ(TextOf("endMenu/Card/Star/starText"), "3");
  // The star's coins are in the balance as soon as it is passed, 500 + 30 = 530, while the text on
  // the card gets there only after the pause and the count below.
  EXPECT_EQ(Coins(), 530);
  RunSeconds(2.0 + 0.6);  // the level-up pause and the counted coins
  EXPECT_EQ(TextOf("endMenu/Card/coinEndGameText"), "530");
  RunSeconds(1.0);
  // 0.9 + 50 / 125 = 1.3: the whole star takes 2 to 3, and the 0.3 left over is the new bar.
  EXPECT_EQ(Prefs::GetInt("LevelStar", 1), 3);
  EXPECT_NEAR(Prefs::GetFloat("LevelStarProgress", 0.0f), 0.3f, 1e-4f);
  EXPECT_EQ(TextOf("StarBar/progressStarText"), "30%");
  auto* fill = Visible("StarBar/Fill")->GetComponent<engine::Image>();
  EXPECT_NEAR(fill->fillAmount(), 0.3f, 1e-4f);
  // Still 1, as filling the new bar to 30 % passes no further star.
  EXPECT_EQ(Count(SFX::levelup), 1);
  // Adverts are never available here, so the doubling is not offered.
  EXPECT_FALSE(Shown("btnX2Reward"));

  // The Space key's chain closes it.
  game().NextDone();
  RunSeconds(0.8);
  EXPECT_FALSE(Shown("endMenu"));
}

TEST_F(LevelPopups, TheNextLevelChainCountsEachModeToItsLastLevel) {
  struct Case {
    Mode mode;
    int level;
    // Kept as plain ints because what follows Time is 7, which the table has no Mode name for.
    int nextMode;
    int nextLevel;
  };
  const Case cases[] = {
      {Mode::Classic, 5, static_cast<int>(Mode::Classic), 6},
      {Mode::Tutorial, 1, static_cast<int>(Mode::Tutorial), 2},
      {Mode::Tutorial, 100, static_cast<int>(Mode::Classic), 1},
      {Mode::Ice, 45, static_cast<int>(Mode::Dark), 1},
      {Mode::Trap, 100, static_cast<int>(Mode::Tutorial), 1},
      {Mode::Time, 100, 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + "/" + std::to_string(c.level));
    // Mode and level are both set afresh, so no case depends on where the one before it ended. At
    // a mode's last level the level returns to 1 and the mode moves on: Ice 45 gives Dark 1, while
    // Classic 5 just gives Classic 6.
    game().currentMode = c.mode;
    game().currentLevel = c.level;
    game().CheckMaxLevel();
    EXPECT_EQ(static_cast<int>(game().currentMode), c.nextMode);
    EXPECT_EQ(game().currentLevel, c.nextLevel);
    EXPECT_EQ(Prefs::GetInt("CurrentMode"), c.nextMode);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.nextLevel);
  }
}

TEST_F(LevelPopups, AStarLevelPassedBeforeShowsItsProgressAndAddsNothing) {
  Prefs::SetInt("LevelStar", 4);
  Prefs::SetFloat("LevelStarProgress", 0.25f);
  // The fifth argument marks the level as passed before. Without it, 100 of 175 points would take
  // the bar from 25 % to about 82 %.
  hud().ShowEndGame(4, 0.25f, 175.0f, 100.0f, true, 200, 0);
  RunSeconds(3.0);
  EXPECT_EQ(TextOf("StarBar/progressStarText"), "25%");
  // Compared exactly, because nothing may be added and 0.25 has an exact float value.
  EXPECT_EQ(Prefs::GetFloat("LevelStarProgress", 0.0f), 0.25f);
  EXPECT_EQ(Count(SFX::levelup), 0);
}

TEST_F(LevelPopups, TheDoubledRewardRunsTheStoredProgressOnceMore) {
  Prefs::SetInt("LevelStar", 1);
  Prefs::SetFloat("LevelStarProgress", 0.2f);
  game().SetExpDefault(Mode::Classic);  // 50 of the first star's 100
  AdvertFinished(AdsManager::kDoubleReward);
  EXPECT_TRUE(hud().isX2Reward);
  RunSeconds(2.0);
  // 0.2 + 50 / 100 = 0.7, short of a whole star, so the star number below stays 1.
  EXPECT_NEAR(Prefs::GetFloat("LevelStarProgress", 0.0f), 0.7f, 1e-4f);
  EXPECT_EQ(Prefs::GetInt("LevelStar", 1), 1);
  // Hiding the popup drops the flag, so that the next end of level starts without it.
  hud().HideEndGame();
  EXPECT_FALSE(hud().isX2Reward);
}

TEST_F(LevelPopups, TheFreeHintHoldsTheLevelThenFliesItsTokenToTheHintButton) {
  PlayFirstClassicLevel();
  Tap("btnHint");
  Tap("btnFreeHintOffer");
  ASSERT_TRUE(Shown("freeHintMenu"));
  EXPECT_TRUE(game().isPause());
  EXPECT_EQ(engine_->time().timeScale(), 0.0f);
  Tap("btnWatch");  // no advert comes; the watch only records what it would be for
  EXPECT_EQ(Prefs::GetInt("TypeVideoAds", 0), AdsManager::kFreeHint);
  EXPECT_TRUE(Shown("freeHintMenu"));

  // Taken now and compared as a difference, because the recorded sounds go back to the start of
  // the test.
  const int pulses = Count(SFX::buttonPlay);
  AdvertFinished(AdsManager::kFreeHint);
  EXPECT_FALSE(game().isPause());
  EXPECT_EQ(engine_->time().timeScale(), 1.0f);
  RunSeconds(0.35);
  ASSERT_TRUE(Shown("hintAnim"));
  // The pointer is kept because Visible() no longer finds the token once it is hidden, and its
  // colour is still read after that.
  auto* token = Visible("hintAnim")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(token->color().g, 0.8f);
  // The token should appear half a world unit above the piece's position, to within one unit on
  // the screen.
  const glm::vec2 piece = engine::Camera::main()->WorldToScreen(
      InitMap::Instance()->player()->WorldPosition() + glm::vec2(0.0f, 0.5f));
  EXPECT_NEAR(glm::distance(token->node().WorldPosition(), piece), 0.0f, 1.0f);

  RunSeconds(41.0 / 60.0 + 0.3);  // swell, settle, fly
  const glm::vec2 button = Visible("LevelBar/btnHint")->WorldPosition();
  EXPECT_NEAR(glm::distance(token->node().WorldPosition(), button), 0.0f, 1.0f);
  EXPECT_EQ(Count(SFX::buttonPlay), pulses + 1);
  RunSeconds(0.8);
  EXPECT_FALSE(Shown("hintAnim"));
  EXPECT_EQ(token->color().a, 0.0f);
  EXPECT_FALSE(Shown("freeHintMenu"));
}

TEST_F(LevelPopups, RewardBoxesComeFifteenFramesLaterWithTheirCoins) {
  struct Case {
    const char* what;
    std::function<void(LevelPopups&)> release;
    int coins;
  };
  const Case cases[] = {
      {"the shop's free coins", [](LevelPopups& t) { t.AdvertFinished(AdsManager::kShopHint); }, 40},
      {"a pack of 25",
       [](LevelPopups&) { Purchaser::Instance()->ProcessPurchase(Purchaser::PRODUCT_25_HINTS); }, 1300},
      {"a pack of 250",
       [](LevelPopups&) { Purchaser::Instance()->ProcessPurchase(Purchaser::PRODUCT_250_HINTS); }, 15000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read anew for each case, since the coins add up: 200, then 240, 1540 and 16540.
    const int before = Coins();
    c.release(*this);
    // Fourteen frames must be too few and sixteen enough, which brackets the delay.
    Frames(14);
    EXPECT_FALSE(Shown("rewardPopup"));
    Frames(2);
    ASSERT_TRUE(Shown("rewardPopup"));
    EXPECT_EQ(TextOf("rewardPopup/Card/totalCoinText"), "You have claimed " + std::to_string(c.coins));
    EXPECT_EQ(Coins(), before + c.coins);
    EXPECT_EQ(TextOf("LevelBar/coinChip/coinText"), std::to_string(before + c.coins));
    // The popup has to be gone before the next case, which begins by expecting it not to be shown.
    Tap("btnCloseReward");
    RunSeconds(0.8);
  }
}

TEST_F(LevelPopups, TheHintShopShowsItsPricesAndItsFreeButtonStaysOff) {
  PlayFirstClassicLevel();
  Tap("LevelBar/coinChip");
  ASSERT_TRUE(Shown("LevelPopups/shopMenu"));
  EXPECT_EQ(TextOf("LevelPopups/shopMenu/Card/Pack5/Price"), "$0.99");
  EXPECT_EQ(TextOf("LevelPopups/shopMenu/Card/Pack250/Price"), "$19.99");
  EXPECT_FALSE(hud().buttonFreeHintInShop()->interactable());

  // Adverts are never available to the shop, so the button is switched on by hand to see the free hint
  // switch it off.
  hud().buttonFreeHintInShop()->SetInteractable(true);
  game().FreeHintInShop();
  EXPECT_EQ(Prefs::GetInt("TypeVideoAds", 0), AdsManager::kShopHint);
  EXPECT_EQ(Prefs::GetInt("ActiveShopAds", 0), 1);
  EXPECT_FALSE(hud().buttonFreeHintInShop()->interactable());

  // Ad removal, once bought, switches the no-ads button off, now and at the next start.
  EXPECT_TRUE(hud().buttonNoads()->interactable());
  Purchaser::Instance()->ProcessPurchase(Purchaser::PRODUCT_REMOVE_ADS);
  EXPECT_EQ(Prefs::GetInt("Noads", 0), 1);
  EXPECT_FALSE(hud().buttonNoads()->interactable());
  // Only the preferences carry the purchase over to the reloaded scene, so the button must be off
  // because of the stored value.
  StartScene();
  EXPECT_FALSE(hud().buttonNoads()->interactable());
}

}  // namespace
