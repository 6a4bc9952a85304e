// A backend's refusal of a request that holds the screen under the request lock, with "data" {} and with
// "data" null as another backend may send it: both show the server's message, free the lock at once
// and leave the screen ready for the same request again.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dev_server.h"
#include "foundation/global_ui.h"
#include "journey_fixture.h"

namespace {

using devserver::FaultKind;

class RefusalsJourney : public JourneyTest {
 protected:
  void WatchAdvert() {
    Do("wait btnAdClose");
    Step(4);
  }
  void TakeSpinReward() {
    Do("wait SpinRewardPanel/btnOK");
    Do("tap SpinRewardPanel/btnOK");
    Step(1);
  }
};

TEST_F(RefusalsJourney, ARefusalWithOrWithoutDataFreesTheLockingScreens) {
  struct Case {
    const char* what;
    const char* path;
    std::function<void()> open;  // from home, up to the screen
    std::function<void()> ask;   // the press that sends the request under the lock
    std::function<void()> close;
  };
  const Case cases[] = {
      {"a shop good for gold", "/plinqo/shop/buyGoods",
       [this] {
         Do("tap btnShop");
         Do("wait ShopPanel/btnExit");
         ScrollTo("10001/btnBuy");
       },
       [this] { Do("tap 10001/btnBuy"); }, [this] { Do("tap ShopPanel/btnExit"); }},
      {"a spin of the wheel", "/plinqo/bigTurntable/reward",
       [this] {
         Do("tap MainPanel/btnLucky");
         Do("wait LuckyPanel/btnClose");
       },
       [this] {
         Do("tap LuckyPanel/btnWatchAds");
         WatchAdvert();
       },
       [this] { Do("tap LuckyPanel/btnClose"); }},
  };
  LaunchHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    for (FaultKind refusal : {FaultKind::Refusal, FaultKind::RefusalWithoutData}) {
      SCOPED_TRACE(refusal == FaultKind::Refusal ? "data {}" : "data null");
      app_->server()->SetFault({.kind = refusal, .path = c.path});
      c.ask();
      Do("wait TipsPanel/btnOK");
      EXPECT_EQ(TextOf("TipsPanel/txtCont"), devserver::kRefusal);
      EXPECT_FALSE(ReqLoading::instance()->isShow()) << "the lock waits for the tips box";
      Do("tap TipsPanel/btnOK");
      Step(2.5);  // the shop row holds its button for two seconds after a press
      // The same request again, answered this time.
      c.ask();
      TakeSpinReward();
      Step(21);  // the wheel's cooldown
    }
    c.close();
    ASSERT_TRUE(AtHome(5));
  }
  ExpectBarMatchesServer();
}

}  // namespace
