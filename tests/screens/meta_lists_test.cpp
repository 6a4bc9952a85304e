// The list screens: the skin rows of the shop, the daily calendar's rows, and the task rows with their
// claim.
#include <gtest/gtest.h>

#include "backend/wire_records.h"
#include "engine/ui/button.h"
#include "foundation/text_keys.h"
#include "screen_fixture.h"
#include "screens/common/list_rows.h"
#include "screens/common/meta_links.h"
#include "screens/shop/shop_panel.h"
#include "screens/shop/skin_item.h"
#include "screens/shop/skin_shop.h"
#include "screens/sign/sign_item.h"
#include "screens/sign/sign_panel.h"
#include "screens/task/task_item.h"
#include "screens/task/task_panel.h"

namespace {

class MetaListsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The links are static and may hold lambdas that capture a test's locals by reference. They
    // are reset before each test and again after it, ahead of the base teardown.
    MetaLinks::Reset();
  }
  void TearDown() override {
    MetaLinks::Reset();
    ScreenTest::TearDown();
  }
  template <class T>
  T* Open(const std::string& name) {
    UIMgr::GetInstance().ShowPanel<BasePanel>(name, E_UI_Layer::Top);
    // Two frames are enough to fetch the panel and leave most of its pop-in still to come, which
    // the timing tests rely on.
    Frames(2);
    return UIMgr::GetInstance().GetPanel<T>(name);
  }
  // The calendar of seven days with `signed` days claimed, today claimed or not.
  void Calendar(int signedDays, bool signedToday) {
    auto calendar = std::make_shared<SignData>();
    calendar->signInInfo = signedDays;
    calendar->signStatus = signedToday;
    // The reward is ten times the day, so that a row shows which day it was built from: day 3 must
    // read "+30".
    for (int day = 1; day <= 7; ++day) calendar->signInConfigVOS.push_back({day, day * 10, 0});
    user->signData = calendar;
  }
  static std::string Title(const TaskItem& row) {
    return row.node().Find("taskItem/txtTaskTilte")->GetComponent<engine::Text>()->text();
  }
  // Runs frame by frame for `seconds` and gives, per row, how long after the start it became active
  // (-1: never).
  std::vector<double> PopInTimes(const std::vector<engine::Object*>& rows, double seconds) {
    // Handles, not plain pointers: a row destroyed while the frames run then reads as empty and is
    // skipped. Null entries are allowed and stay at -1.
    std::vector<engine::Handle<engine::Object>> handles(rows.begin(), rows.end());
    std::vector<double> times(rows.size(), -1.0);
    const double start = engine::Eng().time().time();
    // Counts sixty frames to the second, so 0.5 seconds is 30 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      Frames(1);
      // Only the first sighting is kept. A row that was active from the start gets the time of one
      // frame, about 0.017, and not zero.
      for (size_t i = 0; i < handles.size(); ++i)
        if (times[i] < 0 && handles[i] && handles[i]->activeSelf())
          times[i] = engine::Eng().time().time() - start;
    }
    return times;
  }
  // Allows one and a half frames, 0.025 seconds, either way, because activity is sampled once a
  // frame. The size check keeps the loop inside both lists; when it fails it leaves this helper,
  // not the calling test.
  static void ExpectTimes(const std::vector<double>& times, const std::vector<double>& expected) {
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], expected[i], 1.5 / 60.0) << "row " << i + 1;
  }
  static std::vector<engine::Object*> Objects(const std::vector<engine::Handle<SkinItem>>& rows) {
    std::vector<engine::Object*> objects;
    objects.reserve(rows.size());
    // A lost row becomes null and is not dropped, so positions still match the expected times.
    for (const auto& row : rows) objects.push_back(row ? row->object() : nullptr);
    return objects;
  }
  // Gives null if the shop panel is not there. No frame runs after the switch to the skin tab, so
  // a caller can time the rows from their very start.
  SkinShop* OpenSkinTab() {
    UIMgr::GetInstance().ShowPanel<BasePanel>("ShopPanel", E_UI_Layer::Mid);
    Frames(2);
    auto* shop = UIMgr::GetInstance().GetPanel<ShopPanel>("ShopPanel");
    if (!shop) return nullptr;
    shop->ShowSkinShop();
    return engine::Eng().scenes().FindObjectOfType<SkinShop>();
  }
};

