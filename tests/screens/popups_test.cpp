/*
 * Opens popups through the GlobalUI host on a booted engine and checks what the player would see:
 * texts, sprites, button state and which panels are still alive. A test shows a popup, moves time
 * on with Frames or RunSeconds, presses buttons through Tap and reads the result back with TextOf
 * and SpriteOf. The waits matter, because several expectations hold only while a popup is still
 * popping out and others only once it has gone. Some tests also hold the shared request lock to
 * see which way of closing a popup frees it.
 */
#include <gtest/gtest.h>

#include "foundation/text_keys.h"
#include "screen_fixture.h"
#include "screens/popups/chest_reward_panel.h"
#include "screens/popups/fail_panel.h"
#include "screens/popups/no_ad_panel.h"
#include "screens/popups/tips_panel.h"

namespace {

using PopupsTest = ScreenTest;

TEST_F(PopupsTest, TheTipsBoxShowsTheTitleButtonAndIconOfItsKind) {
  struct Case {
    TipsType type;
    // Keys into the string table; the expected wording is looked up at check time, so the table's
    // text can change without touching these rows.
    int title, ok;
    std::string icon;  // empty: the template's own
    glm::vec2 size;
  } cases[] = {
      {TipsType::Life, TextKey::kNotEnoughStamina, TextKey::kGetMore, "Sprites/tips/life", {100, 100}},
      {TipsType::Update, TextKey::kUpdateTitle, TextKey::kUpdateNow, "Sprites/tips/update", {309, 138.5f}},
      {TipsType::NetError, TextKey::kSomethingWentWrong, TextKey::kOk, "Sprites/tips/net_error", {100, 100}},
      {TipsType::NoAD, TextKey::kNoVideo, TextKey::kGotIt, "Sprites/tips/no_ad", {100, 100}},
      {TipsType::FullLife, TextKey::kStaminaFull, TextKey::kGotIt, "Sprites/tips/full_life", {100, 100}},
      {TipsType::MissDiamond,
       TextKey::kNotEnoughDiamonds,
       TextKey::kGetMore,
       "Sprites/tips/miss_diamond",
       {200, 200}},
      {TipsType::Exit, TextKey::kLeaveLevelTitle, TextKey::kHome, "Sprites/tips/exit", {133.5f, 108.5f}},
      {TipsType::Null, TextKey::kNotice, TextKey::kGotIt, "", {}},
      {static_cast<TipsType>(42), TextKey::kNotice, TextKey::kGotIt, "", {}},
  };
  // The last row casts 42, which is no named kind, and expects the same notice as Null: an unknown
  // kind must fall back, not fail.
  for (auto& c : cases) {
    popups().ShowTips(c.type, "body");
    engine::Object* box = Find("TipsPanel");
    ASSERT_NE(box, nullptr);
    auto& strings = I18N::Instance();
    EXPECT_EQ(TextOf(box->Find("panel_/txtTitle")), strings.GetString(c.title));
    EXPECT_EQ(TextOf(box->Find("panel_/btnOK/txtOK")), strings.GetString(c.ok));
    EXPECT_EQ(TextOf(box->Find("panel_/txtCont")), "body");
    engine::Object* icon = box->Find("panel_/IconBox/midIcon");
    // With no icon of its own, the box must leave both the template's sprite and its 100 by 100
    // size alone.
    if (c.icon.empty()) {
      EXPECT_EQ(SpriteOf(icon), "Sprites/tips/net_error");  // the template's
      EXPECT_EQ(icon->transform().sizeDelta, glm::vec2(100, 100));
    } else {
      EXPECT_EQ(SpriteOf(icon), c.icon);
      EXPECT_EQ(icon->transform().sizeDelta, c.size);
    }
    // Each box has the same name, so the old one must be gone before the next Find, or the lookup
    // could return the previous kind's box.
    box->Destroy();
    Frames(1);
  }
}

TEST_F(PopupsTest, OneNoAdvertToastAtATime) {
  popups().ShowNoAD();
  // Asked for twice with no frame in between, so the second call must already notice the first
  // toast.
  popups().ShowNoAD();
  Frames(1);
  EXPECT_EQ(engine::Eng().scenes().FindObjectsOfType<NoADPanel>().size(), 1u);
  RunSeconds(1.0);
  popups().ShowNoAD();  // still popping out
  Frames(1);
  EXPECT_EQ(engine::Eng().scenes().FindObjectsOfType<NoADPanel>().size(), 1u);
  // About 1.6 seconds after it opened, the toast has removed itself without a press.
  RunSeconds(0.6);
  EXPECT_EQ(Find("NoADPanel"), nullptr);
  // Once the old toast is gone a new one may open, and it can be found at once, without waiting
  // for a frame.
  popups().ShowNoAD();
  EXPECT_NE(Find("NoADPanel"), nullptr);
}

// A second press during the pop-out must not run the callback again (two retries, two adverts ...).
TEST_F(PopupsTest, APopupAnswersOnce) {
  int oks = 0, closes = 0;
  popups().ShowTips(
      TipsType::NetError, "x", [&] { ++oks; }, [&] { ++closes; });
  RunSeconds(1.5);
  engine::Object* box = Find("TipsPanel");
  Tap(box->FindDeep("btnOK"));
  // Five frames are enough to start the pop-out but not to finish it, so the next two presses land
  // on a box that is still there. The close button must be dead too, not just the OK that was
  // pressed.
  Frames(5);
  Tap(box->FindDeep("btnOK"));
  Tap(box->FindDeep("btnClose"));
  RunSeconds(1.0);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(Find("TipsPanel"), nullptr);

  int retries = 0;
  popups().ShowNetError("x", [&] { ++retries; });
  RunSeconds(1.0);
  engine::Object* netError = Find("NetErrorPanel");
  Tap(netError->FindDeep("btnOK"));
  // No frame runs between these two presses, so the panel has to refuse the second one by itself
  // rather than rely on being removed.
  Tap(netError->FindDeep("btnOK"));
  EXPECT_EQ(retries, 1);
}

TEST_F(PopupsTest, TheNetErrorCloseFreesTheLockAndItsRetryKeepsIt) {
  // Taken by hand, as if a request were running, so that the checks below can tell a freed lock
  // from one that was never held.
  lock().SetIsShow(true);
  int retries = 0;
  popups().ShowNetError("x", [&] { ++retries; });
  RunSeconds(1.0);
  Tap(Find("NetErrorPanel")->FindDeep("btnOK"));
  Frames(1);
  EXPECT_EQ(retries, 1);
  EXPECT_TRUE(lock().isShow());
  // This panel is gone one frame after the press, unlike the tips box, which takes time to pop
  // out.
  EXPECT_EQ(Find("NetErrorPanel"), nullptr);

  popups().ShowNetError("x");
  RunSeconds(1.0);
  Tap(Find("NetErrorPanel")->FindDeep("btnClose"));
  Frames(1);
  EXPECT_FALSE(lock().isShow());

  // The tips box frees the lock once it has gone, whichever way it was closed.
  lock().SetIsShow(true);
  popups().ShowTips(TipsType::NetError, "x");
  RunSeconds(1.0);
  Tap(Find("TipsPanel")->FindDeep("btnClose"));
  // Still held right after the press, because the box is only starting to leave.
  EXPECT_TRUE(lock().isShow());
  RunSeconds(0.6);
  EXPECT_FALSE(lock().isShow());
}

TEST_F(PopupsTest, RewardPopupsShowTheAmountAndThePictureOfTheKind) {
  struct Case {
    SHOPITEM item;
    std::string picture;  // empty: none
  } spin[] = {
      {SHOPITEM::COIN, "Sprites/shop/gold_3"},           {SHOPITEM::DIAMOND, "Sprites/shop/diamond_2"},
      {SHOPITEM::PHYSICAL, "Sprites/shop/stamina_pack"}, {SHOPITEM::TICKET, "Sprites/shop/ticket_pack"},
      {SHOPITEM::REMOVEADS, "Sprites/icons/remove_ads"}, {SHOPITEM::SUGGEST, "Sprites/icons/prop_hint"},
      {SHOPITEM::UNDO, "Sprites/icons/prop_undo"},       {SHOPITEM::SHUFFLE, "Sprites/icons/prop_shuffle"}};
  for (auto& c : spin) {
    popups().ShowSpinReward(c.item, 7);
    engine::Object* popup = Find("SpinRewardPanel");
    EXPECT_EQ(TextOf(popup->FindDeep("txtCoin")), "+7");
    // SpriteOf gives an empty string for a missing object, a missing sprite and a disabled image
    // alike, so a failure here with "" means that no picture is showing.
    EXPECT_EQ(SpriteOf(popup->FindDeep("imgReward")), c.picture) << static_cast<int>(c.item);
    popup->Destroy();
    Frames(1);
  }
  popups().ShowChestReward(SHOPITEM::TICKET, 3);
  // The same ticket has a picture in the spin popup above but none in the chest popup.
  EXPECT_EQ(SpriteOf(Find("ChestRewardPanel")->FindDeep("imgReward")), "");
  EXPECT_EQ(TextOf(Find("ChestRewardPanel")->FindDeep("txtCoin")), "+3");
  popups().ShowReward(250);
  EXPECT_EQ(TextOf(Find("RewardPanel")->FindDeep("txtItemNum1")), "+250");
  EXPECT_EQ(SpriteOf(Find("RewardPanel")->FindDeep("ImgReward")), "Sprites/shop/gold_3");

  // The chest reward's OK runs its callback before the pop-out; without one it just closes.
  int oks = 0;
  popups().ShowChestReward(SHOPITEM::COIN, 1, [&] { ++oks; });
  RunSeconds(1.0);
  engine::Object* chest = nullptr;
  // The ticket popup opened earlier was never closed, so a lookup by name could return that one,
  // which has no callback. The loop keeps the last panel listed, which is taken to be the newest.
  for (auto* p : engine::Eng().scenes().FindObjectsOfType<ChestRewardPanel>()) chest = &p->node();
  Tap(chest->FindDeep("btnOK"));
  EXPECT_EQ(oks, 1);
}

TEST_F(PopupsTest, TheFailCountdownShowsWholeSecondsHalvesToEven) {
  popups().ShowFailPopup();
  auto* fail = engine::Eng().scenes().FindObjectOfType<FailPanel>();
  ASSERT_NE(fail, nullptr);
  Frames(1);
  engine::Object* count = fail->node().FindDeep("txtCont");
  EXPECT_EQ(TextOf(count), "6s");
  // Ties go to the even second: 2.5 shows 2 and 3.5 shows 4, while 2.51 is past the tie and shows
  // 3. Both halves are exact as floats, so they are true ties.
  for (auto [value, shown] : {std::pair{2.5f, "2s"}, {3.5f, "4s"}, {2.51f, "3s"}, {0.4f, "0s"}}) {
    fail->SetCurrentValue(value);
    EXPECT_EQ(TextOf(count), shown) << value;
  }
  auto* proceed = fail->node().FindDeep("btnContinue")->GetComponent<engine::Button>();
  // Continue is locked at first and opens within the following second, so an early press does
  // nothing.
  EXPECT_FALSE(proceed->interactable());
  RunSeconds(1.0);
  EXPECT_TRUE(proceed->interactable());
}

}  // namespace
