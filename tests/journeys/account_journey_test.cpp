// The account panel from the home screen: the privacy text, a cancelled sign-in, binding a Google
// account and the two-step deletion, each of the last two running start-up again to a home screen that
// works.
#include <string>

#include <gtest/gtest.h>

#include "dev_server.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "foundation/global_ui.h"
#include "foundation/text_keys.h"
#include "journey_fixture.h"
#include "screens/account/login_panel.h"

namespace {

class AccountJourney : public JourneyTest {
 protected:
  void OpenAccount() {
    Do("tap MainPanel/btnPerson");
    Do("wait LoginPanel/btnClose");
  }
  void CloseAccount() {
    Do("tap LoginPanel/btnClose");
    Step(1);
    EXPECT_FALSE(Visible("LoginPanel"));
  }
  // Start-up runs again: the home screen goes, then comes back and takes taps (the shop opens and
  // closes).
  void ExpectWorkingHome() {
    for (int i = 0; i < 600 && Visible("MainPanel/btnSetting"); ++i) driver_->Frame();
    ASSERT_FALSE(Visible("MainPanel/btnSetting")) << "start-up did not run again";
    ASSERT_TRUE(AtHome(60)) << "no home screen after the restart";
    Step(1);
    EXPECT_FALSE(Visible("LoginPanel"));
    Do("tap MainPanel/btnShop");
    Do("wait ShopPanel/btnExit");
    Do("tap ShopPanel/btnExit");
    ASSERT_TRUE(AtHome(5));
    ExpectBarMatchesServer();
  }
};

TEST_F(AccountJourney, BindingThenDeletionEachRestartToAWorkingHome) {
  LaunchHome();
  const std::string guest = user().uid();
  ASSERT_NE(user().status(), 1);

  OpenAccount();
  Shot("account-guest");
  EXPECT_EQ(TextOf("LoginPanel/txtUID1"), "UID:" + user().displayId());
  EXPECT_FALSE(Visible("LoginPanel/btnSignOut"));
  EXPECT_FALSE(Visible("LoginPanel/btnApple"));

  // The privacy text.
  Do("tap LoginPanel/btnPrivacy");
  Do("wait LoginPanel/txtPrivacy");
  EXPECT_EQ(TextOf("LoginPanel/txtPrivacy"), Text(TextKey::kPrivacyText));
  Shot("account-privacy");
  CloseAccount();

  // A sign-in given up at the provider's sheet: the tips box, and the panel stays.
  OpenAccount();
  Do("tap LoginPanel/btnGoogle");
  Do("tap btnSignInCancel");
  Do("wait TipsPanel/btnOK");
  EXPECT_EQ(TextOf("TipsPanel/txtCont"), Text(TextKey::kSignInFailed));
  Do("tap TipsPanel/btnOK");
  Step(1);
  EXPECT_TRUE(Visible("LoginPanel/btnGoogle"));

  // Binding: start-up runs again and the same player comes back, bound.
  const Balances before = Bar();
  Do("tap LoginPanel/btnGoogle");
  Do("wait btnSignInAccept");
  Shot("sign-in-sheet");
  Do("tap btnSignInAccept");
  ExpectWorkingHome();
  EXPECT_EQ(user().status(), 1);
  EXPECT_EQ(user().uid(), guest);
  EXPECT_EQ(Bar(), before);

  OpenAccount();
  Shot("account-bound");
  EXPECT_TRUE(Visible("LoginPanel/txtUID2"));
  EXPECT_EQ(TextOf("LoginPanel/txtName").rfind(Text(TextKey::kName) + ":", 0), 0u);

  // Deletion, first step: fifteen seconds before Next can be pressed.
  Do("tap LoginPanel/btnSignOut");
  Do("wait LoginPanel/btnNext");
  EXPECT_EQ(TextOf("LoginPanel/txtWarnCont"), Text(TextKey::kDeleteWarning));
  EXPECT_EQ(TextOf("LoginPanel/btnNext/Label"), Text(TextKey::kDeleteNext) + "(15)s");
  EXPECT_FALSE(Pressable("LoginPanel/btnNext"));
  Shot("account-warn1");
  Step(10);
  EXPECT_EQ(TextOf("LoginPanel/btnNext/Label"), Text(TextKey::kDeleteNext) + "(5)s");
  Do("tap LoginPanel/btnNext");
  EXPECT_FALSE(Visible("LoginPanel/btnSureSignOut")) << "Next took a press during the countdown";
  Step(6.1);
  EXPECT_EQ(TextOf("LoginPanel/btnNext/Label"), Text(TextKey::kDeleteNext));
  EXPECT_TRUE(Pressable("LoginPanel/btnNext"));

  // Second step: the player's id, then the deletion; start-up runs again for a new guest.
  Do("tap LoginPanel/btnNext");
  Do("wait LoginPanel/btnSureSignOut");
  EXPECT_EQ(TextOf("LoginPanel/txtConten"),
            Text(TextKey::kDeleteConfirmBefore) + "【" + guest + "】" + Text(TextKey::kDeleteConfirmAfter));
  Shot("account-warn2");
  // The first request is lost on the way: the net-error popup, and once it is closed the confirmation
  // is still up and takes a new press, which deletes the account.
  app_->server()->SetFault({.kind = devserver::FaultKind::Http500, .path = "/plinqo/user/cancellation"});
  Do("tap LoginPanel/btnSureSignOut");
  Do("wait NetErrorPanel/btnClose");
  Do("tap NetErrorPanel/btnClose");
  Step(1);
  EXPECT_FALSE(ReqLoading::instance()->isShow()) << "the request lock stayed on";
  EXPECT_EQ(user().uid(), guest);
  ASSERT_TRUE(Pressable("LoginPanel/btnSureSignOut"));
  Do("tap LoginPanel/btnSureSignOut");
  ExpectWorkingHome();
  EXPECT_NE(user().uid(), guest);
  EXPECT_NE(user().status(), 1);
  EXPECT_EQ(user().goldNum(), 150) << "a new player's purse";
  OpenAccount();
  EXPECT_TRUE(Visible("LoginPanel/btnGoogle"));
}

// The panel can be closed during both warnings; opened again it starts from the account's state.
TEST_F(AccountJourney, TheWarningsCanBeLeft) {
  LaunchHome();
  OpenAccount();
  Do("tap LoginPanel/btnGoogle");
  Do("tap btnSignInAccept");
  ExpectWorkingHome();

  OpenAccount();
  Do("tap LoginPanel/btnSignOut");
  Do("wait LoginPanel/btnNext");
  CloseAccount();
  OpenAccount();
  EXPECT_TRUE(Visible("LoginPanel/btnSignOut"));
  Do("tap LoginPanel/btnSignOut");
  Step(16.5);
  Do("tap LoginPanel/btnNext");
  Do("wait LoginPanel/btnSureSignOut");
  CloseAccount();
  ExpectBarMatchesServer();
  EXPECT_EQ(user().status(), 1) << "nothing was deleted";
}

// The sign-in again after a deletion, with the loading popup up until the sign-in and all six reads have
// come back; a read that must be retried holds the panel open until it has.
TEST_F(AccountJourney, SigningInAgainHoldsThePanelUntilEveryReadHasCome) {
  LaunchHome();
  OpenAccount();
  auto popup = std::make_unique<engine::Object>("view_LoadingPopup2");
  popup->SetActive(false);
  engine::Object* loading = app_->engine().scenes().AddRoot(std::move(popup));
  LoginPanel* panel = UIMgr::GetInstance().GetPanel<LoginPanel>("LoginPanel");
  ASSERT_NE(panel, nullptr);

  app_->server()->SetFault({.kind = devserver::FaultKind::Http500, .path = "/plinqo/box/boxCoolingTime"});
  panel->CancelCB();
  EXPECT_TRUE(loading->activeSelf());
  Do("wait NetErrorPanel/btnOK");
  Step(2);
  EXPECT_TRUE(Visible("LoginPanel/btnClose")) << "closed before every read had come";
  EXPECT_TRUE(loading->activeSelf());

  Do("tap NetErrorPanel/btnOK");
  // The retried read and any other still on its way: on a busy machine a reply can take some frames.
  for (int i = 0; i < 100 && Visible("LoginPanel"); ++i) Step(0.1);
  EXPECT_FALSE(Visible("LoginPanel"));
  EXPECT_FALSE(loading->activeSelf());
  ASSERT_TRUE(AtHome(5));
  ExpectBarMatchesServer();
}

}  // namespace
