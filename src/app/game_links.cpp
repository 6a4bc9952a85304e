/*
 * Connects the screens and the driver to the running game by filling static function hooks. Each
 * hook finds the root, level controller, views or piece through the small lookup functions at the
 * top, and does nothing or returns a default when its target is absent. ConnectLayers installs
 * both sets and DisconnectLayers empties them.
 */
#include "app/game_links.h"

#include "app/driver.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "gameplay/board/init_map.h"
#include "gameplay/hud/ui_main_direct.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/piece/moving.h"
#include "screens/common/screen_links.h"
#include "startup/game_root.h"

namespace {

GameDataController* Game() {
  return GameDataController::Instance();
}

UIMainDirect* Views() {
  // The engine is tested first, so that a hook called without one gets null instead of reaching
  // for a scene.
  return engine::Engine::TryGet() ? engine::Eng().scenes().FindObjectOfType<UIMainDirect>() : nullptr;
}

// Null when there is no map, the map has no player object, or that object has no Moving component;
// callers must test the result.
Moving* Piece() {
  InitMap* map = InitMap::Instance();
  engine::Object* piece = map ? map->player() : nullptr;
  return piece ? piece->GetComponent<Moving>() : nullptr;
}

void ConnectScreens() {
  ScreenLinks::getUiState = [] {
    GameRoot* root = GameRoot::Instance();
    // The cast goes by number, so both UiState enums must keep the same values in the same order;
    // setUiState relies on this in the other direction.
    return root ? static_cast<ScreenLinks::UiState>(root->uiState) : ScreenLinks::UiState::Loading;
  };
  ScreenLinks::setUiState = [](ScreenLinks::UiState state) {
    if (GameRoot* root = GameRoot::Instance()) root->uiState = static_cast<GameRoot::UIState>(state);
  };
  ScreenLinks::clearUiPopupState = [] {
    if (GameRoot* root = GameRoot::Instance()) root->uiPopupState = GameRoot::UIPopupState::Null;
  };
  // With no level controller the answer is true, as if the level were already won.
  ScreenLinks::hasWin = [] { return Game() ? Game()->haswin() : true; };
  ScreenLinks::startLevel = [] {
    if (UIMainDirect* views = Views()) views->ShowGame();
    if (GameDataController* game = Game()) game->InitGame();
  };
  ScreenLinks::hideGame = [] {
    if (UIMainDirect* views = Views()) views->HideGame();
  };
  ScreenLinks::useHint = [] {
    if (GameDataController* game = Game()) game->KvConfirmUseHint();
  };
  ScreenLinks::pauseLevel = [] {
    if (GameDataController* game = Game()) game->Pause();
  };
  ScreenLinks::retryLevel = [] {
    GameDataController* game = Game();
    if (!game) return;
    // The piece is switched on before Replay, so that the new attempt does not begin with an
    // inactive piece.
    if (engine::Object* piece = game->Player()) piece->SetActive(true);
    game->Replay();
  };
  ScreenLinks::resumeLevel = [] {
    GameDataController* game = Game();
    if (!game) return;
    game->ResumeByPlayer();
  };
  ScreenLinks::pauseForShop = [] {
    if (GameDataController* game = Game()) game->PauseByPlayer();
  };
  ScreenLinks::resumeAfterShop = [] {
    using Pause = GameDataController;
    // Passes kLeave for both game time and tick, where resumeLevel calls the same method without
    // arguments.
    if (GameDataController* game = Game()) game->ResumeByPlayer(Pause::GameTime::kLeave, Pause::Tick::kLeave);
  };
  ScreenLinks::abandonLevel = [] {
    GameDataController* game = Game();
    if (!game) return;
    game->Leave();
  };
}

void ConnectDriver() {
  Driver::gameState = [] {
    Driver::GameState state;
    GameDataController* game = Game();
    Moving* piece = Piece();
    InitMap* map = InitMap::Instance();
    // A state returned here keeps present false, which ends the driver's wait after a swipe at
    // once. All four checks are needed before the fields below are read.
    if (!game || !piece || !map || !map->level()) return state;
    state.present = true;
    state.mode = ModeName(game->currentMode);
    state.level = game->currentLevel;
    // The column is x and the row is y, so a piece in column 3 of row 5 is reported as cell 3, 5.
    state.cellX = piece->currentCol;
    state.cellY = piece->currentRow;
    state.paused = game->isPause();
    state.won = game->isWinn;
    state.resting = !piece->isMoving;
    return state;
  };
  // From the piece when a level is up, else from the middle of the board's frame (the tutorial).
  Driver::boardCentre = [] {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return glm::vec2(0.0f);
    if (Moving* piece = Piece(); piece && Game()) return camera->WorldToScreen(piece->node().WorldPosition());
    if (engine::Object* frame = engine::Eng().scenes().Find("Board/Frame"))
      return camera->WorldToScreen(frame->WorldPosition());
    // With neither piece nor frame the swipe starts at the world's origin as the camera sees it.
    return camera->WorldToScreen(glm::vec2(0.0f));
  };
}

}  // namespace

void ConnectLayers() {
  ConnectScreens();
  ConnectDriver();
}

void DisconnectLayers() {
  ScreenLinks::Reset();
  // The driver tests both hooks before calling them, so it can still answer once they are empty.
  Driver::gameState = {};
  Driver::boardCentre = {};
}
