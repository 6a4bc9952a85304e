#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board.h"
#include "gameplay/level/level.h"

namespace levels {

// The game's play modes: a mode's levels lie in the folder ModeName(mode), ModeLevelCount(mode) of them.
using ::Mode;

// A lattice point: a corner of cells, x from 0 to the columns, y from 0 to the rows.
struct Point {
  int x = 0;
  int y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

// A wall from one lattice point to its neighbour.
struct Wall {
  Point from;
  Point to;
};

// A shuriken trap on the wall segment v1-v2, shooting along `direction` ("u", "d", "l" or "r").
struct Trap {
  std::string direction;
  double carried = 1.0;  // the file's "f", which nothing reads
  double speed = 0.0;
  double delay = 0.0;
  Point v1;
  Point v2;
};

// One level file's content.
struct LevelData {
  int rows = 0;
  int columns = 0;
  Cell start;
  Cell target;
  std::vector<Cell> hint;
  std::vector<Wall> walls;
  std::vector<Cell> ices;  // ice cells; the file holds their centres
  std::vector<Cell> enemies;
  std::vector<Trap> traps;
};

// The walls that close every side of the board that is not open, the board's edge included.
std::vector<Wall> WallsOf(const Board& board);

// The board the walls and ice describe. Also reports whether the walls close the whole outer edge.
struct BoardFromFile {
  Board board;
  bool edgeClosed = false;
  std::string error;  // a wall that is not a unit segment or lies outside the lattice
};

BoardFromFile BuildBoard(const LevelData& level);

// The file text: one JSON object, keys in the game's order.
std::string ToJson(const LevelData& level);

// Reads a file's text; nothing when it is not a level file.
std::optional<LevelData> FromJson(const std::string& text, std::string* error = nullptr);

}  // namespace levels