// Counts the broadcasts of the skin choice.
struct ChoiceCounter {
  void Heard() { ++heard; }
  int heard = 0;
};

TEST_F(MetaListsTest, SkinRowsPopInInTurnAndTheirCaptionsComeFromTheTableOnlyAfterAChoice) {
  LanguageMgr::curLanguage = Language::Simplified;
  auto& strings = I18N::Instance();
  user->SetCharacterIdx(10001);
  // Row 1 is in use, rows 2 and 4 are owned, and row 3 is not owned and shows its price, 200.
  user->LevelGameRoleVoRole = {
      {10001, "0", true}, {10002, "100", true}, {10003, "200", false}, {10004, "300", true}};
  SkinShop* tab = OpenSkinTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->shopItemLst().size(), 4u);
  ExpectTimes(PopInTimes(Objects(tab->shopItemLst()), 0.6), {0.1, 0.2, 0.3, 0.4});
  RunSeconds(0.5);

  // A copy of the handles, not a view of the tab's list: after the shop is rebuilt, it still
  // refers to the old rows and can show that they are gone. The caption lambda captures it by
  // reference, so assigning the new list later makes it read the new rows.
  auto rows = tab->shopItemLst();
  auto caption = [&](size_t i) { return TextOf(rows[i]->node().Find("btnUse/Label")); };
  // A fresh row carries the built-in captions whatever the language.
  EXPECT_EQ(caption(0), "Using");
  EXPECT_EQ(caption(1), "Choose");
  EXPECT_EQ(TextOf(rows[2]->node().Find("btnCanBuy/txtBuy")), "200");

  ChoiceCounter counter;
  EvtSvc::AddListener(EvtID::IsUse_Change, &counter, &ChoiceCounter::Heard);
  rows[0]->TouchUse();  // already in use
  EXPECT_EQ(counter.heard, 0);
  EXPECT_EQ(caption(0), "Using");

  // One press changes two rows, the new choice and the old one, but is broadcast once. Both take
  // their captions from the text table because their look changed.
  rows[1]->TouchUse();
  EXPECT_EQ(counter.heard, 1);
  EXPECT_EQ(user->CharacterIdx(), 10002);
  EXPECT_EQ(caption(1), strings.GetString(TextKey::kSkinUsing));
  EXPECT_EQ(caption(0), strings.GetString(TextKey::kSkinChoose));
  EXPECT_EQ(SpriteOf(rows[1]->node().Find("btnUse/Face")), "Sprites/ui/btn_green");
  EXPECT_EQ(SpriteOf(rows[0]->node().Find("btnUse/Face")), "Sprites/ui/btn_blue");
  EXPECT_EQ(caption(3), "Choose") << "a row whose look does not change keeps its caption";
  // The counter lives on this test's stack, so the listener must be removed before the test
  // returns.
  EvtSvc::RemoveListener(EvtID::IsUse_Change, &counter, &ChoiceCounter::Heard);

  // Reopened: the rows are new, with the built-in captions again.
  tab->InitShop();
  RunSeconds(0.6);
  ASSERT_EQ(tab->shopItemLst().size(), 4u);
  EXPECT_FALSE(rows[0]) << "the old rows are gone";
  rows = tab->shopItemLst();
  EXPECT_EQ(caption(1), "Using");
  EXPECT_EQ(caption(0), "Choose");
  // Four and not eight: rebuilding clears the parent as well as the tab's list.
  EXPECT_EQ(ChildrenOf(Part("ShopItemParent")).size(), 4u);
}

