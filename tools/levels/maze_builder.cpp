/*
 * Carves mazes on a grid by opening walls, then reshapes them. GrowMaze returns a new board; the
 * other functions edit the board they are given and only ever open walls, so cells already joined
 * stay joined. The random choices come from the caller's Rng, so a result also depends on the
 * draws made before it and on the order of the calls.
 */
#include "maze_builder.h"

#include <algorithm>

namespace levels {

// Opens walls only into cells not yet in the maze, so no step can close a ring. Both sizes must be
// at least 1, since Int cannot draw from an empty range.
Board GrowMaze(int rows, int columns, const MazeStyle& style, Rng& rng) {
  Board board(rows, columns);
  std::vector<bool> inMaze(static_cast<std::size_t>(board.CellCount()), false);
  struct Growing {
    Cell cell;
    Direction heading;
  };
  const Cell first{rng.Int(0, columns - 1), rng.Int(0, rows - 1)};
  std::vector<Growing> active{
      {first, rng.Pick(std::vector<Direction>(kDirections.begin(), kDirections.end()))}};
  inMaze[static_cast<std::size_t>(board.Index(first))] = true;
  while (!active.empty()) {
    const std::size_t pick = rng.Chance(style.newestBias)
                                 ? active.size() - 1
                                 : static_cast<std::size_t>(rng.Int(0, static_cast<int>(active.size()) - 1));
    const Growing growing = active[pick];
    std::vector<Direction> free;
    for (Direction direction : kDirections) {
      const Cell next = Step(growing.cell, direction);
      if (board.Contains(next) && !inMaze[static_cast<std::size_t>(board.Index(next))])
        free.push_back(direction);
    }
    // Cells never leave inMaze, so a cell without a free neighbour can never grow again and is
    // dropped for good.
    if (free.empty()) {
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(pick));
      continue;
    }
    Direction direction = rng.Pick(free);
    if (std::find(free.begin(), free.end(), growing.heading) != free.end() &&
        rng.Chance(style.straightBias)) {
      direction = growing.heading;
    }
    const Cell next = Step(growing.cell, direction);
    board.SetOpen(growing.cell, direction, true);
    inMaze[static_cast<std::size_t>(board.Index(next))] = true;
    active.push_back({next, direction});
  }
  return board;
}

void AddLoops(Board& board, int count, Rng& rng) {
  // A loop between cells that were already close makes a tight ring; prefer cells far apart.
  const int minimumDetour = std::max(4, (board.rows() + board.columns()) / 3);
  for (int tries = 0; count > 0 && tries < count * 60; ++tries) {
    const Cell cell{rng.Int(0, board.columns() - 1), rng.Int(0, board.rows() - 1)};
    // Right and Up are enough to name every inner wall once.
    const Direction direction = rng.Chance(0.5) ? Direction::Right : Direction::Up;
    const Cell next = Step(cell, direction);
    if (!board.Contains(next) || board.IsOpen(cell, direction)) continue;
    const int detour = board.WalkDistances(cell)[static_cast<std::size_t>(board.Index(next))];
    // On a 10 by 10 board the minimum is 20 / 3 = 6: a detour of 5 is refused, 7 is taken.
    if (detour >= 0 && detour < minimumDetour) continue;
    board.SetOpen(cell, direction, true);
    --count;
  }
}

void Braid(Board& board, double fraction, Rng& rng) {
  for (int i = 0; i < board.CellCount(); ++i) {
    const Cell cell = board.CellAt(i);
    // Sides are counted as the loop goes, so a dead end already opened from a neighbour is passed
    // over.
    if (board.OpenSides(cell) != 1 || !rng.Chance(fraction)) continue;
    std::vector<Direction> closed;
    for (Direction direction : kDirections) {
      if (board.Contains(Step(cell, direction)) && !board.IsOpen(cell, direction))
        closed.push_back(direction);
    }
    if (!closed.empty()) board.SetOpen(cell, rng.Pick(closed), true);
  }
}

void ClearRoom(Board& board, const Room& room) {
  for (int y = room.y; y < room.y + room.height; ++y) {
    for (int x = room.x; x < room.x + room.width; ++x) {
      // Stopping one short keeps the outer walls: a 2 by 2 room opens 4 walls, a single cell none.
      if (x + 1 < room.x + room.width) board.SetOpen({x, y}, Direction::Right, true);
      if (y + 1 < room.y + room.height) board.SetOpen({x, y}, Direction::Up, true);
    }
  }
}

}  // namespace levels
