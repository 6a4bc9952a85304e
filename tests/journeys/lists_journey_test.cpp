// The list screens against the server: a skin unlock whose answer comes after the tab was left, and the
// calendar's claimed day in the player state.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "dev_server.h"
#include "engine/ui/event_system.h"
#include "journey_fixture.h"

namespace {

using devserver::FaultKind;

using ListsJourney = JourneyTest;

TEST_F(ListsJourney, ASkinUnlockedWhileTheTabWasLeftShowsAsOwnedWhenItOpensAgain) {
  LaunchHome();
  const int gold = user().goldNum();
  Do("tap MainPanel/btnShop");
  Do("tap ShopPanel/btnSkinShop");
  Do("wait Skin10002/btnCanBuy");
  Step(1);
  // Set before the tap, so the unlock's answer is held back until ReleaseHeld and can only come
  // after the tab has changed.
  app_->server()->SetFault({.kind = FaultKind::Hold, .path = "/plinqo/prop/unlockRole"});
  Do("tap Skin10002/btnCanBuy");
  Do("tap ShopPanel/btnRechargeShop");
  Step(0.2);
  EXPECT_FALSE(Visible("Skin10002")) << "the skin rows went with the tab";
  app_->server()->ReleaseHeld();
  // The skin rows are gone when the answer lands, so its effect is read from the player state,
  // against the gold noted before the shop was opened.
  Step(3);
  EXPECT_LT(user().goldNum(), gold) << "the unlock went through";

  Do("tap ShopPanel/btnSkinShop");
  Do("wait Skin10002/btnUse");
  Step(1);
  EXPECT_FALSE(Visible("Skin10002/btnCanBuy"));
  Do("tap Skin10002/btnUse");
  EXPECT_EQ(user().CharacterIdx(), 10002);
}

TEST_F(ListsJourney, TheClaimedDayReadsClaimedInThePlayersCalendar) {
  LaunchHome();
  Do("tap MainPanel/btnSign");
  Do("wait Day1/getBtn");
  Step(1.5);
  ASSERT_TRUE(user().signData);
  ASSERT_FALSE(user().signData->signInConfigVOS.empty());
  // Day 1 reads 2 while it can still be claimed; the same entry reads 1 after the claim below.
  EXPECT_EQ(user().signData->signInConfigVOS.front().status, 2);
  Do("tap Day1/getBtn");
  Do("wait btnAdClose");
  // The advert card runs three seconds and its result follows half a second later, so four seconds
  // cover both.
  Step(4);
  Do("wait RewardPanel/btnOK");
  EXPECT_EQ(user().signData->signInConfigVOS.front().status, 1);
  EXPECT_TRUE(Visible("Day1/completeIcon"));
}

}  // namespace