TEST_F(MetaListsTest, TheCalendarMarksClaimedDaysAndOffersToday) {
  // Row states: 1 claimed (mark), 2 claimable (button), 0 neither.
  struct Case {
    int signedDays;
    bool today;
    std::vector<int> states;
  };
  // With two days claimed, day 3 can be claimed if today is still open. Once today is claimed, day
  // 3 has to wait and shows neither mark nor button.
  for (const Case& c : {Case{2, false, {1, 1, 2, 0, 0, 0, 0}}, Case{2, true, {1, 1, 0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.today ? "signed today" : "not signed today");
    Calendar(c.signedDays, c.today);
    auto* panel = Open<SignPanel>("SignPanel");
    ASSERT_NE(panel, nullptr);
    // Called by hand in place of the calendar's reply; the data has to be in the player state by
    // then.
    panel->OnCalendar();
    RunSeconds(1.5);
    ASSERT_EQ(panel->items().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
      engine::Object* row = panel->items()[i].get();
      EXPECT_TRUE(row->activeSelf()) << "day " << i + 1 << " has popped in";
      EXPECT_EQ(row->GetComponent<SignItem>()->status(), c.states[i]) << "day " << i + 1;
      EXPECT_EQ(row->Find("completeIcon")->activeSelf(), c.states[i] == 1);
      EXPECT_EQ(row->Find("getBtn")->activeSelf(), c.states[i] == 2);
    }
    EXPECT_EQ(TextOf(panel->items()[2]->Find("rewardNum")), "+30");
    if (!c.today) {
      // A claim's reply that nobody waits for writes the player state's calendar; the open rows follow.
      user->signData->ClaimToday();
      Frames(1);
      // Rows count from zero, so the number of claimed days is also the index of today's row: 2
      // gives day 3. OnCalendar is not called again; the row picks up the change within one frame.
      engine::Object* today = panel->items()[c.signedDays].get();
      EXPECT_EQ(today->GetComponent<SignItem>()->status(), 1);
      EXPECT_TRUE(today->Find("completeIcon")->activeSelf());
      EXPECT_FALSE(today->Find("getBtn")->activeSelf());
    }
    UIMgr::GetInstance().HidePanel("SignPanel");
    Frames(1);
  }
}

TEST_F(MetaListsTest, TheCalendarPopsInPartByPartAndDayByDayAndClosesAtOnce) {
  Calendar(0, false);
  auto* panel = Open<SignPanel>("SignPanel");
  ASSERT_NE(panel, nullptr);
  panel->OnCalendar();
  // Lets the first showing finish, so that the second one has old rows to clear and visible parts
  // to hide again.
  RunSeconds(1.5);
  // Shown anew, with the calendar's reply in the same frame.
  panel->ShowMe();
  panel->OnCalendar();
  ASSERT_EQ(panel->items().size(), 7u);
  std::vector<engine::Object*> parts = {Part("SignPanel/panel"), Part("SignPanel/panel/Title"),
                                        Part("SignPanel/panel/img"), Part("SignPanel/panel/btnClose")};
  for (auto& day : panel->items()) parts.push_back(day.get());
  // The four parts come first, then the days at 0.3 + 0.1 x day: day 1 at 0.4, day 7 at 1.0. The
  // first part's 0.01 is shorter than a frame and is seen after the first one.
  ExpectTimes(PopInTimes(parts, 1.3), {0.01, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0});
  EXPECT_EQ(ChildrenOf(Part("SignPanel/panel/ListParent")).size(), 7u)
      << "the rows of the first showing are gone";

  // The handle turns empty when the object is destroyed, which a plain pointer could not show. One
  // frame after the tap leaves no time for an animation.
  engine::Handle<engine::Object> object = &panel->node();
  Tap(Part("SignPanel/panel/btnClose"));
  Frames(1);
  EXPECT_FALSE(object) << "no close animation";
}

TEST_F(MetaListsTest, ADayThatComesAfterItsTurnStillPopsIn) {
  Calendar(0, false);
  // An eighth day, one more than the usual week, must get its row and pop in too.
  user->signData->signInConfigVOS.push_back({8, 80, 0});
  auto* panel = Open<SignPanel>("SignPanel");
  // At a tenth of a second per day, every day's turn has passed by now. Rows made after their turn
  // must still appear, within the 0.7 seconds below.
  RunSeconds(2.0);  // the reply is late
  panel->OnCalendar();
  RunSeconds(0.7);
  ASSERT_EQ(panel->items().size(), 8u);
  for (auto& row : panel->items()) EXPECT_TRUE(row->activeSelf());
}

TEST_F(MetaListsTest, TaskTitlesReadTheConditionAndTheProgress) {
  auto& strings = I18N::Instance();
  auto tasks = std::make_shared<AllTask>();
  // As the checks below show, the last three values are progress, target and reward: 3 of 5 for 50
  // coins. The third value picks the title, and 4 has none.
  tasks->dayTasks.TryAdd(1, {1, 1, 1, "", 3, 5, 50});
  tasks->dayTasks.TryAdd(2, {2, 1, 4, "", 1, 1, 20});
  tasks->achiTasks.TryAdd(3, {3, 2, 3, "", 12, 10, 500});
  user->allTask = tasks;
  auto* panel = Open<TaskPanel>("TaskPanel");
  ASSERT_NE(panel, nullptr);
  panel->OnTaskInfo();
  RunSeconds(1.5);
  // Passing true takes in inactive rows as well; the achievement row further down is found while
  // still hidden.
  auto rows = panel->dailyContainer()->GetComponentsInChildren<TaskItem>(true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Title(*rows[0]), strings.GetString(TextKey::kTaskLevelsTodayBefore) + "5" +
                                 strings.GetString(TextKey::kTaskLevelsTodayAfter) + "  3/5");
  EXPECT_EQ(SpriteOf(rows[0]->node().Find("taskItem/okBtn/Face")), "Sprites/ui/btn_grey");
  // An unknown task type keeps the template's title; the rest is as usual.
  EXPECT_EQ(Title(*rows[1]), "");
  EXPECT_EQ(TextOf(rows[1]->node().Find("taskItem/rewardTxt")), "+20");
  auto achievements = panel->achievementContainer()->GetComponentsInChildren<TaskItem>(true);
  ASSERT_EQ(achievements.size(), 1u);
  // Progress 12 against a target of 10 still counts as done, so the button is green.
  EXPECT_EQ(SpriteOf(achievements[0]->node().Find("taskItem/okBtn/Face")), "Sprites/ui/btn_green");
  // The opening has long finished, but this row waits until its page is chosen.
  EXPECT_FALSE(achievements[0]->node().activeSelf());
  panel->TouchAchi();
  RunSeconds(0.8);
  EXPECT_TRUE(achievements[0]->node().activeSelf());
  EXPECT_EQ(panel->page(), 2);
}

TEST_F(MetaListsTest, AClaimedTaskPaysEmptiesItsRowAndRemovesItASecondLater) {
  auto tasks = std::make_shared<AllTask>();
  tasks->dayTasks.TryAdd(7, {7, 1, 1, "", 10, 10, 50});
  user->allTask = tasks;
  std::vector<int> claimed;
  // The lambdas below read these two flags by reference, so flipping one between presses changes
  // how the next press ends: no advert, a refusal, then a paid claim.
  bool advertWorks = false;
  bool serverAgrees = false;
  MetaLinks::showRewardAd = [&](const MetaLinks::Action& success,
                                const std::function<void(KvAdError)>& fail) {
    if (advertWorks)
      success();
    else
      fail(KvAdError::NoAd);
  };
  // Stands in for the server and answers at once, inside the call. The lock is therefore checked
  // here, while the request is under way; after the press it is already gone again.
  MetaLinks::claimTask = [&](const TaskItemData& task, const MetaLinks::Action& success,
                             const MetaLinks::Action& fail) {
    EXPECT_TRUE(lock().isShow()) << "the claim is sent under the request lock";
    if (!serverAgrees) return fail();
    claimed.push_back(task.taskId);
    success();
  };
  auto* panel = Open<TaskPanel>("TaskPanel");
  panel->OnTaskInfo();
  RunSeconds(1.5);
  TaskItem* row = panel->dailyContainer()->GetComponentInChildren<TaskItem>(true);
  ASSERT_NE(row, nullptr);
  auto* okBtn = row->node().Find("taskItem/okBtn")->GetComponent<engine::Button>();

  // No advert: the toast, nothing claimed, and the button back after two seconds.
  row->ClickBtnOK();
  Frames(1);
  EXPECT_NE(Part("NoADPanel"), nullptr);
  EXPECT_TRUE(claimed.empty());
  EXPECT_FALSE(okBtn->interactable());
  RunSeconds(2.1);
  EXPECT_TRUE(okBtn->interactable());

  // The server refuses: the lock goes, the row stays as it was.
  advertWorks = true;
  row->ClickBtnOK();
  Frames(1);
  EXPECT_TRUE(claimed.empty());
  EXPECT_FALSE(lock().isShow());
  EXPECT_EQ(Part("SpinRewardPanel"), nullptr);
  EXPECT_TRUE(row->node().Find("taskItem")->activeSelf());
  // The button rests for two seconds after this press too, and the next step needs it back.
  RunSeconds(2.1);
  ASSERT_TRUE(okBtn->interactable());

  serverAgrees = true;
  // The row is about to be destroyed, so from here on it is followed through a handle and no
  // longer through the row pointer.
  engine::Handle<engine::Object> rowObject = &row->node();
  row->ClickBtnOK();
  Frames(1);
  EXPECT_EQ(claimed, std::vector<int>{7});
  EXPECT_FALSE(lock().isShow());
  ASSERT_NE(Part("SpinRewardPanel"), nullptr);
  EXPECT_EQ(TextOf(Part("SpinRewardPanel")->FindDeep("txtCoin")), "+50");
  // The content goes at once while the row object stays, leaving an empty slot in the list. The
  // object follows between about 0.9 and 1.1 seconds after the claim.
  EXPECT_FALSE(rowObject->Find("taskItem")->activeSelf());
  RunSeconds(0.9);
  EXPECT_TRUE(rowObject);
  RunSeconds(0.2);
  EXPECT_FALSE(rowObject);
}

// No task list is set and OnTaskInfo is not called, so the close button has to appear without
// them.
TEST_F(MetaListsTest, TheTaskPanelCanBeClosedWhenTheListNeverComesAndGoesAtOnce) {
  auto* panel = Open<TaskPanel>("TaskPanel");
  RunSeconds(1.0);
  EXPECT_TRUE(Part("btnClose")->activeInHierarchy());
  engine::Handle<engine::Object> object = &panel->node();
  panel->TouchClose();
  Frames(1);
  // Both are checked: the manager no longer knows the panel, and its object is destroyed.
  EXPECT_EQ(UIMgr::GetInstance().GetPanel<TaskPanel>("TaskPanel"), nullptr);
  EXPECT_FALSE(object);
}

TEST_F(MetaListsTest, TaskRowsPopInInTurnOnOpeningAndOnEachPageSwitch) {
  auto tasks = std::make_shared<AllTask>();
  for (int id = 1; id <= 3; ++id) tasks->dayTasks.TryAdd(id, {id, 1, 1, "", 0, 5, 10});
  tasks->achiTasks.TryAdd(9, {9, 2, 2, "", 0, 5, 10});
  user->allTask = tasks;
  auto* panel = Open<TaskPanel>("TaskPanel");
  ASSERT_NE(panel, nullptr);
  panel->OnTaskInfo();
  // Taken right after the list arrives, before a frame has run: the rows exist already but are
  // inactive, so the times below count from the arrival.
  const auto daily = ChildrenOf(panel->dailyContainer());
  ASSERT_EQ(daily.size(), 3u);
  ExpectTimes(PopInTimes(daily, 1.2), {0.7, 0.8, 0.9});
  const auto achievements = ChildrenOf(panel->achievementContainer());
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_FALSE(achievements[0]->activeSelf()) << "the other page waits for its button";

  panel->TouchAchi();
  // Asks for the whole hierarchy, so it holds whether the rows or their page were switched off.
  for (engine::Object* row : daily) EXPECT_FALSE(row->activeInHierarchy());
  ExpectTimes(PopInTimes(achievements, 0.5), {0.2});
  panel->TouchDaily();
  EXPECT_EQ(panel->page(), 1);
  // The same row objects are used again. The times are read from each row's own switch, so 0.2 and
  // not one frame shows that returning to a page turns its rows off first and then brings them in,
  // a tenth of a second apart.
  ExpectTimes(PopInTimes(daily, 0.6), {0.2, 0.3, 0.4});
}

}  // namespace
