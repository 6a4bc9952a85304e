/*
 * Sets up the offline menus and carries a chosen level into the game. Start fills in the star
 * level, then builds the mode list and the level grid. StartLevel hands the choice to MenuProfile,
 * closes the grid, shows the game view and has the level controller begin.
 */
#include "gameplay/menus/menu_controller.h"

#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/hud/ui_main_direct.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/level/gameplay_links.h"
#include "gameplay/menus/level_selection_menu.h"
#include "gameplay/menus/mode_selection_menu.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(MenuController);

void MenuProfile::Choose(Mode mode, int level) {
  // A hook that is set replaces everything below: neither the user nor the level profile is
  // touched.
  if (choose) {
    choose(mode, level);
    return;
  }
  if (auto* user = UserManager::instance()) {
    user->mode = static_cast<int>(mode);
    user->level = level;
  }
  // Without a player's state behind the level controller, the menus' choice is the profile.
  if (!GameplayLinks::profile) {
    // Starting from the current profile keeps its fields other than mode and level as they were.
    GameplayLinks::Profile chosen = GameplayLinks::CurrentProfile();
    chosen.mode = static_cast<int>(mode);
    chosen.level = level;
    GameplayLinks::profile = [chosen] { return chosen; };
  }
}

void MenuController::Configure(engine::Fields& fields) {
  fields.Ref("playerLevelText", playerLevelText_);
  fields.Ref("modeSelectionMenu", modeSelectionMenu_);
  fields.Ref("levelSelectionMenu", levelSelectionMenu_);
}

void MenuController::Start() {
  // The engine's frame is always 1/60 s of game time, the rate the shuriken steps count on (kFrameRate).
  if (playerLevelText_) playerLevelText_->SetText(std::to_string(Prefs::GetInt("LevelStar", 1)));
  if (modeSelectionMenu_) {
    engine::Object& list = modeSelectionMenu_->node();
    // Init starts routines on the list's component, so its object is switched on meanwhile and
    // then put back as it was; a hidden list stays hidden.
    const bool wasShown = list.activeSelf();
    list.SetActive(true);
    modeSelectionMenu_->Init();
    list.SetActive(wasShown);
  }
  if (levelSelectionMenu_) levelSelectionMenu_->Init();
}

void MenuController::StartLevel(Mode mode, int level) {
  // The choice is stored first, so it is in place when InitGame runs at the end.
  MenuProfile::Choose(mode, level);
  SoundManager::Play(SFX::start);
  // The grid makes way for the board.
  if (levelSelectionMenu_) levelSelectionMenu_->Close();
  if (auto* views = engine::Eng().scenes().FindObjectOfType<UIMainDirect>(true)) views->ShowGame();
  if (auto* game = GameDataController::Instance()) game->InitGame();
}
