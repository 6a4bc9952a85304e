// The daily calendar's rows and the task rows with their claim.
#include <gtest/gtest.h>

#include "backend/wire_records.h"
#include "engine/ui/button.h"
#include "foundation/text_keys.h"
#include "screen_fixture.h"
#include "screens/shop/meta_links.h"
#include "screens/sign/sign_item.h"
#include "screens/sign/sign_panel.h"
#include "screens/task/task_item.h"
#include "screens/task/task_panel.h"

namespace {

class MetaListsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MetaLinks::Reset();
  }
  void TearDown() override {
    MetaLinks::Reset();
    ScreenTest::TearDown();
  }
  template <class T>
  T* Open(const std::string& name) {
    UIMgr::GetInstance().ShowPanel<BasePanel>(name, E_UI_Layer::Top);
    Frames(2);
    return UIMgr::GetInstance().GetPanel<T>(name);
  }
  // The calendar of seven days with `signed` days claimed, today claimed or not.
  void Calendar(int signedDays, bool signedToday) {
    auto calendar = std::make_shared<SignData>();
    calendar->signInInfo = signedDays;
    calendar->signStatus = signedToday;
    for (int day = 1; day <= 7; ++day) calendar->signInConfigVOS.push_back({day, day * 10, 0});
    user->signData = calendar;
  }
  static std::string Title(const TaskItem& row) {
    return row.node().Find("taskItem/txtTaskTilte")->GetComponent<engine::Text>()->text();
  }
};

TEST_F(MetaListsTest, TheCalendarMarksClaimedDaysAndOffersToday) {
  // Row states: 1 claimed (mark), 2 claimable (button), 0 neither.
  struct Case {
    int signedDays;
    bool today;
    std::vector<int> states;
  };
  for (const Case& c : {Case{2, false, {1, 1, 2, 0, 0, 0, 0}}, Case{2, true, {1, 1, 0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.today ? "signed today" : "not signed today");
    Calendar(c.signedDays, c.today);
    auto* panel = Open<SignPanel>("SignPanel");
    ASSERT_NE(panel, nullptr);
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
    UIMgr::GetInstance().HidePanel("SignPanel");
    Frames(1);
  }
}

TEST_F(MetaListsTest, ADayThatComesAfterItsTurnStillPopsIn) {
  Calendar(0, false);
  user->signData->signInConfigVOS.push_back({8, 80, 0});
  auto* panel = Open<SignPanel>("SignPanel");
  RunSeconds(2.0);  // the reply is late
  panel->OnCalendar();
  RunSeconds(0.7);
  ASSERT_EQ(panel->items().size(), 8u);
  for (auto& row : panel->items()) EXPECT_TRUE(row->activeSelf());
}

TEST_F(MetaListsTest, TaskTitlesReadTheConditionAndTheProgress) {
  auto& strings = I18N::Instance();
  auto tasks = std::make_shared<AllTask>();
  tasks->dayTasks.TryAdd(1, {1, 1, 1, "", 3, 5, 50});
  tasks->dayTasks.TryAdd(2, {2, 1, 4, "", 1, 1, 20});
  tasks->achiTasks.TryAdd(3, {3, 2, 3, "", 12, 10, 500});
  user->allTask = tasks;
  auto* panel = Open<TaskPanel>("TaskPanel");
  ASSERT_NE(panel, nullptr);
  panel->OnTaskInfo();
  RunSeconds(1.5);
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
  EXPECT_EQ(SpriteOf(achievements[0]->node().Find("taskItem/okBtn/Face")), "Sprites/ui/btn_green");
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
  bool advertWorks = false;
  MetaLinks::showRewardAd = [&](const MetaLinks::Action& success,
                                const std::function<void(KvAdError)>& fail) {
    if (advertWorks)
      success();
    else
      fail(KvAdError::NoAd);
  };
  MetaLinks::claimTask = [&](const TaskItemData& task, const MetaLinks::Action& success,
                             const MetaLinks::Action&) {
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

  advertWorks = true;
  engine::Handle<engine::Object> rowObject = &row->node();
  row->ClickBtnOK();
  Frames(1);
  EXPECT_EQ(claimed, std::vector<int>{7});
  EXPECT_FALSE(lock().isShow());
  ASSERT_NE(Part("SpinRewardPanel"), nullptr);
  EXPECT_EQ(TextOf(Part("SpinRewardPanel")->FindDeep("txtCoin")), "+50");
  EXPECT_FALSE(rowObject->Find("taskItem")->activeSelf());
  RunSeconds(0.9);
  EXPECT_TRUE(rowObject);
  RunSeconds(0.2);
  EXPECT_FALSE(rowObject);
}

TEST_F(MetaListsTest, TheTaskPanelCanBeClosedWhenTheListNeverComes) {
  auto* panel = Open<TaskPanel>("TaskPanel");
  RunSeconds(1.0);
  EXPECT_TRUE(Part("btnClose")->activeInHierarchy());
  panel->TouchClose();
  RunSeconds(1.0);
  EXPECT_EQ(UIMgr::GetInstance().GetPanel<TaskPanel>("TaskPanel"), nullptr);
}

}  // namespace
