/*
 * Pins pure rules by their numbers, then one behaviour of the live interface. The rules are called
 * as static functions and need no fixture. The layer test builds up panel, lock and popup in turn,
 * asking the event system after each step which object takes a press.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "screen_fixture.h"
#include "screens/common/chest_bar.h"
#include "screens/home/main_panel.h"
#include "screens/home/top_panel.h"
#include "screens/victory/victory_panel.h"

namespace {

using HomeTest = ScreenTest;

TEST(HomeRules, APassedLevelMapsToAModeAndLevelThatHasAFile) {
  // The modes hold 100, 100, 45, 100, 100 and 100 levels, 545 in all. Past that the count starts
  // over in mode 1: 600 - 545 = 55. Index 0 gives the first level.
  struct Case {
    int index, mode, level;
  } cases[] = {{1, 1, 1},    {100, 1, 100}, {101, 2, 1},   {245, 3, 45}, {246, 4, 1},
               {300, 4, 55}, {345, 4, 100}, {445, 5, 100}, {446, 6, 1},  {545, 6, 100},
               {0, 1, 1},    {546, 1, 1},   {600, 1, 55}};
  for (auto& c : cases) {
    auto choice = MainPanel::ChooseLevel(c.index);
    EXPECT_EQ(choice.mode, c.mode) << c.index;
    EXPECT_EQ(choice.level, c.level) << c.index;
  }
}

TEST(HomeRules, ChestBarsDivideFirstAndAreNotCapped) {
  EXPECT_EQ(ChestBarWidth(MainPanel::kBarWidth, 7, 7), 259);
  EXPECT_EQ(ChestBarWidth(MainPanel::kBarWidth, 3, 0), 0);
  EXPECT_EQ(ChestBarWidth(MainPanel::kBarWidth, 9, 7), 333);
  // The width is cut to whole steps before multiplying: 3 steps of 83 make 249, not the full bar.
  EXPECT_EQ(ChestBarWidth(VictoryPanel::kBarWidth, 3, 3), 249);
  EXPECT_EQ(ChestBarWidth(VictoryPanel::kBarWidth, 2, 5), 100);
  EXPECT_EQ(TopPanel::FormatCountdown(3725.6f), "01:02:05");
  // Hours do not roll over into days, and a third digit is allowed.
  EXPECT_EQ(TopPanel::FormatCountdown(360000.0f), "100:00:00");
}

// Presses go to the topmost layer: a popup above the request lock, the lock above every panel.
TEST_F(HomeTest, TheLockCoversThePanelsAndThePopupsStayPressableAboveIt) {
  UIMgr::GetInstance().ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
  RunSeconds(2.0);
  engine::Object* play = Find("btnPlay");
  ASSERT_NE(play, nullptr);
  glm::vec2 playAt = engine::Ui::CanvasCentre(*play);
  auto& events = engine::Eng().eventSystem();
  EXPECT_EQ(events.PressTarget(playAt), play);

  lock().SetIsShow(true);
  engine::Object* taken = events.PressTarget(playAt);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->name(), "LockUI");

  popups().ShowTips(TipsType::NetError, "x");
  RunSeconds(1.5);
  engine::Object* ok = Find("TipsPanel")->FindDeep("btnOK");
  EXPECT_EQ(events.PressTarget(engine::Ui::CanvasCentre(*ok)), ok);
}

}  // namespace
