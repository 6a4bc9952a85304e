#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "gameplay/level/level.h"

// Templates of the objects a board is built from.
struct BoardTemplates {
  std::string wall, monster, ice, trap;
};

// Creates a board's walls, monsters, ice tiles and traps under the board holder, and hands the monsters
// and traps to the level controller.
namespace LevelGenerator {
// Replaces everything under `holder` with the board of `level`; returns the walls.
std::vector<engine::Handle<engine::Object>> Generate(const Level& level, engine::Object& holder,
                                                     const BoardTemplates& templates);
// The walls alone, for the tutorial.
std::vector<engine::Handle<engine::Object>> GenerateWall(const Level& level, engine::Object& holder,
                                                         const std::string& wallTemplate);
}  // namespace LevelGenerator
