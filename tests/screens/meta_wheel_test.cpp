// The lucky wheel: slots from the server list, the slot won, and the spin button while the wheel turns.
#include <regex>

#include <gtest/gtest.h>

#include "backend/time_manager.h"
#include "backend/wire_records.h"
#include "engine/ui/button.h"
#include "screen_fixture.h"
#include "screens/common/meta_links.h"
#include "screens/wheel/lucky_panel.h"

namespace {

class MetaWheelTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MetaLinks::Reset();
    auto wheel = std::make_shared<LuckyDrawPanelData>();
    // Slot 8 differs from slot 0 here, as a server may send it.
    const int items[9][3] = {{11, 1, 8},  {12, 2, 3}, {13, 4, 5}, {14, 99, 7}, {15, 10002, 1},
                             {16, 1, 15}, {17, 2, 5}, {18, 3, 2}, {19, 2, 20}};
    // Each entry is an id, a type and a count; the position in the list is the slot number.
    for (auto& item : items) wheel->luckyDrawItems.push_back({item[0], item[1], item[2], "", nullptr});
    wheel->maxCount = 5;
    wheel->currentCount = 1;
    user->luckyDrawPanelData = wheel;
    MetaLinks::showRewardAd = [this](const MetaLinks::Action& success,
                                     const std::function<void(KvAdError)>&) {
      ++adverts;
      success();
    };
    MetaLinks::spinWheel = [this](const std::function<void(ReqLuckReward)>& success,
                                  const std::function<void(std::string)>&) {
      // The spin is counted before the answer goes out, so whatever the wheel does on success sees
      // the new number. This reads the wheel's data without a check, so a test that drops the data
      // must not get as far as a spin.
      user->luckyDrawPanelData->currentCount += 1;
      ReqLuckReward reward;
      // Read when the request comes, so a test sets prize before it presses. Only the id is sent;
      // the kind and count in the popup have to come from the slot with that id.
      reward.itemId = prize;
      success(reward);
    };
  }
  void TearDown() override {
    MetaLinks::Reset();
    ScreenTest::TearDown();
  }
  LuckyPanel* Open() {
    UIMgr::GetInstance().ShowPanel<BasePanel>("LuckyPanel", E_UI_Layer::Top);
    RunSeconds(2.0);
    return UIMgr::GetInstance().GetPanel<LuckyPanel>("LuckyPanel");
  }
  engine::Button* SpinButton() { return Part("btnWatchAds")->GetComponent<engine::Button>(); }
  // Null while no popup is up, which the tests use to tell that nothing was won.
  engine::Object* RewardPopup() { return Part("SpinRewardPanel"); }

  // Spins once and presses the reward popup's OK.
  void SpinAndConfirm(LuckyPanel* wheel) {
    // Needs prize to name an item on the wheel, since without a popup there is no OK to press. A
    // failed ASSERT here ends only the helper and not the calling test.
    wheel->TouchWatchAds();
    RunSeconds(LuckyPanel::kSpinSeconds + 1.0);
    ASSERT_NE(RewardPopup(), nullptr);
    Tap(RewardPopup()->FindDeep("btnOK"));
    RunSeconds(1.0);
  }

  int adverts = 0;
  int prize = 0;
};

TEST_F(MetaWheelTest, SlotsTakeTheServersKindsIdsAndCounts) {
  LuckyPanel* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  const auto& slots = wheel->listSpinDatas();
  ASSERT_EQ(slots.size(), 9u);
  // Types 2, 4 and 10002 become diamonds, stamina and a prop.
  EXPECT_EQ(slots[1].shopItemType, SHOPITEM::DIAMOND);
  EXPECT_EQ(slots[2].shopItemType, SHOPITEM::PHYSICAL);
  EXPECT_EQ(slots[4].shopItemType, SHOPITEM::SUGGEST);
  // An unknown type keeps the template's kind but takes the server's id and count.
  EXPECT_EQ(slots[3].itemId, 14);
  EXPECT_EQ(slots[3].countItem, 7);
  EXPECT_EQ(TextOf(Part("Slot3")->FindDeep("txtCountItem")), "+7");
  // A count of 5 shows the big diamond pile on a diamond slot and the hearts elsewhere.
  EXPECT_EQ(SpriteOf(Part("Slot6")->FindDeep("Icon")), "Sprites/shop/diamond_2");
  EXPECT_EQ(SpriteOf(Part("Slot2")->FindDeep("Icon")), "Sprites/shop/stamina_pack");
  EXPECT_EQ(TextOf(Part("btnWatchAds/Label")), "1/5");
}

