// The offline menus' rules that a journey would not isolate: stored dates, the grid's cell size, the
// hourly box's countdown text, the grid's locks on a fresh install, and stored values out of range.
#include <gtest/gtest.h>

#include "gameplay/menus/ad_reward.h"
#include "gameplay/menus/daily_reward.h"
#include "gameplay/menus/level_selection_menu.h"
#include "gameplay/menus/menu_dates.h"
#include "gameplay/menus/menu_services.h"
#include "gameplay/menus/purchaser.h"
#include "menus_fixture.h"
#include "platform/billing/billing_service.h"
#include "platform/desktop/desktop_device.h"

namespace {

// Checks the menus' rules by calling them directly or by starting the menu scene with chosen
// stored values. The date, cell size and countdown tests call static functions and need no scene.
// The MenusRules tests run on the MenusTest fixture: they write Prefs, start or prepare a screen,
// then read back components, nodes, sounds or log lines. Values must be stored before the screen
// that reads them is prepared. The last test passes a fake store to Purchaser and swaps
// MenuServices::device to choose the platform.
TEST(MenuDates, ReadBackWhatTheyWriteAndRefuseAnythingElse) {
  EXPECT_EQ(MenuDates::DayText(0), "1970-01-01");
  EXPECT_EQ(MenuDates::DayText(19791), "2024-03-09");
  EXPECT_EQ(MenuDates::ParseDay("2024-03-09"), 19791);
  EXPECT_EQ(MenuDates::ParseDay("2024-02-29"), 19782);
  // Day 19791 begins at 19791 * 86400 = 1709942400; the other 61500 seconds are 17 h 5 min, hence
  // 17:05:00Z.
  EXPECT_EQ(MenuDates::MomentText(1710003900), "2024-03-09T17:05:00Z");
  EXPECT_EQ(MenuDates::ParseMoment("2024-03-09T17:05:00Z"), 1710003900);
  // Both parsers must refuse every string here, so ParseDay may not accept a good date with text
  // after it, and neither may roll an impossible date such as 2023-02-29 over into the next month.
  for (const char* bad :
       {"", "3/9/2024 5:05:00 PM", "2024-3-9", "2023-02-29", "2024-04-31", "2024-13-01",
        "2024-03-09T17:05:00", "2024-03-09 17:05:00Z", "2024-03-09T24:00:00Z", "9999-99-99"}) {
    EXPECT_FALSE(MenuDates::ParseDay(bad)) << bad;
    EXPECT_FALSE(MenuDates::ParseMoment(bad)) << bad;
  }
}

TEST(LevelGrid, CellSizeFollowsTheScreenShape) {
  // The size does not simply grow with the ratio: it goes 100, 120, 130 and back to 100. The pairs
  // 0.549/0.55, 0.56/0.57 and 0.6/0.63 stand on either side of each change.
  const std::pair<float, float> cases[] = {{0.5f, 100},  {0.549f, 100}, {0.55f, 120}, {0.56f, 120},
                                           {0.57f, 130}, {0.6f, 130},   {0.63f, 100}, {0.7f, 100}};
  for (auto [ratio, cell] : cases) EXPECT_EQ(LevelSelectionMenu::CellSizeFor(ratio), cell) << ratio;
}

// 59 * 60 + 5 = 3545 seconds stays below an hour and keeps its zero hours field. A moment already
// past gives a negative span, which shows as zero.
TEST(HourlyBox, CountdownText) {
  EXPECT_EQ(AdReward::SpanText(59 * 60 + 5), "00:59:05");
  EXPECT_EQ(AdReward::SpanText(3600), "01:00:00");
  EXPECT_EQ(AdReward::SpanText(0), "00:00:00");
  EXPECT_EQ(AdReward::SpanText(-3), "00:00:00");
}

class MenusRules : public MenusTest {};

TEST_F(MenusRules, AFreshInstallOpensLevelOneOfEveryModeAndNothingElse) {
  auto& grid = *engine_->scenes().FindObjectOfType<LevelSelectionMenu>(true);
  // One grid serves all the modes in turn, so each call must also undo the last one: Ice comes
  // after a mode with 100 buttons and must hide 55 of them, and Dark must show them again.
  for (Mode mode : {Mode::Classic, Mode::Monster, Mode::Ice, Mode::Dark, Mode::Trap, Mode::Time}) {
    grid.PrepareLevelList(mode);
    int shown = 0, open = 0;
    for (auto& b : grid.listBtn()) {
      shown += b->node().activeSelf();
      open += b->isUnlocked();
    }
    EXPECT_EQ(shown, mode == Mode::Ice ? 45 : 100) << ModeName(mode);
    EXPECT_EQ(open, 1) << ModeName(mode);
    EXPECT_TRUE(grid.listBtn()[0]->isUnlocked());
    EXPECT_EQ(grid.listBtn()[0]->levelText()->text(), "1");
    // A locked button carries no number, so its text is empty rather than "2".
    EXPECT_EQ(grid.listBtn()[1]->levelText()->text(), "");
  }
}

TEST_F(MenusRules, PassedLevelsTintTheirButtonsAndFillTheModeBar) {
  // Levels 1 to 54 are marked passed and level 3 is then taken back, which leaves 53. Levels 2 and
  // 3 are both selectable, so their buttons differ only in having been passed.
  for (int n = 1; n <= 54; ++n) Prefs::SetInt(LevelSelectionMenu::PassedKey(Mode::Monster, n), 1);
  Prefs::SetInt(LevelSelectionMenu::SelectableKey(Mode::Monster, 2), 1);
  Prefs::SetInt(LevelSelectionMenu::SelectableKey(Mode::Monster, 3), 1);
  Prefs::DeleteKey(LevelSelectionMenu::PassedKey(Mode::Monster, 3));
  auto& grid = *engine_->scenes().FindObjectOfType<LevelSelectionMenu>(true);
  grid.PrepareLevelList(Mode::Monster);
  // The list counts from 0 and levels from 1, so index 1 is level 2 (passed) and index 2 is level
  // 3 (open but not passed).
  const engine::Color passed = grid.listBtn()[1]->btnImage()->color();
  EXPECT_NE(passed, LevelButton::kUnpassedColor);
  EXPECT_EQ(grid.listBtn()[1]->levelText()->color(), passed);
  EXPECT_EQ(grid.listBtn()[2]->btnImage()->color(), LevelButton::kUnpassedColor);

  grid.Close();
  Tap("btnPlay");
  RunSeconds(1.5);
  // 53 passed of 100 levels. Levels 4 to 54 have no selectable key and still count, so the bar
  // depends on the passed keys alone.
  EXPECT_EQ(TextOf("List/Monster/Percent"), "53%");
  EXPECT_EQ(TextOf("List/Classic/Percent"), "0%");
}

TEST_F(MenusRules, StoredValuesThatCannotBeReadStartTheirCycleAgain) {
  struct Case {
    const char* lastReward;
    int storedDay;
    int expectedDay;
  };
  // An unreadable date counts as none (the bonus is due); a stored day outside 1..7 starts at day 1.
  const Case cases[] = {
      {"3/9/2024 5:05:00 PM", 3, 4}, {"", 7, 1}, {"2001-01-01", 12, 1}, {"2001-01-01", -4, 1}};
  // Each case stores its values first and then starts the scene, and the component is looked up
  // again after every start. Day 3 moves on to 4, and day 7, the last of the cycle, wraps to 1.
  for (const Case& c : cases) {
    Prefs::SetString("LastReward", c.lastReward);
    Prefs::SetInt("DayOfDailyReward", c.storedDay);
    StartScene();
    auto* daily = engine_->scenes().FindObjectOfType<DailyReward>();
    ASSERT_NE(daily, nullptr) << c.lastReward;
    EXPECT_EQ(daily->day(), c.expectedDay) << c.lastReward << " " << c.storedDay;
  }
  // A time that does not parse must leave the box without a countdown.
  Prefs::SetString("NextRewardTime", "tomorrow");
  StartScene();
  auto* box = engine_->scenes().FindObjectOfType<AdReward>();
  EXPECT_FALSE(box->isCounting);
}

TEST_F(MenusRules, TheBackKeyAsksWhetherToLeave) {
  ASSERT_FALSE(Shown("exitMenu"));
  // The count is taken before the key press, so sounds played earlier do not matter and exactly
  // one more is expected.
  const int sounds = Count(SFX::popupShow);
  engine_->input().InjectBack();
  Frames(2);
  EXPECT_TRUE(Shown("exitMenu"));
  EXPECT_EQ(Count(SFX::popupShow), sounds + 1);
}

TEST_F(MenusRules, TheStoreGlueBuysNothing) {
  auto* store = Purchaser::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsInitialized());
  ASSERT_EQ(store->configuration().size(), 5u);
  EXPECT_EQ(store->configuration()[0].id, Purchaser::PRODUCT_REMOVE_ADS);
  // The log is emptied so that the next check sees only what BuyHints(10) writes. That amount is
  // dropped without a word, while 25 gets as far as the initialisation check and logs its refusal.
  log_.clear();
  store->BuyHints(10);
  EXPECT_TRUE(log_.empty());
  store->BuyHints(25);
  EXPECT_TRUE(Logged("BuyProductID FAIL. Not initialized."));
}

