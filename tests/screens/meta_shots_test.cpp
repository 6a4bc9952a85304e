// Pictures of the meta-game screens (wheel, shop, skins, calendar, tasks, account) in the three languages,
// for looking at them: written only when QB_META_SHOTS_DIR names a folder (the test is skipped otherwise).
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "backend/time_manager.h"
#include "backend/wire_records.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_rect.h"
#include "screen_fixture.h"
#include "screens/account/login_panel.h"
#include "screens/common/meta_links.h"
#include "screens/shop/shop_panel.h"
#include "screens/sign/sign_panel.h"
#include "screens/task/task_panel.h"

namespace {

// Fills the player's data with one fixed state, then walks through the meta-game panels and saves
// a picture at each stop, once for each language. Fill has to run before a panel opens, since the
// panels show what it put on user. ShootAll opens, waits, shoots and hides one panel after
// another, so that no picture holds two of them, while the status bar stays up throughout.
class MetaShots : public ScreenTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("QB_META_SHOTS_DIR");
    // The skip returns before the base set-up, so no engine is started for it. GoogleTest still
    // calls TearDown afterwards, which therefore has to work on a fixture that was never set up.
    if (!dir) GTEST_SKIP() << "set QB_META_SHOTS_DIR to write the pictures";
    folder = dir;
    std::filesystem::create_directories(folder);
    // Has to be set before the base SetUp, so that it is already in force when the engine starts;
    // Shot needs a renderer to save from.
    drawing = true;
    ScreenTest::SetUp();
    MetaLinks::Reset();
    user->node().AddComponent<TimeManager>()->Init();
    Frames(1);
    Fill();
  }
  void TearDown() override {
    MetaLinks::Reset();
    ScreenTest::TearDown();
  }

  void Fill() {
    user->SetGoldNum(1250);
    user->SetDiamondNum(40);
    user->SetPhyNum(24);
    user->SetUid("118604");
    user->SetStatus(1);
    user->userName = "Mira";
    auto wheel = std::make_shared<LuckyDrawPanelData>();
    // Each entry is an item id, a type and a count. The ninth repeats the first.
    const int items[9][3] = {{1, 1, 8},  {2, 2, 3}, {3, 4, 5}, {4, 1, 10}, {5, 10002, 1},
                             {6, 1, 15}, {7, 2, 5}, {8, 3, 2}, {1, 1, 8}};
    for (auto& item : items) wheel->luckyDrawItems.push_back({item[0], item[1], item[2], "", nullptr});
    wheel->maxCount = 5;
    wheel->currentCount = 2;
    user->luckyDrawPanelData = wheel;
    auto store = std::make_shared<StoreInfo>();
    store->physicalDic.TryAdd("p1", Good("p1", 6, 1, 5, "3", 1));
    store->physicalDic.TryAdd("p2", Good("p2", 6, 4, 10, "20"));
    store->goldDic.TryAdd("g1", Good("g1", 1, 1, 100, "2", 0));
    store->goldDic.TryAdd("g2", Good("g2", 1, 4, 1000, "30"));
    store->goldDic.TryAdd("g3", Good("g3", 1, 4, 5000, "120"));
    store->diamondDic.TryAdd("d1", Good("d1", 5, 2, 10, "2000"));
    store->diamondDic.TryAdd("com.example.d60", Good("com.example.d60", 5, 3, 60, "0.99"));
    store->diamondDic.TryAdd("com.example.d300", Good("com.example.d300", 5, 3, 300, "4.99"));
    store->newPropDic.TryAdd("10002", Good("10002", 7, 2, 3, "300"));
    store->newPropDic.TryAdd("10001", Good("10001", 7, 1, 1, "1", 1));
    user->storeInfo = store;
    user->LevelGameRoleVoRole = {{10001, "0", true},
                                 {10002, "500", false},
                                 {10003, "800", true},
                                 {10004, "1200", false},
                                 {10005, "1500", false}};
    auto calendar = std::make_shared<SignData>();
    calendar->signInInfo = 2;
    for (int day = 1; day <= 7; ++day) calendar->signInConfigVOS.push_back({day, day * 10, 0});
    user->signData = calendar;
    auto tasks = std::make_shared<AllTask>();
    // The last three numbers are the progress, the goal and the reward: 3 of 5 is still open while
    // 2 of 2 is complete, so the picture holds rows of both sorts.
    tasks->dayTasks.TryAdd(1, {1, 1, 1, "", 3, 5, 50});
    tasks->dayTasks.TryAdd(2, {2, 1, 3, "", 2, 2, 30});
    tasks->achiTasks.TryAdd(3, {3, 2, 2, "", 40, 100, 500});
    user->allTask = tasks;
  }

  void Shot(const std::string& name) {
    engine_->Step(true);
    // A failed ASSERT leaves only this helper, so ShootAll goes on to the next picture and the
    // test still fails.
    ASSERT_TRUE(engine_->renderer()->SaveScreenshot(folder / (name + ".png")));
  }
  // Opens the panel by name and returns it as T, or null when there is no such panel. Callers
  // check for null before using it, so one panel that is absent does not stop the pictures of the
  // others.
  template <class T>
  T* Show(const std::string& name, E_UI_Layer layer) {
    UIMgr::GetInstance().ShowPanel<BasePanel>(name, layer);
    Frames(2);
    return UIMgr::GetInstance().GetPanel<T>(name);
  }
  void Hide(const std::string& name) {
    UIMgr::GetInstance().HidePanel(name);
    Frames(1);
  }

  void ShootAll(const std::string& suffix) {
    auto& panels = UIMgr::GetInstance();
    panels.ShowPanel<BasePanel>("TopPanel", E_UI_Layer::Top);
    Frames(2);
    Show<BasePanel>("LuckyPanel", E_UI_Layer::Top);
    RunSeconds(2.5);
    Shot("wheel_" + suffix);
    Hide("LuckyPanel");

    auto* shop = Show<ShopPanel>("ShopPanel", E_UI_Layer::Mid);
    RunSeconds(2.0);
    Shot("shop_" + suffix);
    // Without a shop the scroll view is null too, and the picture of the bottom is left out.
    if (auto* scroll = shop ? shop->node().GetComponentInChildren<engine::ScrollRect>() : nullptr) {
      // 0 is the bottom of the list and 1 the top; the frame after it lets the list move before
      // the picture.
      scroll->SetVerticalNormalizedPosition(0.0f);
      Frames(1);
      Shot("shop_bottom_" + suffix);
    }
    if (shop) shop->ShowSkinShop();
    RunSeconds(1.5);
    Shot("skins_" + suffix);
    Hide("ShopPanel");

    auto* sign = Show<SignPanel>("SignPanel", E_UI_Layer::Top);
    // Called by hand, as OnTaskInfo is below, to lay the panel out from the data Fill has already
    // put on user.
    if (sign) sign->OnCalendar();
    RunSeconds(1.8);
    Shot("calendar_" + suffix);
    Hide("SignPanel");

    auto* tasks = Show<TaskPanel>("TaskPanel", E_UI_Layer::Top);
    if (tasks) tasks->OnTaskInfo();
    RunSeconds(1.8);
    Shot("tasks_" + suffix);
    if (tasks) tasks->TouchAchi();
    RunSeconds(1.0);
    Shot("achievements_" + suffix);
    Hide("TaskPanel");

    auto* account = Show<LoginPanel>("LoginPanel", E_UI_Layer::Top);
    RunSeconds(1.5);
    Shot("account_" + suffix);
    if (account) account->TouchBtnSignOut();
    RunSeconds(3.0);
    Shot("account_warn1_" + suffix);
    RunSeconds(14.0);
    // Next is pressed 3 + 14 = 17 s after sign-out was touched, and only then is the second
    // warning shot.
    if (account) account->TouchBtnNext();
    RunSeconds(1.0);
    Shot("account_warn2_" + suffix);
    Hide("LoginPanel");
    // Status 0 is a guest. It changes while the panel is closed, so the guest view comes from a
    // fresh opening, and the pointer is fetched again because the old one belonged to the hidden
    // panel.
    user->SetStatus(0);
    account = Show<LoginPanel>("LoginPanel", E_UI_Layer::Top);
    RunSeconds(1.5);
    Shot("account_guest_" + suffix);
    if (account) account->TouchBtnPrivacy();
    RunSeconds(1.0);
    Shot("account_privacy_" + suffix);
    Hide("LoginPanel");
    // Back to a signed-in account, so that the next language starts from the same state as this
    // one.
    user->SetStatus(1);
    panels.HidePanel("TopPanel");
    Frames(1);
  }

  std::filesystem::path folder;
};

TEST_F(MetaShots, EveryScreenInEveryLanguage) {
  for (auto [language, suffix] :
       {std::pair{Language::English, "en"}, {Language::Simplified, "zh"}, {Language::Traditional, "tw"}}) {
    // Switched while no panel is open; each is opened anew in ShootAll and so takes its texts in
    // this language.
    LanguageMgr::curLanguage = language;
    ShootAll(suffix);
  }
}

}  // namespace
