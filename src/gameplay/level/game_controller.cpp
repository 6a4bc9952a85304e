/*
 * Applies the component macro to GameController, whose methods are empty and inline.
 */
#include "gameplay/level/game_controller.h"

#include "engine/templates.h"

QB_COMPONENT(GameController);