// A store that hands itself over as the store service would, once the glue has been initialised.
class HandedOverStore : public platform::StoreController,
                        public platform::ExtensionProvider,
                        public platform::AppleExtensions {
 public:
  // Left empty although WithID offers a product: a purchase that goes through therefore shows that
  // the glue looks products up by id.
  std::vector<platform::Product> products() const override { return {}; }
  std::optional<platform::Product> WithID(const std::string& id) const override {
    if (id != Purchaser::PRODUCT_25_HINTS) return std::nullopt;
    platform::Product product;
    product.definition.id = id;
    return product;
  }
  void InitiatePurchase(const std::string& productId) override { started.push_back(productId); }
  void ConfirmPendingPurchase(const platform::Product&) override {}
  // Given whatever the platform, so the glue has to decide from the device, not from whether this
  // extension exists.
  platform::AppleExtensions* apple() override { return this; }
  platform::GooglePlayStoreExtensions* googlePlay() override { return nullptr; }
  // Answers within the call itself, so the closing log line is there as soon as RestorePurchases
  // returns.
  void RestoreTransactions(std::function<void(bool, std::string)> done) override { done(restored, ""); }

  bool restored = true;
  std::vector<std::string> started;
};

// Once initialised, the glue buys what the store offers and restores only on the Apple platform.
TEST_F(MenusRules, AnInitialisedStoreGlueBuysWhatTheStoreOffersAndRestoresOnlyOnTheApplePlatform) {
  auto* store = Purchaser::Instance();
  ASSERT_NE(store, nullptr);
  HandedOverStore handed;
  store->RestorePurchases();
  EXPECT_TRUE(Logged("RestorePurchases FAIL. Not initialized."));
  // One object plays both the controller and the extension provider.
  store->OnInitialized(&handed, &handed);
  ASSERT_TRUE(store->IsInitialized());

  store->BuyHints(25);
  EXPECT_TRUE(Logged("Purchasing product asychronously: 'item_25_hints'"));
  // WithID does not know this id, so the purchase is refused, and the list of started purchases
  // below still holds only the hints.
  store->BuyRemoveAds();
  EXPECT_TRUE(
      Logged("BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
             "for purchase"));
  EXPECT_EQ(handed.started, std::vector<std::string>{Purchaser::PRODUCT_25_HINTS});

  struct Case {
    const char* platform;
    bool restored;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Android", true, {"RestorePurchases FAIL. Not supported on this platform. Current = Android"}},
      {"iPhone",
       true,
       {"RestorePurchases started ...",
        "RestorePurchases continuing: True. If no further messages, no purchases available to restore."}},
      {"iPhone",
       false,
       {"RestorePurchases started ...",
        "RestorePurchases continuing: False. If no further messages, no purchases available to restore."}},
  };
  for (const Case& c : cases) {
    platform::Settings settings;
    settings.device.platform = c.platform;
    platform::desktop::DesktopDevice device(settings, nullptr);
    // The device lives for one pass of the loop, so the pointer is cleared at the end of the pass.
    // The check before that is an EXPECT, which lets the clearing run even when the lines differ.
    MenuServices::device = &device;
    handed.restored = c.restored;
    log_.clear();
    store->RestorePurchases();
    // Compares the whole log, so an extra, missing or misplaced line fails too. For Android this
    // shows that the restore was never started.
    EXPECT_EQ(log_, c.lines) << c.platform;
    MenuServices::device = nullptr;
  }
}

}  // namespace
