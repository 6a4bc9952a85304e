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

class ListsJourney : public JourneyTest {
 protected:
  // Presses `name` through the driver's hit-testing and runs the following frames without waiting for
  // the server, so that a request that the server holds stays on its way.
  void TapWhileTheServerIsSlow(const std::string& name, int framesAfter) {
    engine::Object* target = driver_->FindVisible(name);
    ASSERT_NE(target, nullptr) << name;
    const glm::vec2 at = engine::Ui::CanvasCentre(*target);
    auto& input = app_->engine().input();
    input.InjectPointer(engine::PointerPhase::Down, at);
    app_->engine().Step(false);
    input.InjectPointer(engine::PointerPhase::Up, at);
    for (int i = 0; i <= framesAfter; ++i) app_->engine().Step(false);
  }
};

TEST_F(ListsJourney, ASkinUnlockedWhileTheTabWasLeftShowsAsOwnedWhenItOpensAgain) {
  LaunchHome();
  const int gold = user().goldNum();
  Do("tap MainPanel/btnShop");
  Do("tap ShopPanel/btnSkinShop");
  Do("wait Skin10002/btnCanBuy");
  Step(1);
  app_->server()->SetFault({.kind = FaultKind::Hold, .path = "/plinqo/prop/unlockRole"});
  TapWhileTheServerIsSlow("Skin10002/btnCanBuy", 0);
  TapWhileTheServerIsSlow("ShopPanel/btnRechargeShop", 10);
  EXPECT_FALSE(Visible("Skin10002")) << "the skin rows went with the tab";
  app_->server()->ReleaseHeld();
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
  EXPECT_EQ(user().signData->signInConfigVOS.front().status, 2);
  Do("tap Day1/getBtn");
  Do("wait btnAdClose");
  Step(4);
  Do("wait RewardPanel/btnOK");
  EXPECT_EQ(user().signData->signInConfigVOS.front().status, 1);
  EXPECT_TRUE(Visible("Day1/completeIcon"));
}

}  // namespace
