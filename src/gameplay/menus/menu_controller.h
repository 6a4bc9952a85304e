#pragma once

#include <functional>

#include "engine/component.h"
#include "gameplay/level/level.h"

namespace engine {
class Text;
}
class LevelSelectionMenu;
class ModeSelectionMenu;

// The root of the offline menus: on its first start it sets the frame rate, shows the player's star
// level and builds the mode list and the level grid; it starts the level that the grid hands it.
class MenuController : public engine::Component {
 public:
  static constexpr int kFrameRate = 60;

  void Configure(engine::Fields& fields) override;
  void Start() override;

  // Makes the chosen mode and level the player's, then starts it in the game view.
  void StartLevel(Mode mode, int level);

 private:
  engine::Handle<engine::Text> playerLevelText_;
  engine::Handle<ModeSelectionMenu> modeSelectionMenu_;
  engine::Handle<LevelSelectionMenu> levelSelectionMenu_;
};

// Where a level chosen in the grid becomes the player's mode and level. Empty: the signed-in player's
// state, when there is one.
struct MenuProfile {
  static inline std::function<void(Mode mode, int level)> choose;
  static void Choose(Mode mode, int level);
};
