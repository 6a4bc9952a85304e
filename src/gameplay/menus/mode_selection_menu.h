#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "gameplay/level/level.h"
#include "gameplay/menus/level_selection_menu.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The mode list: a progress bar and percentage per listed mode (the share of its levels passed), and
// the way into a mode's level grid.
class ModeSelectionMenu : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void OnEnable() override;

  void Init();
  void SelectMode(int mode);
  void Close();
  void ShowBanner();

  // The levels of `mode` passed so far, of its first `total`.
  static int PassedLevels(Mode mode, int total);
  // The mode's number of levels, as this menu counts them.
  int TotalLevels(Mode mode) const;

  std::vector<int> modeTotalLevel = LevelSelectionMenu::kModeTotalLevel;

  const std::vector<Mode>& modes() const { return modes_; }

 private:
  engine::Routine Progress(size_t entry, int count);

  std::vector<Mode> modes_;  // the mode of each listed entry
  std::vector<engine::Handle<engine::Text>> modeProgressText_;
  std::vector<engine::Handle<engine::Image>> progressImage_;
  engine::Handle<LevelSelectionMenu> levelMenu_;
  bool isFirst_ = false;
};
