#pragma once

#include "board.h"
#include "random.h"

namespace levels {

// How a maze is grown. The growing tree takes its newest cell with `newestBias` (1 gives long winding
// corridors, 0 many short branches) and keeps its heading with `straightBias`.
struct MazeStyle {
  double newestBias = 1.0;
  double straightBias = 0.0;
};

// A perfect maze: every cell reachable, exactly one way between any two.
Board GrowMaze(int rows, int columns, const MazeStyle& style, Rng& rng);

// Opens `count` walls between cells that are already far apart along the maze, making loops.
void AddLoops(Board& board, int count, Rng& rng);

// Opens a wall at `fraction` of the dead ends.
void Braid(Board& board, double fraction, Rng& rng);

// A rectangle of cells, by its bottom-left cell and size.
struct Room {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(Cell cell) const {
    return cell.x >= x && cell.y >= y && cell.x < x + width && cell.y < y + height;
  }
};

// Removes every wall inside the room; its ways out stay as the maze had them.
void ClearRoom(Board& board, const Room& room);

}  // namespace levels
