// Pictures of every screen of this folder in the three languages, for looking at them: written only when
// QB_SHOTS_DIR names a folder (the test is skipped otherwise).
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "backend/wire_records.h"
#include "engine/render/renderer.h"
#include "screen_fixture.h"
#include "screens/home/top_panel.h"
#include "screens/popups/fail_panel.h"

namespace {

// Walks the home screen, the level bar, the settings, the popups and the lock, saving a PNG of
// each. It checks only that the files were saved; judging the pictures is left to a person.
class ScreenShots : public ScreenTest {
 protected:
  void SetUp() override {
    // Checked before the base SetUp, so a skipped run never boots the engine.
    const char* dir = std::getenv("QB_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set QB_SHOTS_DIR to write the pictures";
    folder = dir;
    std::filesystem::create_directories(folder);
    // Must come before ScreenTest::SetUp, which hands this flag to Boot; set later, the engine
    // would already be running without drawing.
    drawing = true;
    ScreenTest::SetUp();
    // The player state exists only after the base SetUp. These figures give the counters something
    // to show.
    user->SetGoldNum(12850);
    user->SetDiamondNum(340);
    user->SetPhyNum(24);
    user->SetPassLevel(37);
    user->SetSuggestPropNum(3);
    user->userinfo_starsNum = 4;
    user->appInfo_starsNum = 7;
  }
  void Shot(const std::string& name) {
    engine_->Step(true);
    // A failed save ends only this helper, so the remaining pictures are still attempted.
    ASSERT_TRUE(engine_->renderer()->SaveScreenshot(folder / (name + ".png")));
  }
  // Every screen, shown and settled, in the current language.
  void ShootAll(const std::string& suffix) {
    auto& panels = UIMgr::GetInstance();
    panels.ShowPanel<BasePanel>("TopPanel", E_UI_Layer::Top);
    panels.ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
    RunSeconds(2.5);
    Shot("home_" + suffix);
    if (auto* top = panels.GetPanel<TopPanel>("TopPanel")) top->ShowGameTop();
    panels.HidePanel("MainPanel");
    RunSeconds(1.5);
    Shot("in_level_" + suffix);
    panels.ShowPanel<BasePanel>("SettingPanel", E_UI_Layer::Top);
    RunSeconds(1.5);
    Shot("settings_" + suffix);
    panels.HidePanel("SettingPanel");
    // Puts the top bar back in its home form, so the popups are pictured over the home screen.
    panels.GetPanel<TopPanel>("TopPanel")->ShowMainTop();
    panels.ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
    RunSeconds(1.5);

    auto popup = [&](const std::string& name, auto open, double seconds = 1.5) {
      open();
      RunSeconds(seconds);
      Shot(name + "_" + suffix);
      // Clears the popup just pictured, along with any other panel directly under the top canvas,
      // so that it can't cover the next one. TopPanel lives there too and must stay.
      for (auto* p : engine::Eng().scenes().FindObjectsOfType<BasePanel>())
        if (p->node().parent() && p->node().parent()->name() == "Canvas_Top" &&
            p->node().name() != "TopPanel")
          p->node().Destroy();
      Frames(1);
    };
    auto& g = popups();
    popup("tips_life", [&] { g.ShowTips(TipsType::Life, I18N::Instance().GetString(2029)); });
    // A fixed text, so this body stays English in all three languages, unlike those looked up by
    // number.
    popup("tips_update", [&] { g.ShowTips(TipsType::Update, "Version 1.2 brings new levels."); });
    popup("tips_exit", [&] { g.ShowTips(TipsType::Exit, I18N::Instance().GetString(2122)); });
    popup("tips_miss_diamond", [&] { g.ShowTips(TipsType::MissDiamond, I18N::Instance().GetString(2063)); });
    popup("net_error", [&] { g.ShowNetError(I18N::Instance().GetString(2009)); });
    popup("game_update", [&] { g.ShowGameUpdate("Version 1.2 brings new levels."); });
    // The toast leaves by itself and is already popping out after a second, so the usual 1.5
    // seconds would miss it.
    popup(
        "no_ad", [&] { g.ShowNoAD(); }, 0.8);
    popup("reward", [&] { g.ShowReward(500); });
    popup("spin_reward", [&] { g.ShowSpinReward(SHOPITEM::DIAMOND, 20); });
    popup("spin_reward_undo", [&] { g.ShowSpinReward(SHOPITEM::UNDO, 2); });
    popup("spin_reward_shuffle", [&] { g.ShowSpinReward(SHOPITEM::SHUFFLE, 2); });
    popup("chest_reward", [&] { g.ShowChestReward(SHOPITEM::COIN, 300); });
    popup(
        "fail", [&] { g.ShowFailPopup(); }, 2.0);
    popup(
        "victory", [&] { g.ShowVictory(120, 5); }, 2.5);
    lock().SetIsShow(true);
    RunSeconds(0.3);
    Shot("lock_" + suffix);
    // Released so that the next language doesn't start under the lock.
    lock().SetIsShow(false);
    panels.HidePanel("MainPanel");
    panels.HidePanel("TopPanel");
    Frames(1);
  }

  std::filesystem::path folder;
};

TEST_F(ScreenShots, EveryScreenInEveryLanguage) {
  // The suffix keeps the languages apart in one folder: 18 pictures each, 54 in all, such as
  // fail_en.png and fail_tw.png.
  for (auto [language, suffix] :
       {std::pair{Language::English, "en"}, {Language::Simplified, "zh"}, {Language::Traditional, "tw"}}) {
    // Set before any panel is shown, since the texts are fetched while the screens are being
    // opened.
    LanguageMgr::curLanguage = language;
    ShootAll(suffix);
  }
}

}  // namespace