TEST_F(MetaWheelTest, AShortServerListLeavesTheLastSlotsEmpty) {
  // Cut before the wheel opens, since the slots are filled then: six entries fill slots 0 to 5,
  // and slot 6 is the first without one.
  user->luckyDrawPanelData->luckyDrawItems.resize(6);
  LuckyPanel* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->listSpinDatas().size(), 6u);
  EXPECT_FALSE(Part("Slot5")->children().empty());
  EXPECT_TRUE(Part("Slot6")->children().empty());
}

TEST_F(MetaWheelTest, AWinOnSlotEightStopsOnSlotZeroAndShowsWhatWasWon) {
  LuckyPanel* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  // Id 19 is the ninth entry, index 8, which shares its place on the wheel with slot 0. The popup
  // must still show that entry's own 20 and not the 8 of slot 0.
  prize = 19;
  wheel->TouchWatchAds();
  EXPECT_TRUE(wheel->isSpin());
  EXPECT_EQ(wheel->indexResult(), 0);
  RunSeconds(LuckyPanel::kSpinSeconds + 0.5);
  EXPECT_FALSE(wheel->isSpin());
  float angle = std::fmod(Part("spinObj")->transform().localAngle, 360.0f);
  EXPECT_NEAR(std::fabs(angle) < 180.0f ? angle : 0.0f, 0.0f, 0.01f);
  ASSERT_NE(RewardPopup(), nullptr);
  EXPECT_EQ(TextOf(RewardPopup()->FindDeep("txtCoin")), "+20");
  EXPECT_EQ(SpriteOf(RewardPopup()->FindDeep("imgReward")), "Sprites/shop/diamond_2");
}

TEST_F(MetaWheelTest, TheWheelStopsOnTheSectorOfTheSlotWon) {
  LuckyPanel* wheel = Open();
  // Id 13 sits at index 2, so the wheel has to rest two sectors from zero, whatever full turns it
  // made before.
  prize = 13;
  wheel->TouchWatchAds();
  RunSeconds(LuckyPanel::kSpinSeconds + 0.5);
  float angle = std::fmod(Part("spinObj")->transform().localAngle, 360.0f);
  // fmod keeps the sign of its first argument, so a wheel turned the negative way gives a negative
  // rest: -270 becomes 90, which can be compared with the sector.
  if (angle < 0.0f) angle += 360.0f;
  EXPECT_NEAR(angle, 2 * LuckyPanel::kSectorDegrees, 0.01f);
  EXPECT_EQ(TextOf(RewardPopup()->FindDeep("txtCoin")), "+5");
}

TEST_F(MetaWheelTest, WhileTheWheelTurnsItCanBeNeitherSpunNorClosed) {
  LuckyPanel* wheel = Open();
  prize = 12;
  wheel->TouchWatchAds();
  RunSeconds(1.0);
  EXPECT_FALSE(SpinButton()->IsInteractable());
  // The direct call goes past the button and the tap goes through it, so both ways in have to
  // refuse while the wheel turns.
  wheel->TouchWatchAds();
  Tap(Part("btnWatchAds"));
  EXPECT_EQ(adverts, 1);
  wheel->TouchClose();
  // Time for a close to play out, if the call had wrongly started one.
  RunSeconds(1.0);
  EXPECT_NE(UIMgr::GetInstance().GetPanel<LuckyPanel>("LuckyPanel"), nullptr);
  // With the two seconds already run this outlasts the spin, so the button is free again.
  RunSeconds(LuckyPanel::kSpinSeconds);
  EXPECT_TRUE(SpinButton()->IsInteractable());
}

