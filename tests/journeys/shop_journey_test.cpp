// The shop from the home screen: goods bought for adverts, money, diamonds and gold, skins unlocked and
// chosen, and a purchase cut off between payment and verification; and the shop opened inside a level.
#include <fstream>

#include <gtest/gtest.h>

#include "../backend/lossy_forwarder.h"
#include "dev_server.h"
#include "engine/ui/event_system.h"
#include "journey_fixture.h"
#include "platform/desktop/billing/desktop_billing.h"

namespace {

constexpr const char* kDiamonds60 = "org.example.quobbeton.diamonds_60";

class ShopJourney : public JourneyTest {
 protected:
  void OpenShop() {
    Do("tap btnShop");
    Do("wait ShopPanel/btnExit");
  }
  // Brings a row's button into view and presses it.
  void Buy(const std::string& row) {
    ScrollTo(row + "/btnBuy");
    Do("tap " + row + "/btnBuy");
  }
  // Closes the reward popup of a purchase.
  void TakeReward() {
    Do("wait SpinRewardPanel/btnOK");
    Do("tap SpinRewardPanel/btnOK");
    Step(1);
  }
  void LeaveShop() {
    Do("tap ShopPanel/btnExit");
    ASSERT_TRUE(AtHome(5));
  }
  // The store's purchases that the game has not confirmed yet, as the store keeps them on disk.
  size_t PendingOnDisk() {
    std::ifstream in(dataDir_ / platform::desktop::DesktopBilling::kStateFile);
    if (!in) return 0;
    return Json::parse(in).at("pending").size();
  }
  // Buys the 60 diamonds and pays at the store's sheet; the verification has not been sent yet.
  void PayForDiamonds() {
    OpenShop();
    Buy(kDiamonds60);
    Do("tap btnStoreBuy");
    EXPECT_EQ(PendingOnDisk(), 1u) << "the store keeps the payment before the game hears of it";
  }
  // The 60 diamonds arrived once, the store keeps no unconfirmed purchase, and the server agrees.
  void ExpectDiamondsPaidOnce(int before) {
    EXPECT_EQ(user().diamondNum(), before + 60);
    EXPECT_EQ(PendingOnDisk(), 0u);
    ExpectBarMatchesServer();
  }
  // The same device started again, a moment after its home screen came.
  void Restart() {
    LaunchHome();
    Step(1);
  }
};

TEST_F(ShopJourney, GoodsBoughtEveryWayReachTheStatusBarAndTheServer) {
  LaunchHome();
  const Balances start = Bar();
  OpenShop();
  Shot("shop");

  // Stamina for adverts while the stamina is full: the tips box, and nothing is bought.
  ASSERT_EQ(user().phyNum(), 30);
  Do("tap PhyLongItem/btnBuy");
  Do("wait TipsPanel/btnOK");
  EXPECT_EQ(TextOf("TipsPanel/txtCont"), I18N::Instance().GetString(2071));
  Do("tap TipsPanel/btnOK");
  Step(1);

  // An advert: the card runs its three seconds, then the gold comes.
  Buy("gold_ad");
  Do("wait btnAdClose");
  Step(4);
  TakeReward();
  EXPECT_EQ(user().goldNum(), std::stoi(start.gold) + 40);
  EXPECT_EQ(TextOf("gold_ad/txtBuy"), "1/5");

  // Money: the store's sheet, then the backend's verification.
  Buy(kDiamonds60);
  Do("wait btnStoreBuy");
  Shot("store-sheet");
  Do("tap btnStoreCancel");
  Do("tap TipsPanel/btnOK");
  Step(2.5);
  Shot("shop-bottom");
  Buy(kDiamonds60);
  Do("tap btnStoreBuy");
  TakeReward();
  EXPECT_EQ(user().diamondNum(), std::stoi(start.diamonds) + 60);
  EXPECT_EQ(app_->billing().pendingCount(), 0u);

  // Cancelled at the sheet: the tips box says so and nothing changes.
  Buy(kDiamonds60);
  Do("tap btnStoreCancel");
  Do("wait TipsPanel/btnOK");
  EXPECT_EQ(TextOf("TipsPanel/txtCont"), I18N::Instance().GetString(2077));
  Do("tap TipsPanel/btnOK");
  Step(1);

  // Diamonds, then gold.
  Buy("gold_diamond");
  TakeReward();
  Buy("10001");
  TakeReward();
  EXPECT_EQ(user().diamondNum(), std::stoi(start.diamonds) + 60 - 30);
  EXPECT_EQ(user().goldNum(), std::stoi(start.gold) + 40 + 250 - 60);

  LeaveShop();
  Shot("shop-after");
  ExpectBarMatchesServer();
}

TEST_F(ShopJourney, SkinsAreUnlockedForGoldAndChosen) {
  LaunchHome();
  const int gold = user().goldNum();
  ASSERT_EQ(user().CharacterIdx(), 10001);
  OpenShop();
  Do("tap btnSkinShop");
  Do("wait Skin10002/btnCanBuy");
  Shot("skins");
  EXPECT_EQ(TextOf("Skin10001/btnUse/Label"), "Using");
  EXPECT_EQ(TextOf("Skin10002/btnUse/Label"), "Choose");

  // A locked skin cannot be chosen: its unlock button lies over the choice.
  EXPECT_FALSE(driver_->Execute("tap Skin10002/btnUse").value("ok", false));
  EXPECT_EQ(user().CharacterIdx(), 10001);

  Do("tap Skin10002/btnCanBuy");
  Step(0.5);
  EXPECT_FALSE(Visible("Skin10002/btnCanBuy"));
  EXPECT_EQ(user().goldNum(), gold - 120);

  Do("tap Skin10002/btnUse");
  EXPECT_EQ(user().CharacterIdx(), 10002);
  EXPECT_EQ(TextOf("Skin10002/btnUse/Label"), I18N::Instance().GetString(2119));
  EXPECT_EQ(TextOf("Skin10001/btnUse/Label"), I18N::Instance().GetString(2120));

  // Too dear: the server refuses and the skin stays locked.
  ScrollTo("Skin10009/btnCanBuy");
  Do("tap Skin10009/btnCanBuy");
  Do("wait TipsPanel/btnOK");
  Do("tap TipsPanel/btnOK");
  Step(1);
  EXPECT_TRUE(Visible("Skin10009/btnCanBuy"));

  LeaveShop();
  ExpectBarMatchesServer();

  // The same device later: the unlock is the server's, the choice the device's.
  LaunchHome();
  EXPECT_EQ(user().CharacterIdx(), 10002);
  OpenShop();
  Do("tap btnSkinShop");
  Do("wait Skin10002/btnUse");
  EXPECT_FALSE(Visible("Skin10002/btnCanBuy"));
  EXPECT_EQ(TextOf("Skin10002/btnUse/Label"), "Using");
}

// A slow payment: the tips box says it is on its way and the product cannot be bought again meanwhile;
// when the payment comes through, the diamonds come with the reward popup. A declined payment buys
// nothing.
TEST_F(ShopJourney, ASlowPaymentHoldsTheProductUntilItCountsAndADeclinedOneBuysNothing) {
  LaunchHome();
  const int diamonds = user().diamondNum();
  OpenShop();
  Buy(kDiamonds60);
  Do("tap btnStoreDecline");
  Do("wait TipsPanel/btnOK");
  EXPECT_EQ(TextOf("TipsPanel/txtCont"), I18N::Instance().GetString(2078));
  Do("tap TipsPanel/btnOK");
  Step(1);

  Buy(kDiamonds60);
  Do("tap btnStoreDefer");
  Do("wait TipsPanel/btnOK");
  EXPECT_EQ(TextOf("TipsPanel/txtCont"), I18N::Instance().GetString(2034));
  Do("tap TipsPanel/btnOK");
  Step(2.5);  // the row's button is held for two seconds after a press
  EXPECT_EQ(PendingOnDisk(), 1u);
  Buy(kDiamonds60);
  Do("wait TipsPanel/btnOK");
  EXPECT_EQ(TextOf("TipsPanel/txtCont"), I18N::Instance().GetString(2036));
  Do("tap TipsPanel/btnOK");
  EXPECT_EQ(user().diamondNum(), diamonds);

  // The stand-in's slow payment comes through ten seconds after it was made.
  TakeReward();
  LeaveShop();
  ExpectDiamondsPaidOnce(diamonds);
}

// On an iPhone a good that the store sells once goes through the second verification, and counts.
TEST_F(ShopJourney, OnAnIPhoneAGoodSoldOnceIsVerifiedTheSecondWay) {
  LaunchHome({{"device", {{"platform", "iPhone"}}},
              {"standIns", {{"billing", {{"nonConsumable", Json::array({kDiamonds60})}}}}}});
  const int diamonds = user().diamondNum();
  OpenShop();
  Buy(kDiamonds60);
  Do("tap btnStoreBuy");
  TakeReward();
  LeaveShop();
  ExpectDiamondsPaidOnce(diamonds);
}

// Killed after paying, before the game has sent the receipt: the next start hands the purchase over
// again, and it is counted once.
TEST_F(ShopJourney, PurchaseKilledBeforeVerificationIsPaidOnceAfterRestart) {
  LaunchHome();
  const int diamonds = user().diamondNum();
  PayForDiamonds();
  Shutdown();

  Restart();
  ExpectDiamondsPaidOnce(diamonds);
  Restart();
  EXPECT_EQ(user().diamondNum(), diamonds + 60) << "counted twice";
  ExpectBarMatchesServer();
}

// The server counted the receipt but its answer was lost; the player is asked to retry and the game is
// killed then. The next start hands the purchase over again and the server recognises it.
TEST_F(ShopJourney, PurchaseWhoseVerificationAnswerWasLostIsPaidOnceAfterRestart) {
  LaunchHome();
  const int diamonds = user().diamondNum();
  app_->server()->SetFault({.kind = devserver::FaultKind::LoseReply, .path = "/payment/transaction/verify"});
  PayForDiamonds();
  Do("wait NetErrorPanel");
  EXPECT_EQ(user().diamondNum(), diamonds) << "nothing is shown as bought before the server says so";
  Shutdown();

  Restart();
  ExpectDiamondsPaidOnce(diamonds);
}

// One tap on the undo pack for 60 gold, whose reply is lost after the server has sold it.
enum class LostReply { TransportResends, PlayerRetries, PlayerCloses };

class LostPurchaseJourney : public ShopJourney, public ::testing::WithParamInterface<LostReply> {};

// Whether the transport sends the purchase again on a new connection, or the player retries or closes the
// net-error popup, the pack is paid for once and given once, as the status bar and the server show after a
// restart.
TEST_P(LostPurchaseJourney, TheGoodIsPaidForOnce) {
  const LostReply way = GetParam();
  LaunchHome();
  const int gold = user().goldNum();
  const int undo = user().undoPropNum;
  const std::string server = app_->server()->BaseUrl();
  LossyForwarder forwarder(std::stoi(server.substr(server.rfind(':') + 1)));
  forwarder.KeepConnections(way == LostReply::TransportResends);
  app_->services().settings.backend.developmentUrl = forwarder.url();
  OpenShop();
  // A read first, so that the purchase goes out on a connection that was used before.
  NetManager::GetBoxCoolingTime({});
  Step(0.5);
  forwarder.LoseReplies("/plinqo/shop/buyGoods", 1);
  Buy("10001");
  if (way == LostReply::TransportResends) {
    TakeReward();
  } else {
    Do("wait NetErrorPanel/btnOK");
    if (way == LostReply::PlayerRetries) {
      Do("tap NetErrorPanel/btnOK");
      TakeReward();
    } else {
      Do("tap NetErrorPanel/btnClose");
      Step(1);
    }
  }
  EXPECT_EQ(forwarder.lost(), 1);
  LeaveShop();

  LaunchHome();
  EXPECT_EQ(Bar().gold, std::to_string(gold - 60));
  EXPECT_EQ(user().undoPropNum, undo + 3);
  ExpectBarMatchesServer();
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LostPurchaseJourney,
                         ::testing::Values(LostReply::TransportResends, LostReply::PlayerRetries,
                                           LostReply::PlayerCloses),
                         [](const auto& info) {
                           switch (info.param) {
                             case LostReply::TransportResends:
                               return "TransportResends";
                             case LostReply::PlayerRetries:
                               return "PlayerRetries";
                             default:
                               return "PlayerCloses";
                           }
                         });

}  // namespace

