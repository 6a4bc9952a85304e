// Pictures of each offline menu and of the level's own popups in that scene, for looking at. Runs only
// when QB_SHOTS_DIR names a folder to write them to; each file's name starts with "menus_".
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/menus/daily_reward.h"
#include "gameplay/menus/level_selection_menu.h"
#include "menus_fixture.h"

namespace {

class MenusShots : public MenusTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("QB_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "QB_SHOTS_DIR is not set";
    out_ = dir;
    std::filesystem::create_directories(out_);
    MenusTest::SetUp();
    // The same scene again, drawn, with a transport on the new engine.
    http_.reset();
    Boot(QB_ASSETS_DIR, true);
    http_ = std::make_unique<CannedHttp>(*engine_);
    MenuServices::http = http_.get();
    StartScene();
  }
  void Shot(const std::string& name) {
    RunSeconds(0.8);
    engine_->renderer()->Draw();
    ASSERT_TRUE(engine_->renderer()->SaveScreenshot(out_ / ("menus_" + name + ".png")));
  }
  void Close(const std::string& name) {
    Tap(name);
    RunSeconds(0.8);
  }
  std::filesystem::path out_;
};

TEST_F(MenusShots, EveryMenu) {
  RunSeconds(3.3);
  Shot("daily_first");
  Close("btnCollect");
  Shot("home");
  Tap("starChip");
  Shot("rank");
  Close("btnCloseRank");
  Tap("btnShop");
  Shot("shop");
  Close("MenuPopups/shopMenu/Card/btnCloseShop");
  RunSeconds(0.6);
  Tap("btnExit");
  Shot("exit");
  Close("btnCancelExit");
  RunSeconds(0.8);
  Tap("HourlyBox");
  Shot("reward");
  Close("btnCollectReward");
  Shot("home_counting");
  Tap("btnLeaderboard");
  Frames(3);  // the probe page, then the sheet
  Shot("leaderboard_sheet");
  Close("btnSheetClose");
  Tap("btnShare");
  Shot("share_sheet");
  Close("btnSheetClose");
  Tap("btnPlay");
  Shot("modes");
  Tap("List/Trap/lockBG");
  Shot("unlock");
  Close("lockModeMenu/Card/btnCloseUnlock");
  RunSeconds(0.8);
  Prefs::SetInt("Classic - 2", 1);
  Prefs::SetInt("Classic - 1Passed", 1);
  Tap("List/Classic");
  Shot("levels");
  Frames(1);
  Tap(&engine_->scenes().FindObjectOfType<LevelSelectionMenu>()->listBtn()[1]->node());
  Shot("game");
  Tap("btnPause");
  Shot("pause");
  Close("btnResume");
  Tap("btnReplay");
  Shot("replay");
  Close("confirmReplay/Card/btnNo");
  Tap("btnHint");
  Shot("hint");
  Close("btnCancelHint");
  Tap("LevelBar/coinChip");
  Shot("level_shop");
  Close("LevelPopups/shopMenu/Card/btnCloseShop");
  Tap("LevelBar/btnRate");
  Shot("rate");
  Close("btnLater");  // the level's popups hold game time until they close
  Tap("btnHint");
  Tap("btnFreeHintOffer");
  Shot("free_hint");
  GameDataController::Instance()->AcceptFreeHint();  // as a watched advert would
  Shot("hint_token");
  RunSeconds(1.5);
  // The end of a level passing a star, and after.
  UIManager::Instance()->ShowEndGame(2, 0.9f, 125.0f, 50.0f, false, 500, 3);
  Shot("end_star_up");
  RunSeconds(3.0);
  Shot("end");
  // The daily bonus on its fourth day.
  Prefs::SetInt("DayOfDailyReward", 3);
  clock().Jump(kDayMs);
  StartScene();
  RunSeconds(3.0);
  Shot("daily");
}

}  // namespace