TEST_F(MetaWheelTest, APrizeNoSlotShowsIsAnnouncedWithoutTurning) {
  LuckyPanel* wheel = Open();
  // No slot has this id, so there is no angle to turn to; the player gets a message in place of
  // the reward popup.
  prize = 404;
  wheel->TouchWatchAds();
  EXPECT_FALSE(wheel->isSpin());
  Frames(1);
  EXPECT_EQ(RewardPopup(), nullptr);
  EXPECT_NE(Part("TipsPanel"), nullptr);
}

TEST_F(MetaWheelTest, NoSpinsLeftOrNoDataLeavesTheButtonOffButTheWheelClosable) {
  user->luckyDrawPanelData->currentCount = 5;
  Open();
  EXPECT_FALSE(SpinButton()->IsInteractable());
  EXPECT_EQ(TextOf(Part("btnWatchAds/Label")), "5/5");
  // The first wheel is closed before the data goes, so that the second opening builds its slots
  // with no data at all.
  UIMgr::GetInstance().HidePanel("LuckyPanel");
  Frames(1);

  user->luckyDrawPanelData.reset();
  LuckyPanel* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(SpinButton()->IsInteractable());
  EXPECT_TRUE(Part("btnClose")->activeInHierarchy());
  wheel->TouchClose();
  RunSeconds(1.0);
  EXPECT_EQ(UIMgr::GetInstance().GetPanel<LuckyPanel>("LuckyPanel"), nullptr);
}

TEST_F(MetaWheelTest, AFailedAdvertShowsTheToastAndAsksNothing) {
  int spins = 0;
  // Only the failure callback is called. The spin request must hang on the advert's success, which
  // is why spins has to stay 0.
  MetaLinks::showRewardAd = [this](const MetaLinks::Action&, const std::function<void(KvAdError)>& fail) {
    ++adverts;
    fail(KvAdError::NotReady);
  };
  MetaLinks::spinWheel = [&spins](const std::function<void(ReqLuckReward)>&,
                                  const std::function<void(std::string)>&) { ++spins; };
  LuckyPanel* wheel = Open();
  wheel->TouchWatchAds();
  Frames(1);
  EXPECT_EQ(adverts, 1);
  EXPECT_EQ(spins, 0);
  EXPECT_FALSE(wheel->isSpin());
  EXPECT_NE(Part("NoADPanel"), nullptr);
  EXPECT_TRUE(SpinButton()->IsInteractable()) << "the player may try again";
}

TEST_F(MetaWheelTest, AServerErrorFreesTheLockAndLeavesTheWheelStill) {
  MetaLinks::spinWheel = [](const std::function<void(ReqLuckReward)>&,
                            const std::function<void(std::string)>& fail) { fail("refused"); };
  LuckyPanel* wheel = Open();
  // Taken before the press and compared exactly afterwards: even a small turn that was started and
  // stopped would show.
  const float angle = Part("spinObj")->transform().localAngle;
  wheel->TouchWatchAds();
  RunSeconds(1.0);
  EXPECT_FALSE(lock().isShow());
  EXPECT_FALSE(wheel->isSpin());
  EXPECT_EQ(Part("spinObj")->transform().localAngle, angle);
  EXPECT_EQ(RewardPopup(), nullptr);
  EXPECT_TRUE(SpinButton()->IsInteractable());
}

// A reply lost on the way calls the wheel back with nothing: once its popup has closed (freeing the lock),
// the wheel takes a new press.
TEST_F(MetaWheelTest, AfterALostReplyTheWheelCanBeSpunAgain) {
  // Neither callback is called and only the popup comes up, so nothing in the wheel's own handlers
  // can free the lock.
  MetaLinks::spinWheel = [this](const std::function<void(ReqLuckReward)>&,
                                const std::function<void(std::string)>&) { popups().ShowNetError("lost"); };
  LuckyPanel* wheel = Open();
  wheel->TouchWatchAds();
  RunSeconds(1.0);
  // The lock is still held because the popup is open; closing it is what lets go.
  EXPECT_TRUE(lock().isShow());
  wheel->TouchWatchAds();
  EXPECT_EQ(adverts, 1) << "a second advert while the request is out";
  Tap(Part("NetErrorPanel")->FindDeep("btnClose"));
  RunSeconds(1.0);
  EXPECT_FALSE(lock().isShow());
  EXPECT_TRUE(SpinButton()->IsInteractable());
  wheel->TouchWatchAds();
  EXPECT_EQ(adverts, 2);
}

