// The end of the Time mode's clock, played through the game's own buttons: the time-up popup, the restart
// a second later, and a pause that the player makes in that second.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/ui_mgr.h"
#include "gameplay/board/init_map.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/level/level.h"
#include "journeys/journey_fixture.h"
#include "screens/common/screen_links.h"
#include "screens/home/top_panel.h"

namespace {

class TimeMode : public JourneyTest {
 protected:
  // Opens the first Time level as the home screen's Play does once the server has let the player in
  // (the server opens the Time mode only to a player who has played the modes before it).
  void PlayTimeLevel() {
    LaunchHome();
    user().mode = static_cast<int>(Mode::Time);
    user().level = 1;
    auto& panels = UIMgr::GetInstance();
    panels.HidePanel("MainPanel");
    if (auto* top = panels.GetPanel<TopPanel>("TopPanel")) top->ShowGameTop();
    ScreenLinks::Call(ScreenLinks::startLevel);
    ASSERT_TRUE(driver_->WaitFor("TopPanel/btnRetry", 5)) << "the level's status bar did not come";
    Step(0.6);
    ASSERT_EQ(State()["mode"], "Time");
    full_ = GameDataController::Instance()->timeDefault;
  }
  // Runs frames until the clock shows the level's full time again, for at most two seconds.
  bool Restarted() {
    for (int frame = 0; frame < 120; ++frame) {
      if (Clock() == full_) return true;
      driver_->Frame();
    }
    return false;
  }
  int Clock() { return std::stoi(TextOf("Caption/timeText")); }
  Json State() { return Do("state"); }
  // The way along the level's stored route from where the piece rests.
  std::string WayOn() {
    const Json s = State();
    const glm::ivec2 cell(s["cell"][0].get<int>(), s["cell"][1].get<int>());
    for (glm::vec2 p : InitMap::Instance()->level()->hintPoints) {
      const glm::ivec2 d = glm::ivec2(p) - cell;
      if (d == glm::ivec2(0)) continue;
      return d.x < 0 ? "left" : d.x > 0 ? "right" : d.y > 0 ? "up" : "down";
    }
    return "up";
  }
  // The most opaque thing the popup still draws.
  float PopupOpacity() {
    engine::Object* popup = app_->engine().scenes().Find("GameHUD/timeUpMenu");
    if (!popup || !popup->activeInHierarchy()) return 0.0f;
    float most = 0.0f;
    for (auto* graphic : popup->GetComponentsInChildren<engine::Graphic>())
      most = std::max(most, graphic->color().a * engine::Ui::GroupAlpha(graphic->node()));
    return most;
  }
  int full_ = 0;
};

// The restart keeps the level paused behind the settings panel or the shop that the player opened under
// the popup, with the clock standing until the panel is left; with no pause, the popup fades at the
// restart and the first swipe of the new run moves the piece.
TEST_F(TimeMode, TheTimeUpRestartKeepsThePlayersPauseAndLetsTheNextSwipeThrough) {
  struct Case {
    const char* pause;  // the button pressed in the second after time-up; none when empty
    const char* leave;  // the button that leaves what it opened
    const char* shot;
  } cases[] = {
      {"", "", "time-up"},
      {"TopPanel/btnSetting", "SettingPanel/btnClose", "time-up-settings"},
      {"TopPanel/btnTips", "ShopPanel/btnExit", "time-up-shop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.pause ? c.pause : "no pause");
    PlayTimeLevel();
    if (HasFatalFailure()) return;
    user().SetSuggestPropNum(0);  // the hint offers the shop
    ASSERT_TRUE(driver_->WaitFor("timeUpMenu/txtTitle", full_ + 2.0)) << "the clock did not run out";
    EXPECT_EQ(Clock(), 0);
    Shot(c.shot);
    if (*c.pause) {
      Do(std::string("tap ") + c.pause);
      ASSERT_TRUE(Restarted()) << "the level did not restart";
      EXPECT_TRUE(State()["paused"]);
      Step(3.0);
      EXPECT_EQ(Clock(), full_) << "the clock runs behind the panel";
      Do(std::string("tap ") + c.leave);
      Step(1.0);
      EXPECT_FALSE(State()["paused"]);
      Step(2.0);
      EXPECT_LE(Clock(), full_ - 2);
      EXPECT_GE(Clock(), full_ - 3);
    } else {
      ASSERT_TRUE(Restarted()) << "the level did not restart";
      const Json before = State();
      Do("swipe " + WayOn());
      EXPECT_NE(State()["cell"], before["cell"]) << "the swipe went to the popup";
      Step(0.3);
      EXPECT_LT(PopupOpacity(), 0.01f) << "the popup is still shown over the new run";
    }
  }
}

}  // namespace
