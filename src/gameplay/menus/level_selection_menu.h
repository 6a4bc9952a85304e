#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/level/level.h"

namespace engine {
class GridLayout;
}  // namespace engine
class LevelSelectionMenu;

// One button of the level grid: the level's number in its mode's look when it can be chosen, a lock
// otherwise.
class LevelButton : public engine::Component {
 public:
  static constexpr engine::Color kUnpassedColor{1.0f, 0.9215686f, 0.0156863f, 1.0f};

  void Configure(engine::Fields& fields) override;
  void Awake() override;

  void SetUp(Mode mode, int level, LevelSelectionMenu* levelMenu, bool isUnlocked, bool isPassed);
  void Clear();
  const std::string& GetSprite(Mode mode) const;
  void Select();

  int levelIndex() const { return levelIndex_; }
  Mode mode() const { return mode_; }
  bool isUnlocked() const { return isUnlocked_; }
  engine::Image* btnImage() const { return btnImage_.get(); }
  engine::Text* levelText() const { return levelText_.get(); }

 private:
  int levelIndex_ = 0;
  Mode mode_ = Mode::Classic;
  std::string lockSprite_;
  std::vector<std::string> btnSprite_;  // by mode value
  std::vector<engine::Color> colors_;   // by mode value
  engine::Handle<engine::Image> btnImage_;
  engine::Handle<engine::Text> levelText_;
  engine::Handle<LevelSelectionMenu> levelMenu_;
  bool isUnlocked_ = false;
};

// The level grid of one mode: up to 100 buttons, made once and reused for every mode.
class LevelSelectionMenu : public engine::Component {
 public:
  static constexpr int kButtons = 100;
  // The number of levels of each mode by Mode value, as the menus count them: 45 for Ice, 100 for the
  // others.
  static inline const std::vector<int> kModeTotalLevel = {100, 100, 100, 45, 100, 100, 100};
  // The entry of `mode` in such a table; 0 outside it.
  static int TotalOf(const std::vector<int>& modeTotalLevel, Mode mode);
  // Takes a scene's "modeTotalLevel" (numbers by Mode value) when it gives one.
  static void ReadTotals(engine::Fields& fields, std::vector<int>& modeTotalLevel);

  void Configure(engine::Fields& fields) override;
  void OnEnable() override;

  void Init();
  void PrepareLevelList(Mode mode);
  void Make(Mode mode);
  LevelButton* GetButton();
  void SelectLevel(Mode mode, int level);
  void Close();
  void SetLayoutSize();
  // The square cell size for a screen of this width-to-height ratio.
  static float CellSizeFor(float ratio);

  // The preference keys of a level: chosen before ("Classic - 12") and passed ("Classic - 12Passed").
  static std::string SelectableKey(Mode mode, int level);
  static std::string PassedKey(Mode mode, int level);

  const std::vector<engine::Handle<LevelButton>>& listBtn() const { return listBtn_; }

  std::vector<int> modeTotalLevel = kModeTotalLevel;

 private:
  std::string levelButton_;  // the button template
  engine::Handle<engine::Object> levelHolder_;
  engine::Handle<engine::GridLayout> layoutSize_;
  std::vector<engine::Handle<engine::Object>> modeText_;  // by mode value
  std::vector<engine::Handle<LevelButton>> listBtn_;
};
