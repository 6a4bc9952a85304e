#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board.h"

namespace levels {

// What one swipe does to the piece.
struct Slide {
  std::vector<Cell> cells;  // every cell entered, in order; empty when the way is walled
  bool won = false;         // the slide ended on the target
  bool endless = false;     // the slide would never end; `cells` then holds one lap and more

  bool Moved() const { return !cells.empty(); }
};

// The sliding rules on the cell grid. From rest a swipe needs an open side. The piece then goes cell by
// cell: it wins on the target; on ordinary ground it stops at a dead end, a junction or open ground and
// otherwise keeps to its corridor, turning at a corner; on ice it goes straight on until a wall ahead
// stops it.
Slide SlideFrom(const Board& board, Cell from, Direction direction,
                std::optional<Cell> target = std::nullopt);

// Whether a slide on ordinary ground stops in this cell (1, 3 or 4 open sides).
bool StopsOn(const Board& board, Cell cell);

// A way from the start to the target by swipes.
struct Route {
  std::vector<Direction> swipes;
  std::vector<Cell> cells;  // every cell entered, start excluded, ending on the target
  std::vector<int> rests;   // index into `cells` of each cell where the piece comes to rest
};

// The fewest swipes from the start to the target, or nothing when the target cannot be reached.
std::optional<Route> ShortestRoute(const Board& board, Cell start, Cell target);

// Everything the swipes reach from a start, without a target on the board.
struct SwipeMap {
  std::vector<int> restSwipes;  // per cell: swipes to come to rest there, -1 if never
  std::vector<int>
      passSwipes;           // per cell: swipes after which the piece first passes or rests there, -1 if never
  std::vector<Cell> rests;  // the cells the piece can rest on, start included, nearest first
  bool anyEndless = false;  // some swipe from a reachable rest cell never ends
};

SwipeMap ExploreSwipes(const Board& board, Cell start);

// Replays a stored route swipe by swipe: each swipe goes toward the next listed cell, and what the rules
// produce must match the list exactly and end on the target. Returns the swipe count, or an explanation.
struct Replay {
  int swipes = 0;
  std::string error;  // empty when the route holds

  bool ok() const { return error.empty(); }
};

Replay ReplayRoute(const Board& board, Cell start, Cell target, const std::vector<Cell>& cells);

}  // namespace levels
