#pragma once

#include "engine/engine.h"
#include "gameplay/hud/ui_manager.h"

// What the level controller and the offline menus reach on every other line: the game's time scale
// (0 holds routines, tweens and delayed calls while a popup is up) and the level's HUD.
inline void SetTimeScale(float scale) {
  engine::Eng().time().SetTimeScale(scale);
}

inline UIManager* Hud() {
  return UIManager::Instance();
}
