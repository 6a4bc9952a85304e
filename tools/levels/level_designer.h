#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "level_file.h"

namespace levels {

// Board sizes as rows and columns, smallest first; each mode grows through all of them.
inline constexpr std::array<std::array<int, 2>, 5> kBoardSizes = {
    {{9, 7}, {13, 10}, {18, 14}, {23, 18}, {28, 22}}};

// The seed the shipped levels were made with.
inline constexpr std::uint64_t kShippedSeed = 0x51A7E5EDull;

// Seconds the piece needs for a route: 1/12 s a cell (five frames) and half a second to swipe.
double RouteSeconds(int cells, int swipes);

// What a level should be: its board and the swipes its best route takes.
struct LevelPlan {
  Mode mode = Mode::Classic;
  int number = 1;
  int sizeIndex = 0;
  int swipes = 3;
};

LevelPlan PlanLevel(Mode mode, int number, std::uint64_t seed);

// Builds a level to the plan; nothing when no attempt met the mode's rules.
std::optional<LevelData> DesignLevel(const LevelPlan& plan, std::uint64_t seed);

// The tutorial's board, whose walls make the piece follow its two scripted paths.
LevelData TutorialLevel();

}  // namespace levels
