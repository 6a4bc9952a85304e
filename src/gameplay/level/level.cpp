/*
 * Maps a mode to its name and level count, and a board's row count to seconds, without any state.
 */
#include "gameplay/level/level.h"

std::string ModeName(Mode mode) {
  switch (mode) {
    case Mode::Tutorial:
      return "Tutorial";
    case Mode::Classic:
      return "Classic";
    case Mode::Monster:
      return "Monster";
    case Mode::Ice:
      return "Ice";
    case Mode::Dark:
      return "Dark";
    case Mode::Trap:
      return "Trap";
    case Mode::Time:
      return "Time";
  }
  return std::to_string(static_cast<int>(mode));
}

int ModeLevelCount(Mode mode) {
  switch (mode) {
    case Mode::Ice:
      return 45;
    case Mode::Tutorial:
      return 1;
    default:
      return 100;
  }
}

// Below 28 rows only the exact sizes listed count: 18 rows give 20 seconds, 17 give 12, and 30
// give 40.
int TimeLevelSeconds(int rows) {
  switch (rows) {
    case 13:
      return 15;
    case 18:
      return 20;
    case 23:
      return 30;
    default:
      return rows >= 28 ? 40 : 12;
  }
}