// The shop opened from inside a level (the hint button without hints, or the status bar's diamonds) lies
// over the level's status bar: a press where its pause, retry, hint or shop button sits reaches the shop,
// and the level waits, as it was, until the shop is left.
TEST_F(ShopJourney, TheShopOpenedInALevelCoversTheLevelsButtons) {
  LaunchHome();
  const char* const levelButtons[] = {"TopPanel/btnSetting", "TopPanel/btnRetry", "TopPanel/btnTips",
                                      "TopPanel/btnGame_Dia"};
  for (const char* entry : {"TopPanel/btnTips", "TopPanel/btnGame_Dia"}) {
    SCOPED_TRACE(entry);
    Do("tap btnPlay");
    ASSERT_TRUE(driver_->WaitFor("TopPanel/btnRetry", 5)) << "the level did not come";
    Step(0.6);
    // Away from the start, so that a retry would show.
    const Json start = Do("state");
    for (const char* way : {"swipe up", "swipe right", "swipe down", "swipe left"})
      if (Do("state")["cell"] == start["cell"]) Do(way);
    const Json before = Do("state");
    ASSERT_NE(before["cell"], start["cell"]) << "the piece did not move";
    std::vector<glm::vec2> spots;
    for (const char* button : levelButtons) {
      ASSERT_TRUE(driver_->WaitFor(button, 5)) << button;
      spots.push_back(engine::Ui::CanvasCentre(*driver_->FindVisible(button)));
    }

    user().SetSuggestPropNum(0);
    Do(std::string("tap ") + entry);
    Do("wait ShopPanel/btnExit");
    Step(1);
    Shot(std::string("shop-in-level-") + (entry + std::string_view("TopPanel/").size()));
    auto& input = app_->engine().input();
    for (size_t i = 0; i < spots.size(); ++i) {
      SCOPED_TRACE(levelButtons[i]);
      const engine::Object* taker = app_->engine().eventSystem().PressTarget(spots[i]);
      bool inShop = false;
      for (const engine::Object* p = taker; p; p = p->parent())
        inShop = inShop || p->BaseName() == "ShopPanel";
      EXPECT_TRUE(inShop) << "the press goes to " << (taker ? std::string(taker->BaseName()) : "nothing");
      input.InjectPointer(engine::PointerPhase::Down, spots[i]);
      driver_->Frame();
      input.InjectPointer(engine::PointerPhase::Up, spots[i]);
      Step(1);
    }
    EXPECT_FALSE(Visible("SettingPanel")) << "the pause opened over the shop";
    const Json during = Do("state");
    EXPECT_TRUE(during["paused"]);
    EXPECT_EQ(during["cell"], before["cell"]) << "the level was started again under the shop";
    EXPECT_TRUE(Visible("ShopPanel/btnExit"));

    Do("tap ShopPanel/btnExit");
    Step(1);
    EXPECT_FALSE(Visible("ShopPanel"));
    const Json after = Do("state");
    EXPECT_FALSE(after["paused"]);
    EXPECT_EQ(after["cell"], before["cell"]);
    Do("tap TopPanel/btnSetting");
    Do("tap SettingPanel/btnHome");
    Do("tap TipsPanel/btnOK");
    ASSERT_TRUE(AtHome(10));
  }
}