// Every second spin of the day is followed by an interstitial once the prize is confirmed, unless the
// player owns ad removal.
TEST_F(MetaWheelTest, AnInterstitialFollowsAnEvenSpinWithoutAdRemoval) {
  struct Case {
    int usedBefore;
    bool noAds;
    int interstitials;
  };
  // The spin itself adds one to the count: 1 used becomes 2, which is even and brings an advert,
  // while 0 becomes 1 and brings none. The third case is even again, but the player owns ad
  // removal.
  for (const Case c : {Case{1, false, 1}, Case{0, false, 0}, Case{1, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "used " << c.usedBefore << ", ad removal " << c.noAds);
    int interstitials = 0;
    MetaLinks::showInterstitialAd = [&interstitials] { ++interstitials; };
    user->luckyDrawPanelData->currentCount = c.usedBefore;
    user->SetIsNoAds(c.noAds);
    LuckyPanel* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    prize = 12;
    wheel->TouchWatchAds();
    RunSeconds(LuckyPanel::kSpinSeconds + 1.0);
    EXPECT_EQ(interstitials, 0) << "not before the prize is confirmed";
    ASSERT_NE(RewardPopup(), nullptr);
    Tap(RewardPopup()->FindDeep("btnOK"));
    RunSeconds(1.0);
    EXPECT_EQ(interstitials, c.interstitials);
    UIMgr::GetInstance().HidePanel("LuckyPanel");
    Frames(1);
  }
}

TEST_F(MetaWheelTest, TheCooldownHoldsTheButtonAndOutlivesThePanel) {
  auto timers = std::make_unique<engine::Object>("TimeManager");
  TimeManager* timer = timers->AddComponent<TimeManager>();
  timer->Init();
  // The timer gets a root object of its own, so closing the panel does not take it along. The
  // scene owns it from here on, and the plain pointer stays usable as long as the object is in the
  // scene.
  engine::Eng().scenes().AddRoot(std::move(timers));
  // Matches 0s to 20s, so a label that still shows the spin count, such as "2/5", fails.
  const std::regex seconds("(1?[0-9]|20)s");
  LuckyPanel* wheel = Open();
  prize = 12;
  SpinAndConfirm(wheel);
  EXPECT_TRUE(timer->isCD_LuckyDraw);
  EXPECT_FALSE(SpinButton()->IsInteractable());
  EXPECT_TRUE(std::regex_match(TextOf(Part("btnWatchAds/Label")), seconds));

  // Closing is allowed during the cooldown, and a new opening shows it at once.
  wheel->TouchClose();
  RunSeconds(1.0);
  // Makes sure the old panel is really gone, so that the seconds seen next come from the timer and
  // not from a label left over.
  ASSERT_EQ(UIMgr::GetInstance().GetPanel<LuckyPanel>("LuckyPanel"), nullptr);
  Open();
  EXPECT_FALSE(SpinButton()->IsInteractable());
  EXPECT_TRUE(std::regex_match(TextOf(Part("btnWatchAds/Label")), seconds));

  // Part of the cooldown has already run, so waiting its full length is sure to pass its end. The
  // label then returns to the count, 1 + 1 = 2 of 5.
  RunSeconds(TimeManager::kSpinCooldown);
  EXPECT_FALSE(timer->isCD_LuckyDraw);
  EXPECT_TRUE(SpinButton()->IsInteractable());
  EXPECT_EQ(TextOf(Part("btnWatchAds/Label")), "2/5");

  // The seconds left are rounded down.
  timer->isCD_LuckyDraw = true;
  // Rounding to the nearest would give 20s. The one frame that follows takes only a fraction of a
  // second, so the value stays above 19.
  timer->remainingTime_LuckyDraw = 19.6f;
  Frames(1);
  EXPECT_EQ(TextOf(Part("btnWatchAds/Label")), "19s");
  EXPECT_FALSE(SpinButton()->IsInteractable());
}

}  // namespace
