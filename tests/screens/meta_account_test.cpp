// The account panel: who sees what, and the deletion's two warnings with the countdown.
#include <gtest/gtest.h>

#include "backend/time_manager.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "foundation/text_keys.h"
#include "screen_fixture.h"
#include "screens/account/login_panel.h"
#include "startup/game_root.h"

namespace {

class MetaAccountTest : public ScreenTest {
 protected:
  // The base setup comes first, since the lines after it use what the fixture provides. The uid
  // 123 set here is the one that the UID line and the second warning are checked against.
  void SetUp() override {
    ScreenTest::SetUp();
    auto timers = std::make_unique<engine::Object>("TimeManager");
    timers->AddComponent<TimeManager>()->Init();
    engine::Eng().scenes().AddRoot(std::move(timers));
    user->SetUid("123");
    Frames(1);
  }
  // Runs 1.5 seconds before fetching the panel, so callers see it settled. The pointer belongs to
  // this showing; after HidePanel, take a new one from another call.
  LoginPanel* Open() {
    UIMgr::GetInstance().ShowPanel<BasePanel>("LoginPanel", E_UI_Layer::Top);
    RunSeconds(1.5);
    return UIMgr::GetInstance().GetPanel<LoginPanel>("LoginPanel");
  }
  // True only if the object exists and it and its parents are active. A missing object counts as
  // not shown, so a false result does not prove that the object is there.
  bool Shown(const std::string& name) {
    engine::Object* o = Find(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(MetaAccountTest, AGuestSeesTheBindingAndOnlyABoundAccountCanBeDeleted) {
  user->SetStatus(0);
  LoginPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->loginState(), Login_State::NONE);
  EXPECT_TRUE(Shown("btnGoogle"));
  EXPECT_FALSE(Shown("btnApple"));
  EXPECT_EQ(TextOf(Part("txtUID1")), "UID:123");
  EXPECT_FALSE(Shown("btnSignOut"));
  UIMgr::GetInstance().HidePanel("LoginPanel");
  Frames(1);

  // The status changes while the panel is down, so this checks what a fresh opening reads from it.
  user->SetStatus(1);
  panel = Open();
  EXPECT_EQ(panel->loginState(), Login_State::LOGIN);
  EXPECT_TRUE(Shown("btnSignOut"));
}

TEST_F(MetaAccountTest, DeletionWarnsTwiceAndHoldsTheFirstWarningFifteenSeconds) {
  auto& strings = I18N::Instance();
  const std::string next = strings.GetString(TextKey::kDeleteNext);
  user->SetStatus(1);
  LoginPanel* panel = Open();
  panel->TouchBtnSignOut();
  RunSeconds(0.5);
  EXPECT_EQ(panel->loginState(), Login_State::WARN1);
  EXPECT_TRUE(Shown("Warn1"));
  EXPECT_FALSE(Shown("userUI"));
  auto* nextButton = Part("Warn1/btnNext")->GetComponent<engine::Button>();
  EXPECT_EQ(TextOf(Part("Warn1/btnNext/Label")), next + "(15)s");
  EXPECT_FALSE(nextButton->IsInteractable());
  panel->TouchBtnNext();  // too early: the button takes no press, and neither does the panel
  EXPECT_EQ(panel->loginState(), Login_State::WARN1);

  // About 15.1 seconds after the press the label has lost its count, yet the button is still
  // locked. It opens somewhere before 16.3 seconds, so the end of the count and the unlocking are
  // two separate moments.
  RunSeconds(14.6);
  EXPECT_EQ(TextOf(Part("Warn1/btnNext/Label")), next);
  EXPECT_FALSE(nextButton->IsInteractable());
  RunSeconds(1.2);
  EXPECT_TRUE(nextButton->IsInteractable());
  EXPECT_TRUE(Shown("btnClose"));

  Tap(Part("Warn1/btnNext"));
  RunSeconds(0.5);
  EXPECT_EQ(panel->loginState(), Login_State::WARN2);
  EXPECT_TRUE(Shown("Warn2"));
  EXPECT_FALSE(Shown("Warn1"));
  EXPECT_EQ(TextOf(Part("Warn2/txtConten")), strings.GetString(TextKey::kDeleteConfirmBefore) + "【123】" +
                                                 strings.GetString(TextKey::kDeleteConfirmAfter));
  EXPECT_TRUE(Shown("btnClose"));
}

// Deletion is offered only on a bound account, and only while the root allows it; the offer follows the
// state for as long as the panel is up.
TEST_F(MetaAccountTest, DeletionIsOfferedOnlyWhenTheRootAllowsIt) {
  auto holder = std::make_unique<engine::Object>("GameRoot");
  holder->SetActive(false);  // only its switch is wanted here, not a start-up
  auto made = engine::ComponentRegistry::Create("GameRoot");
  // The plain pointer is taken before ownership moves on, first to the holder and then to the
  // scene. The component itself stays where it is, so the loop below can still set its switch.
  auto* root = static_cast<GameRoot*>(made.get());
  holder->AttachComponent(std::move(made));
  engine::Eng().scenes().AddRoot(std::move(holder));
  user->SetStatus(1);
  // Both values use the same root, and the switch is set before the panel opens. The panel is
  // hidden at the end of each pass so that the next one starts from a new showing.
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    root->Cancel_Android = allowed;
    LoginPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->loginState(), Login_State::LOGIN);
    EXPECT_EQ(Shown("btnSignOut"), allowed);
    // Further frames must not undo the first answer, in either direction.
    Frames(2);
    EXPECT_EQ(Shown("btnSignOut"), allowed);
    if (allowed) {
      panel->TouchBtnSignOut();
      Frames(2);
      EXPECT_FALSE(Shown("btnSignOut")) << "hidden once the deletion has begun";
    }
    UIMgr::GetInstance().HidePanel("LoginPanel");
    Frames(1);
  }
}

}  // namespace
