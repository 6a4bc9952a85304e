/*
 * Plays the sliding rules on a board and answers questions about them. SlideFrom works out a
 * single swipe, and the searches and the replay all go through it, so a change to the rules there
 * reaches every one of them. ShortestRoute and ExploreSwipes search breadth first over the cells
 * where the piece can rest, while ReplayRoute checks a given list of cells against the same
 * slides. Nothing here changes the board or keeps state between calls.
 */
#include "slide_model.h"

#include <deque>

#include <fmt/format.h>

namespace levels {
namespace {

// Gives nothing when the cells are not one step apart, which includes two equal cells.
std::optional<Direction> DirectionBetween(Cell from, Cell to) {
  for (Direction direction : kDirections) {
    if (Step(from, direction) == to) return direction;
  }
  return std::nullopt;
}

// The way a blocked slide turns on ordinary ground: horizontal slides try up before down, vertical ones
// left before right.
std::optional<Direction> Turn(const Board& board, Cell cell, Direction heading) {
  const Direction first = IsHorizontal(heading) ? Direction::Up : Direction::Left;
  const Direction second = IsHorizontal(heading) ? Direction::Low : Direction::Right;
  if (board.IsOpen(cell, first)) return first;
  if (board.IsOpen(cell, second)) return second;
  return std::nullopt;
}

}  // namespace

// Two open sides make a corridor or a corner, which a slide runs through.
bool StopsOn(const Board& board, Cell cell) {
  const int open = board.OpenSides(cell);
  return open == 1 || open >= 3;
}

Slide SlideFrom(const Board& board, Cell from, Direction direction, std::optional<Cell> target) {
  Slide slide;
  if (!board.IsOpen(from, direction)) return slide;
  // A slide that comes back to a cell heading the same way will repeat itself for ever.
  std::vector<bool> seen(static_cast<std::size_t>(board.CellCount()) * 4, false);
  Cell cell = from;
  Direction heading = direction;
  while (true) {
    // One slot per cell and heading: cell 5 with heading 2 uses slot 22. The cell alone would not
    // do, because a slide may cross its own path in another direction without repeating. Headings
    // must be numbered 0 to 3.
    const std::size_t state =
        static_cast<std::size_t>(board.Index(cell)) * 4 + static_cast<std::size_t>(heading);
    if (seen[state]) {
      slide.endless = true;
      return slide;
    }
    seen[state] = true;
    cell = Step(cell, heading);
    slide.cells.push_back(cell);
    // Tested before the stopping rules, so the piece wins on entering the target even where it
    // would otherwise slide on.
    if (target && cell == *target) {
      slide.won = true;
      return slide;
    }
    const bool ice = board.IsIce(cell);
    if (!ice && StopsOn(board, cell)) return slide;
    // Going straight comes before turning. On ordinary ground only a cell with two open sides gets
    // this far, so a wall ahead means a corner.
    if (board.IsOpen(cell, heading)) continue;
    if (ice) return slide;
    const auto turn = Turn(board, cell, heading);
    // Unreachable on ordinary ground: a cell entered has its way back open, so a blocked corridor has a
    // side to turn to. Stay put rather than guess.
    if (!turn) return slide;
    heading = *turn;
  }
}

std::optional<Route> ShortestRoute(const Board& board, Cell start, Cell target) {
  if (start == target) return Route{};
  struct Arrival {
    int from = -1;
    Direction swipe = Direction::Left;
  };
  const auto count = static_cast<std::size_t>(board.CellCount());
  // Cells are marked when queued, not when taken out, so each enters the queue once and keeps its
  // first arrival, which has the fewest swipes.
  std::vector<bool> reached(count, false);
  std::vector<Arrival> arrival(count);
  std::deque<Cell> queue{start};
  reached[static_cast<std::size_t>(board.Index(start))] = true;
  while (!queue.empty()) {
    const Cell rest = queue.front();
    queue.pop_front();
    for (Direction direction : kDirections) {
      const Slide slide = SlideFrom(board, rest, direction, target);
      // An endless slide has no resting cell to search from.
      if (!slide.Moved() || slide.endless) continue;
      // Rest cells leave the queue in order of swipe count, so the first winning slide found is a
      // shortest answer, and ties go to the earlier direction in kDirections.
      if (slide.won) {
        // Walk the arrivals back to the start, then lay the slides end to end.
        std::vector<std::pair<Cell, Direction>> swipes{{rest, direction}};
        // The start has no arrival of its own (from stays -1), so the walk must end there. Each
        // step puts the earlier swipe in front, leaving the list in playing order.
        for (Cell at = rest; !(at == start);) {
          const Arrival& a = arrival[static_cast<std::size_t>(board.Index(at))];
          at = board.CellAt(a.from);
          swipes.insert(swipes.begin(), {at, a.swipe});
        }
        Route route;
        for (const auto& [from, swipe] : swipes) {
          // Only the arrivals were stored, so each slide is played again to get its cells.
          const Slide part = SlideFrom(board, from, swipe, target);
          route.swipes.push_back(swipe);
          route.cells.insert(route.cells.end(), part.cells.begin(), part.cells.end());
          // Slides of 3 and 4 cells give rests 2 and 6; the last one is the target.
          route.rests.push_back(static_cast<int>(route.cells.size()) - 1);
        }
        return route;
      }
      const Cell end = slide.cells.back();
      const auto index = static_cast<std::size_t>(board.Index(end));
      if (reached[index]) continue;
      reached[index] = true;
      arrival[index] = {board.Index(rest), direction};
      queue.push_back(end);
    }
  }
  return std::nullopt;
}

SwipeMap ExploreSwipes(const Board& board, Cell start) {
  const auto count = static_cast<std::size_t>(board.CellCount());
  SwipeMap map{std::vector<int>(count, -1), std::vector<int>(count, -1), {start}, false};
  map.restSwipes[static_cast<std::size_t>(board.Index(start))] = 0;
  map.passSwipes[static_cast<std::size_t>(board.Index(start))] = 0;
  // The list of rests doubles as the queue: it grows while being read, so the loop goes by index
  // and copies the cell before push_back can move the storage.
  for (std::size_t next = 0; next < map.rests.size(); ++next) {
    const Cell rest = map.rests[next];
    const int swipes = map.restSwipes[static_cast<std::size_t>(board.Index(rest))] + 1;
    for (Direction direction : kDirections) {
      const Slide slide = SlideFrom(board, rest, direction);
      if (slide.endless) map.anyEndless = true;
      if (!slide.Moved() || slide.endless) continue;
      for (Cell cell : slide.cells) {
        auto& pass = map.passSwipes[static_cast<std::size_t>(board.Index(cell))];
        // Rests come in order of swipe count, so the first number written is the lowest and later
        // slides must not replace it.
        if (pass < 0) pass = swipes;
      }
      auto& restAt = map.restSwipes[static_cast<std::size_t>(board.Index(slide.cells.back()))];
      // The start already holds 0, so a slide back to it is not queued again.
      if (restAt >= 0) continue;
      restAt = swipes;
      map.rests.push_back(slide.cells.back());
    }
  }
  return map;
}

Replay ReplayRoute(const Board& board, Cell start, Cell target, const std::vector<Cell>& cells) {
  Replay replay;
  Cell rest = start;
  std::size_t next = 0;
  while (next < cells.size()) {
    // The first listed cell after a rest fixes the swipe; the rest of that slide is then only
    // compared.
    const auto direction = DirectionBetween(rest, cells[next]);
    if (!direction) {
      replay.error = fmt::format("cell {} ({}, {}) is not next to the resting piece at ({}, {})", next,
                                 cells[next].x, cells[next].y, rest.x, rest.y);
      return replay;
    }
    const Slide slide = SlideFrom(board, rest, *direction, target);
    // Counted before the checks, so messages number swipes from 1 and include the one that failed.
    ++replay.swipes;
    if (!slide.Moved()) {
      replay.error = fmt::format("swipe {} {} from ({}, {}) meets a wall", replay.swipes,
                                 StateName(*direction), rest.x, rest.y);
      return replay;
    }
    if (slide.endless) {
      replay.error = fmt::format("swipe {} never ends", replay.swipes);
      return replay;
    }
    // Both indexes advance together, so next ends on the first cell of the following swipe. If a
    // slide enters 5 cells and only 3 are left in the list, the check fails at the fourth.
    for (std::size_t i = 0; i < slide.cells.size(); ++i, ++next) {
      if (next >= cells.size()) {
        replay.error = fmt::format("the route stops short of where swipe {} {} ends", replay.swipes,
                                   StateName(*direction));
        return replay;
      }
      if (!(slide.cells[i] == cells[next])) {
        replay.error = fmt::format("swipe {} {} goes to ({}, {}) where the route lists another cell",
                                   replay.swipes, StateName(*direction), slide.cells[i].x, slide.cells[i].y);
        return replay;
      }
    }
    rest = slide.cells.back();
    if (slide.won && next != cells.size()) {
      replay.error = "the route goes on past the target";
      return replay;
    }
  }
  // An empty list is refused even when start and target are the same cell.
  if (!(rest == target) || cells.empty()) replay.error = "the route does not end on the target";
  return replay;
}

}  // namespace levels
