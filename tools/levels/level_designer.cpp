/*
 * Turns a mode, a level number and a seed into a finished level. PlanLevel fixes the board size
 * and swipe count, then DesignLevel calls Attempt with fresh random streams until one succeeds. An
 * attempt grows a board, searches it for a start and target whose shortest route takes the wanted
 * swipes, and then sets monsters or traps to suit that route. One Rng is passed by reference
 * through the steps of an attempt, so adding, dropping or reordering a draw changes what comes
 * after it. The tutorial board is built apart from this, around fixed passages.
 */
#include "level_designer.h"

#include <algorithm>
#include <cmath>

#include "maze_builder.h"
#include "random.h"
#include "slide_model.h"

namespace levels {
namespace {

// Swipes of the best route at the start and at the end of each board size's run of levels.
struct SwipeRange {
  int first;
  int last;
};
// Indexed by sizeIndex, so it needs one entry per size in kBoardSizes. PlanLevel moves from first
// to last across the levels of a size.
constexpr std::array<SwipeRange, 5> kSwipes = {{{3, 5}, {4, 7}, {6, 9}, {7, 11}, {9, 14}}};
// Time levels keep to fewer swipes, so that the clock leaves time to think.
constexpr std::array<SwipeRange, 5> kTimeSwipes = {{{3, 5}, {4, 6}, {5, 8}, {6, 10}, {8, 12}}};

// Board geometry of the game: a 5.4 by 7.0 board, hazards scaled by cell width over this divisor.
constexpr double kBoardWidth = 5.4;
constexpr double kBoardHeight = 7.0;
constexpr double kScaleDivisor = 2.756318;
constexpr double kCellSeconds = 1.0 / 12.0;
constexpr double kSwipeSeconds = 0.5;
// Time levels are built to need at most this share of the clock; the game's rule allows 0.8.
constexpr double kTimeShare = 0.7;
// A shuriken ignores walls for this long after it leaves its trap.
constexpr double kShurikenBlindSeconds = 0.3;
// Margin on top of the piece's time in a lane, for a player's timing.
constexpr double kLaneMarginSeconds = 0.4;
// DesignLevel tries up to three swipe counts, so a level gets at most 3 * 30 = 90 attempts.
constexpr int kAttemptsPerSwipeCount = 30;

// Folds two numbers into one seed. Unsigned overflow wraps, so the result is the same on every
// platform. The arguments are not interchangeable: swapping them changes the levels a seed gives.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// sizeIndex must be 0 to 4, as the array access is not checked; PlanLevel caps it at 4.
int Rows(const LevelPlan& plan) {
  return kBoardSizes[static_cast<std::size_t>(plan.sizeIndex)][0];
}
int Columns(const LevelPlan& plan) {
  return kBoardSizes[static_cast<std::size_t>(plan.sizeIndex)][1];
}

int Manhattan(Cell a, Cell b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

bool Holds(const std::vector<Cell>& cells, Cell cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Ice: a few cleared rooms with posts to stop on, all ice, and some ice on junctions that a slide then
// passes straight over.
void LayIce(Board& board, int sizeIndex, Rng& rng) {
  // Size 0 gives one room and size 4 three, before the draw of an extra one; the cap keeps the
  // total at three.
  const int rooms = std::min(3, 1 + sizeIndex / 2 + rng.Int(0, 1));
  for (int r = 0; r < rooms; ++r) {
    Room room;
    room.width = std::min(board.columns() - 1, rng.Int(3, 4 + sizeIndex));
    room.height = std::min(board.rows() - 1, rng.Int(3, 4 + sizeIndex));
    // The ranges end at the board size less the room size, so the room fits: a room 4 wide on 7
    // columns starts at x = 3 at the latest.
    room.x = rng.Int(0, board.columns() - room.width);
    room.y = rng.Int(0, board.rows() - room.height);
    ClearRoom(board, room);
    // About one post for five cells: a 4 by 4 room asks for 16 / 5 = 3. A draw that falls on a
    // closed side or points out of the room is not repeated, so a room can end with fewer.
    const int posts = std::max(1, room.width * room.height / 5);
    for (int p = 0; p < posts; ++p) {
      const Cell cell{room.x + rng.Int(0, room.width - 1), room.y + rng.Int(0, room.height - 1)};
      const Direction side = rng.Chance(0.5) ? Direction::Right : Direction::Up;
      if (!room.Contains(Step(cell, side)) || !board.IsOpen(cell, side)) continue;
      board.SetOpen(cell, side, false);
      // A post that leaves the board disconnected is taken back at once; otherwise some cells
      // could no longer be reached.
      if (!board.IsConnected()) board.SetOpen(cell, side, true);
    }
    for (int y = room.y; y < room.y + room.height; ++y) {
      for (int x = room.x; x < room.x + room.width; ++x) board.SetIce({x, y}, true);
    }
  }
  for (int i = 0; i < board.CellCount(); ++i) {
    const Cell cell = board.CellAt(i);
    if (board.OpenSides(cell) >= 3 && rng.Chance(0.12)) board.SetIce(cell, true);
  }
}

std::vector<Cell> RestCells(const Route& route, Cell start) {
  std::vector<Cell> rests{start};
  for (int index : route.rests) rests.push_back(route.cells[static_cast<std::size_t>(index)]);
  return rests;
}

// Lists the cells in front of a trap up to the first wall. A lattice point is the lower left
// corner of the cell with the same numbers, so the wall (3, 4)-(4, 4) shoots up into cell (3, 4)
// and down into cell (3, 3). The wall's two points may come in either order.
std::vector<Cell> Lane(const Board& board, const Trap& trap) {
  Cell cell;
  Direction heading;
  if (trap.v1.y == trap.v2.y) {
    const int x = std::min(trap.v1.x, trap.v2.x);
    heading = trap.direction == "u" ? Direction::Up : Direction::Low;
    cell = heading == Direction::Up ? Cell{x, trap.v1.y} : Cell{x, trap.v1.y - 1};
  } else {
    const int y = std::min(trap.v1.y, trap.v2.y);
    heading = trap.direction == "r" ? Direction::Right : Direction::Left;
    cell = heading == Direction::Right ? Cell{trap.v1.x, y} : Cell{trap.v1.x - 1, y};
  }
  // A trap on the board's edge that faces outwards has no lane. The loop below ends without a
  // bounds check because the edge is always closed.
  if (!board.Contains(cell)) return {};
  std::vector<Cell> lane{cell};
  while (board.IsOpen(cell, heading)) {
    cell = Step(cell, heading);
    lane.push_back(cell);
  }
  return lane;
}

// Cells a shuriken has flown from its trap after the given time, in cells along its way.
double ShurikenFlight(const Board& board, bool horizontal, double speed, double seconds) {
  const double cellWidth = kBoardWidth / board.columns();
  const double scale = cellWidth / kScaleDivisor;
  const double cell = horizontal ? cellWidth : kBoardHeight / board.rows();
  // Flight is counted in whole frames, 60 a second. At speed 3.0, 0.3 s is 18 frames, and a
  // horizontal flight covers (0.5 + 18 * 3 / 30) / 2.756318, about 0.83 cells; the cell width
  // cancels out. Vertical flights do depend on the board's shape, since the scale still comes from
  // the width.
  const double frames = std::round(seconds * 60.0);
  return scale * (0.5 + frames * speed / 30.0) / cell;
}

// Seconds the piece spends in the lane during its longest pass over it; negative when the route keeps
// clear of it.
double LaneExposure(const Route& route, const std::vector<Cell>& lane) {
  // Stays at -1 when the route misses the lane. A crossing gives at least one cell's time, so
  // PlaceTraps can tell the two apart by testing for >= 0.
  double worst = -1.0;
  int first = 0;
  // Each entry of route.rests ends one swipe, so the cells from first to end are one move, and
  // time spent at rest between moves is not counted.
  for (int end : route.rests) {
    int in = -1;
    int out = -1;
    for (int i = first; i <= end; ++i) {
      if (!Holds(lane, route.cells[static_cast<std::size_t>(i)])) continue;
      if (in < 0) in = i;
      out = i;
    }
    // Everything from the first to the last lane cell counts, even cells outside the lane between
    // them: in = 4 and out = 6 give 3 / 12 = 0.25 s.
    if (in >= 0) worst = std::max(worst, (out - in + 1) * kCellSeconds);
    first = end + 1;
  }
  return worst;
}

// Places traps whose lanes are safe to cross by timing and never cover a cell where the piece rests.
std::optional<std::vector<Trap>> PlaceTraps(const Board& board, const Route& route, Cell start, int count,
                                            Rng& rng) {
  const std::vector<Cell> rests = RestCells(route, start);
  struct Candidate {
    Trap trap;
    bool crosses;
  };
  std::vector<Candidate> candidates;
  // Walls on the board's edge are candidates too; the direction that faces outwards has an empty
  // lane and drops out at the size test.
  for (const Wall& wall : WallsOf(board)) {
    const bool horizontalWall = wall.from.y == wall.to.y;
    for (const char* direction : horizontalWall ? std::array{"u", "d"} : std::array{"l", "r"}) {
      // Speed runs from 2.0 to 4.0 in quarter steps. The delay is filled in below, once the
      // route's time in the lane is known.
      Trap trap{direction, 1.0, 0.25 * rng.Int(8, 16), 0.0, wall.from, wall.to};
      const std::vector<Cell> lane = Lane(board, trap);
      if (lane.size() < 2) continue;
      const double blind = ShurikenFlight(board, !horizontalWall, trap.speed, kShurikenBlindSeconds);
      // The shuriken must still be inside its lane, with a quarter cell to spare, when walls begin
      // to stop it.
      if (blind + 0.25 > static_cast<double>(lane.size())) continue;
      if (std::any_of(rests.begin(), rests.end(), [&](Cell cell) { return Holds(lane, cell); })) continue;
      const double exposure = LaneExposure(route, lane);
      // Rounds up to a quarter second, then adds up to half a second. Nine lane cells take 0.75 s,
      // so needed is 1.15 and the delay starts at 1.25. A lane the route misses has exposure -1
      // and gets the minimum of 1.0.
      const double needed = std::max(1.0, exposure + kLaneMarginSeconds);
      trap.delay = std::ceil(needed * 4.0) / 4.0 + 0.25 * rng.Int(0, 2);
      if (trap.delay > 2.5) continue;
      candidates.push_back({trap, exposure >= 0.0});
    }
  }
  rng.Shuffle(candidates);
  // Crossing traps move to the front and keep their shuffled order, so the first candidate tells
  // whether there is a crossing trap at all. Without one the attempt fails, since the traps would
  // not affect the route.
  std::stable_partition(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.crosses; });
  if (candidates.empty() || !candidates.front().crosses) return std::nullopt;
  std::vector<Trap> traps{candidates.front().trap};
  for (std::size_t i = 1; i < candidates.size() && static_cast<int>(traps.size()) < count; ++i) {
    const Trap& trap = candidates[i].trap;
    if (!candidates[i].crosses && rng.Chance(0.5)) continue;
    // Both directions of an inner wall can be candidates; only the first one taken stays.
    // Comparing the points in order is enough because WallsOf writes a given segment in one way.
    const bool sameWall = std::any_of(traps.begin(), traps.end(), [&](const Trap& other) {
      return other.v1 == trap.v1 && other.v2 == trap.v2;
    });
    if (!sameWall) traps.push_back(trap);
  }
  return traps;
}

// Monsters far from the start along the maze, and apart from each other.
std::optional<std::vector<Cell>> PlaceMonsters(const Board& board, Cell start, Cell target, int count,
                                               Rng& rng) {
  const std::vector<int> fromStart = board.WalkDistances(start);
  std::vector<Cell> candidates;
  for (int i = 0; i < board.CellCount(); ++i) {
    const Cell cell = board.CellAt(i);
    // An unreachable cell has distance -1 and fails the first test. Dead ends are left out by
    // asking for two open sides.
    if (fromStart[static_cast<std::size_t>(i)] >= 7 && !(cell == target) && board.OpenSides(cell) >= 2) {
      candidates.push_back(cell);
    }
  }
  rng.Shuffle(candidates);
  std::vector<Cell> monsters;
  for (Cell cell : candidates) {
    if (static_cast<int>(monsters.size()) == count) break;
    const bool crowded = std::any_of(monsters.begin(), monsters.end(), [&](Cell other) {
      return board.WalkDistances(other)[static_cast<std::size_t>(board.Index(cell))] < 4;
    });
    if (!crowded) monsters.push_back(cell);
  }
  // Earlier picks are never undone, so this can fail even where another choice would fit;
  // DesignLevel then tries a new board.
  if (static_cast<int>(monsters.size()) < count) return std::nullopt;
  return monsters;
}

Board GrowBoard(const LevelPlan& plan, Rng& rng) {
  static const std::vector<double> kNewest = {1.0, 0.9, 0.7, 0.5, 0.3};
  // Braces evaluate their items from left to right, which fixes the order of the two draws.
  const MazeStyle style{rng.Pick(kNewest), 0.1 * rng.Int(0, 6)};
  Board board = GrowMaze(Rows(plan), Columns(plan), style, rng);
  const int cells = board.CellCount();
  // Takes a random share of the cell count between low and high. Monster levels on the 9 by 7
  // board ask for 63 * 0.07 to 63 * 0.11, rounded to 4 to 7 loops.
  auto loops = [&](double low, double high) {
    return static_cast<int>(std::lround(cells * (low + (high - low) * rng.Real())));
  };
  switch (plan.mode) {
    case Mode::Monster:
      AddLoops(board, std::max(4, loops(0.07, 0.11)), rng);
      break;
    case Mode::Ice:
      AddLoops(board, loops(0.0, 0.03), rng);
      LayIce(board, plan.sizeIndex, rng);
      break;
    case Mode::Trap:
      AddLoops(board, loops(0.02, 0.05), rng);
      break;
    default:
      AddLoops(board, loops(0.0, 0.04), rng);
      if (rng.Chance(0.25)) Braid(board, 0.15 + 0.2 * rng.Real(), rng);
      break;
  }
  return board;
}

struct Choice {
  Cell start;
  Cell target;
  Route route;
  double score = -1.0;
};

// Tries ten starts and up to twelve targets for each, and keeps the pair with the best score.
// Monsters and traps come last because they depend on the chosen start and route; if they do not
// fit, the whole attempt is given up rather than the next best pair tried.
std::optional<LevelData> Attempt(const LevelPlan& plan, int swipes, Rng& rng) {
  Board board = GrowBoard(plan, rng);
  const int span = board.rows() + board.columns();
  std::optional<Choice> best;
  for (int s = 0; s < 10; ++s) {
    const Cell start{rng.Int(0, board.columns() - 1), rng.Int(0, board.rows() - 1)};
    if (plan.mode == Mode::Ice && board.IsIce(start)) continue;
    const SwipeMap map = ExploreSwipes(board, start);
    if (map.anyEndless) continue;
    std::vector<Cell> targets;
    for (int i = 0; i < board.CellCount(); ++i) {
      if (map.passSwipes[static_cast<std::size_t>(i)] == swipes) targets.push_back(board.CellAt(i));
    }
    rng.Shuffle(targets);
    // Limits the route searches to 120 an attempt. The shuffle has to come first, or the cut would
    // favour cells in the lowest rows.
    if (targets.size() > 12) targets.resize(12);
    for (Cell target : targets) {
      auto route = ShortestRoute(board, start, target);
      // passSwipes only narrows the choice; the route itself must have exactly the wanted number
      // of swipes.
      if (!route || static_cast<int>(route->swipes.size()) != swipes) continue;
      // Favours targets far from the start: (0, 0) to (6, 8) on the 9 by 7 board scores 14 / 16 =
      // 0.875 before the random part.
      double score = static_cast<double>(Manhattan(start, target)) / span + 0.3 * rng.Real();
      if (plan.mode == Mode::Ice) {
        const auto ice = std::count_if(route->cells.begin(), route->cells.end(),
                                       [&](Cell cell) { return board.IsIce(cell); });
        // An ice level's route must touch ice at least twice. Four ice cells add 0.5 to the score,
        // and eight or more add the full 1.0.
        if (ice < 2) continue;
        score += std::min(1.0, static_cast<double>(ice) / 8.0);
      }
      if (plan.mode == Mode::Time) {
        const double seconds = RouteSeconds(static_cast<int>(route->cells.size()), swipes);
        if (seconds > kTimeShare * TimeLevelSeconds(board.rows())) continue;
      }
      if (!best || score > best->score) best = Choice{start, target, *route, score};
    }
  }
  if (!best) return std::nullopt;

  LevelData level;
  level.rows = board.rows();
  level.columns = board.columns();
  level.start = best->start;
  level.target = best->target;
  level.hint = best->route.cells;
  level.walls = WallsOf(board);
  for (int i = 0; i < board.CellCount(); ++i) {
    if (board.IsIce(board.CellAt(i))) level.ices.push_back(board.CellAt(i));
  }
  if (plan.mode == Mode::Monster) {
    static constexpr std::array<int, 5> kMonsters = {1, 2, 2, 3, 4};
    auto monsters = PlaceMonsters(board, level.start, level.target,
                                  kMonsters[static_cast<std::size_t>(plan.sizeIndex)], rng);
    if (!monsters) return std::nullopt;
    level.enemies = *monsters;
  }
  if (plan.mode == Mode::Trap) {
    // Size 0 asks for 2 traps, size 4 for 6 or 7. PlaceTraps may return fewer, which is accepted.
    const int count = 2 + plan.sizeIndex + rng.Int(0, plan.sizeIndex > 0 ? 1 : 0);
    auto traps = PlaceTraps(board, best->route, level.start, count, rng);
    if (!traps) return std::nullopt;
    level.traps = *traps;
  }
  return level;
}

}  // namespace

double RouteSeconds(int cells, int swipes) {
  return cells * kCellSeconds + swipes * kSwipeSeconds;
}

LevelPlan PlanLevel(Mode mode, int number, std::uint64_t seed) {
  const int perSize = ModeLevelCount(mode) / static_cast<int>(kBoardSizes.size());
  // Levels count from 1. With 20 levels a size, numbers 1 to 20 get size 0 and 21 starts size 1;
  // the cap gives levels left over by the division the largest board.
  LevelPlan plan{mode, number, std::min(4, (number - 1) / perSize), 3};
  const double t = perSize > 1 ? static_cast<double>((number - 1) % perSize) / (perSize - 1) : 0.0;
  const SwipeRange range =
      (mode == Mode::Time ? kTimeSwipes : kSwipes)[static_cast<std::size_t>(plan.sizeIndex)];
  Rng rng(Mix(seed, static_cast<std::uint64_t>(mode) * 1000 + static_cast<std::uint64_t>(number)));
  // A little unevenness, so that difficulty rises in waves rather than a straight line.
  const int wobble = rng.Int(-1, 1) * (rng.Chance(0.4) ? 1 : 0);
  // Halfway through the range 6 to 9 gives 7.5, rounded to 8, and the wobble makes it 7 to 9. The
  // floor of 3 matters at the start of the smallest size, where a wobble of -1 would give 2.
  plan.swipes =
      std::max(3, static_cast<int>(std::lround(range.first + (range.last - range.first) * t)) + wobble);
  return plan;
}

std::optional<LevelData> DesignLevel(const LevelPlan& plan, std::uint64_t seed) {
  // Fall back to one swipe fewer, then one more, before giving up.
  for (int swipes : {plan.swipes, plan.swipes - 1, plan.swipes + 1}) {
    if (swipes < 3) continue;
    for (int attempt = 0; attempt < kAttemptsPerSwipeCount; ++attempt) {
      // The stream depends on the seed, mode, number, swipe count and attempt alone, so a level
      // comes out the same whichever thread builds it and in whatever order.
      Rng rng(Mix(
          Mix(seed, static_cast<std::uint64_t>(plan.mode) * 1000 + static_cast<std::uint64_t>(plan.number)),
          static_cast<std::uint64_t>(swipes) * 1000 + static_cast<std::uint64_t>(attempt)));
      if (auto level = Attempt(plan, swipes, rng)) return level;
    }
  }
  return std::nullopt;
}

LevelData TutorialLevel() {
  // The scripted paths, as (column, row): a right swipe from (1, 6) that bends down and right to rest at
  // (3, 5), then a down swipe that bends left and down onto the target (2, 2).
  struct Side {
    Cell cell;
    Direction direction;
  };
  const std::vector<Side> open = {{{1, 6}, Direction::Right}, {{2, 6}, Direction::Low},
                                  {{2, 5}, Direction::Right}, {{3, 5}, Direction::Low},
                                  {{3, 5}, Direction::Right}, {{3, 4}, Direction::Low},
                                  {{3, 3}, Direction::Left},  {{2, 3}, Direction::Low}};
  // Sides that must stay walls. With them the cells where the path bends have two open sides each,
  // while (3, 5) has three: left, right and down.
  const std::vector<Side> closed = {
      {{1, 6}, Direction::Left},  {{1, 6}, Direction::Up},    {{1, 6}, Direction::Low},
      {{2, 6}, Direction::Up},    {{2, 6}, Direction::Right}, {{2, 5}, Direction::Left},
      {{2, 5}, Direction::Low},   {{3, 5}, Direction::Up},    {{3, 4}, Direction::Left},
      {{3, 4}, Direction::Right}, {{3, 3}, Direction::Right}, {{3, 3}, Direction::Low},
      {{2, 3}, Direction::Up},    {{2, 3}, Direction::Left}};
  Board board(9, 7);
  for (const Side& side : open) board.SetOpen(side.cell, side.direction, true);
  // A side has two names, one from each cell. The wall listed as left of (3, 4) is met below as
  // right of (2, 4), so both are compared.
  auto isClosed = [&](Cell cell, Direction direction) {
    return std::any_of(closed.begin(), closed.end(), [&](const Side& side) {
      return (side.cell == cell && side.direction == direction) ||
             (Step(side.cell, side.direction) == cell && Opposite(side.direction) == direction);
    });
  };
  // The rest of the board is an ordinary maze around the fixed passages: join groups of cells at random.
  std::vector<int> group(static_cast<std::size_t>(board.CellCount()));
  for (int i = 0; i < board.CellCount(); ++i) group[static_cast<std::size_t>(i)] = i;
  auto find = [&](int i) {
    while (group[static_cast<std::size_t>(i)] != i) i = group[static_cast<std::size_t>(i)];
    return i;
  };
  struct Edge {
    Cell cell;
    Direction direction;
  };
  std::vector<Edge> edges;
  for (int i = 0; i < board.CellCount(); ++i) {
    // Right and up alone visit each inner side once. Fixed passages join their groups here, before
    // any random side is opened.
    for (Direction direction : {Direction::Right, Direction::Up}) {
      const Cell cell = board.CellAt(i);
      if (!board.Contains(Step(cell, direction))) continue;
      if (board.IsOpen(cell, direction)) {
        group[static_cast<std::size_t>(find(i))] = find(board.Index(Step(cell, direction)));
      } else if (!isClosed(cell, direction)) {
        edges.push_back({cell, direction});
      }
    }
  }
  // The constant seed makes the tutorial the same whatever seed the tool runs with.
  Rng rng(20240601);
  rng.Shuffle(edges);
  for (const Edge& edge : edges) {
    const int a = find(board.Index(edge.cell));
    const int b = find(board.Index(Step(edge.cell, edge.direction)));
    // Opening a side within one group would make a loop, and perhaps a second way to the target.
    if (a == b) continue;
    group[static_cast<std::size_t>(a)] = b;
    board.SetOpen(edge.cell, edge.direction, true);
  }

  LevelData level;
  level.rows = board.rows();
  level.columns = board.columns();
  level.start = {1, 6};
  level.target = {2, 2};
  // The cells of both swipes in order, without the start and with the target last.
  level.hint = {{2, 6}, {2, 5}, {3, 5}, {3, 4}, {3, 3}, {2, 3}, {2, 2}};
  level.walls = WallsOf(board);
  return level;
}

}  // namespace levels
