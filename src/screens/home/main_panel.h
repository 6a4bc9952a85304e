#pragma once

#include <string>

#include "engine/handle.h"
#include "foundation/ui_mgr.h"

namespace engine {
class Text;
}

// The home screen: the passed level, the star chest and its progress, the menu buttons with their
// badges, and Play, which spends stamina and starts the next level.
class MainPanel : public BasePanel {
 public:
  // Width of the star-chest bar when full.
  static constexpr int kBarWidth = 260;
  // Highest level index of the level files; a passed level at or above it plays a drawn level.
  static constexpr int kLevelsPlayed = 600;

  void Configure(engine::Fields& fields) override;
  void Start() override;
  void ShowMe() override;
  void HideMe() override;
  void OnClick(const std::string& btnName) override;
  void InitPanel();

  // The mode and level of a level index, wrapped onto the levels that exist.
  struct Choice {
    int mode;
    int level;
  };
  static Choice ChooseLevel(int levelIndex);

  int LevelIndex = 0;
  int lv = 0;

 private:
  void UpdateTxt();
  void UpdateChest();
  void InitViews();
  void InitView_ShowView();
  void GoPlay();
  void ClickStarBox();
  void OpenStarChest();
  // The menu entries; the shop's also serves the stamina tips box, which may outlive the panel.
  static void showShop();
  static void showLucky();
  static void ShowSign();
  static void ShowTask();
  static void ShowPerson();
  static void ShowSetting();
  static void ShowOnTop(const std::string& panel);
  // The hidden no-advert button's only effect.
  static void debugClick(const std::string& btnName);

  void UpdateRedPointState_Login(bool show) { ShowDot(RedPointIcon_Login, show); }
  void UpdateRedPointState_Spin(bool show) { ShowDot(RedPointIcon_Spin, show); }
  void UpdateRedPointState_Store(bool show) { ShowDot(RedPointIcon_Store, show); }
  void UpdateRedPointState_Task(bool show) { ShowDot(RedPointIcon_Task, show); }
  void UpdateRedPointState_Sign(bool show) { ShowDot(RedPointIcon_Sign, show); }
  static void ShowDot(const engine::Handle<engine::Object>& dot, bool show);

  engine::Handle<engine::Object> chestProgressObj, chestProgress;
  engine::Handle<engine::Text> chestProgressText, chestStarText, Level;
  engine::Handle<engine::Object> Title, starBox, btnShop, btnLucky, btnSign, btnTask, btnPerson, btnPlay,
      btnSetting, btnNoAD;
  engine::Handle<engine::Object> RedPointIcon_Login, RedPointIcon_Spin, RedPointIcon_Store, RedPointIcon_Task,
      RedPointIcon_Sign;
};
