// Checks the sliding rules on small boards, then every shipped level file against the rules a level
// must keep: a route that swipes really produce, growing difficulty, and each mode's hazards.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_designer.h"
#include "level_file.h"
#include "slide_model.h"

namespace levels {
namespace {

// A board drawn in text, top row first: "+-+" rows of walls between rows of cells, where "|" is a wall,
// "." ordinary ground and "*" ice.
Board Draw(const std::vector<std::string>& picture) {
  // Walls and cells alternate in both directions, so n rows take 2n + 1 strings and n columns take
  // 2n + 1 characters. Three strings of nine characters make a board of 1 row and 4 columns. The
  // width is read from the first string alone, so the strings of a picture must be equally long.
  const int rows = static_cast<int>(picture.size() - 1) / 2;
  const int columns = static_cast<int>(picture[0].size() - 1) / 2;
  Board board(rows, columns);
  for (int k = 0; k < rows; ++k) {
    // Text runs from the top down while y grows upward, so the first row of cells gets the highest
    // y. With 3 rows, k = 0 becomes y = 2.
    const int y = rows - 1 - k;
    const std::string& cells = picture[2 * static_cast<std::size_t>(k) + 1];
    const std::string& above = picture[2 * static_cast<std::size_t>(k)];
    for (int x = 0; x < columns; ++x) {
      if (cells[2 * static_cast<std::size_t>(x) + 1] == '*') board.SetIce({x, y}, true);
      // The bounds check skips the last column, so the outer edge stays a wall whatever the
      // picture shows there. The check on y below does the same for the top row.
      if (x + 1 < columns && cells[2 * static_cast<std::size_t>(x) + 2] == ' ') {
        // A passage is set once, from its left or lower cell. The cases that slide left or down
        // through such a passage rely on SetOpen opening it from the other side too.
        board.SetOpen({x, y}, Direction::Right, true);
      }
      if (y + 1 < rows && above[2 * static_cast<std::size_t>(x) + 1] == ' ')
        board.SetOpen({x, y}, Direction::Up, true);
    }
  }
  return board;
}

// One slide to check: `what` is printed on failure, and `cells` lists the cells entered in order,
// without the starting cell. An empty list means that the piece stays where it is.
struct SlideCase {
  const char* what;
  std::vector<std::string> picture;
  Cell from;
  Direction direction;
  std::vector<Cell> cells;
  bool endless = false;
};

TEST(SlideModel, FollowsCorridorsAndStopsWhereTheRulesSay) {
  // In the case that bends by itself, the piece leaves (2, 0) to the left, reaches the corner (0,
  // 0), turns up to (0, 1) and right to (1, 1). That cell is also open to the right and upward, so
  // the slide ends there. In the ring case the ice at (2, 1) carries the piece past the side
  // opening, and it comes round to (0, 1) again and again.
  const std::vector<SlideCase> cases = {
      {"a corridor runs to its dead end",
       {"+-+-+-+-+", "|. . . .|", "+-+-+-+-+"},
       {0, 0},
       Direction::Right,
       {{1, 0}, {2, 0}, {3, 0}}},
      {"a swipe into a wall goes nowhere", {"+-+-+", "|. .|", "+-+-+"}, {0, 0}, Direction::Left, {}},
      {"the edge of the grid is a wall", {"+-+-+", "|. .|", "+-+-+"}, {1, 0}, Direction::Right, {}},

      {"a corridor bends by itself and stops at the next junction",
       {"+-+-+-+", "|. . .|", "+-+ +-+", "|. . .|", "+ +-+-+", "|. . .|", "+-+-+-+"},
       {2, 0},
       Direction::Left,
       {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
      {"a bend that goes on downward turns down",
       {"+-+-+-+", "|. . .|", "+ +-+-+", "|. . .|", "+-+-+-+"},
       {2, 1},
       Direction::Left,
       {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
      {"a junction stops the piece at once",
       {"+-+-+-+", "|. . .|", "+-+ +-+", "|. . .|", "+-+-+-+"},
       {0, 1},
       Direction::Right,
       {{1, 1}}},
      {"ice carries the piece over junctions to the wall",
       {"+-+-+-+-+", "|. . . .|", "+-+ + +-+", "|. * * .|", "+-+-+-+-+"},
       {0, 0},
       Direction::Right,
       {{1, 0}, {2, 0}, {3, 0}}},
      {"a wall ahead on ice ends the slide without a turn",
       {"+-+-+", "|. .|", "+-+ +", "|. *|", "+-+-+"},
       {0, 0},
       Direction::Right,
       {{1, 0}}},
      {"off the ice the corridor rules apply again",
       {"+-+-+-+", "|. . .|", "+-+-+ +", "|. * .|", "+-+-+-+"},
       {0, 0},
       Direction::Right,
       {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
      {"a ring whose only junction is ice never ends",
       {"+-+-+-+-+", "|. . .|.|", "+ +-+ +-+", "|.|.|* .|", "+ +-+ +-+", "|. . .|.|", "+-+-+-+-+"},
       {0, 1},
       Direction::Up,
       {},
       true},
  };
  for (const SlideCase& c : cases) {
    const Slide slide = SlideFrom(Draw(c.picture), c.from, c.direction);
    EXPECT_EQ(slide.endless, c.endless) << c.what;
    // An endless slide has no last cell, so its list is left unchecked and only the flag counts.
    if (!c.endless) {
      EXPECT_EQ(slide.cells, c.cells) << c.what;
    }
  }
}

TEST(SlideModel, WinsWhereTheSlidePassesTheTargetAndReplaysOnlyRealRoutes) {
  const Board board = Draw({"+-+-+-+-+", "|. . . .|", "+-+-+-+-+"});
  // The corridor runs on to (3, 0), but with a target given the slide ends on the target, so only
  // two cells are listed.
  const Slide slide = SlideFrom(board, {0, 0}, Direction::Right, Cell{2, 0});
  EXPECT_TRUE(slide.won);
  EXPECT_EQ(slide.cells, (std::vector<Cell>{{1, 0}, {2, 0}}));

  EXPECT_TRUE(ReplayRoute(board, {0, 0}, {2, 0}, {{1, 0}, {2, 0}}).ok());
  // The piece does not stop halfway, nor can a listed cell be skipped.
  EXPECT_FALSE(ReplayRoute(board, {0, 0}, {3, 0}, {{1, 0}, {2, 0}, {1, 0}, {0, 0}}).ok());
  // From (1, 0) the next cell of the slide is (2, 0), so a list that goes straight to (3, 0) is
  // refused. The empty list below fails because the start is not the target.
  EXPECT_FALSE(ReplayRoute(board, {0, 0}, {3, 0}, {{1, 0}, {3, 0}}).ok());
  EXPECT_FALSE(ReplayRoute(board, {0, 0}, {3, 0}, {}).ok());
}

// A level as read from its file, with the board built from its walls and the fewest swipes that
// solve it. `bestSwipes` is -1 when the search finds no route.
struct Shipped {
  Mode mode;
  int number;
  LevelData level;
  Board board;
  int bestSwipes;
};

// The binary mode keeps line ends as they are on disk, which the byte for byte comparison with the
// generator's output needs. A file that cannot be opened yields an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path LevelPath(Mode mode, int number) {
  return std::filesystem::path(QB_ASSETS_DIR) / "resources" / "levels" / ModeName(mode) /
         (std::to_string(number) + ".json");
}

// The tutorial is not in this list, so the loops over shipped levels pass it by and it has tests
// of its own.
constexpr Mode kPlayModes[] = {Mode::Classic, Mode::Monster, Mode::Ice, Mode::Dark, Mode::Trap, Mode::Time};

// Every shipped level with its board, read once for all the tests below.
const std::vector<Shipped>& ShippedLevels() {
  // The list is filled on the first call, so a level that cannot be read is reported in whichever
  // test asks first. That level is then missing from the list, which the count check for its mode
  // also notices. The vector does not change afterwards, so pointers into it stay valid.
  static const std::vector<Shipped> all = [] {
    std::vector<Shipped> levels;
    for (Mode mode : kPlayModes) {
      for (int number = 1; number <= ModeLevelCount(mode); ++number) {
        std::string error;
        auto level = FromJson(ReadText(LevelPath(mode, number)), &error);
        if (!level) {
          ADD_FAILURE() << ModeName(mode) << " " << number << ": " << error;
          continue;
        }
        // Only the board is kept here; the error and the state of the outer edge are checked in
        // the route test, which builds the board again.
        Board board = BuildBoard(*level).board;
        const auto best = ShortestRoute(board, level->start, level->target);
        levels.push_back({mode, number, *level, board, best ? static_cast<int>(best->swipes.size()) : -1});
      }
    }
    return levels;
  }();
  return all;
}

std::string Name(const Shipped& s) {
  return std::string(ModeName(s.mode)) + " " + std::to_string(s.number);
}

bool InGrid(const LevelData& level, Cell cell) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < level.columns && cell.y < level.rows;
}

TEST(ShippedLevels, EveryModeHasItsLevelsGrowingThroughTheFiveBoards) {
  const std::vector<std::array<int, 2>> sizes(kBoardSizes.begin(), kBoardSizes.end());
  std::map<Mode, std::vector<const Shipped*>> byMode;
  for (const Shipped& s : ShippedLevels()) byMode[s.mode].push_back(&s);
  for (Mode mode : kPlayModes) {
    const auto& list = byMode[mode];
    ASSERT_EQ(static_cast<int>(list.size()), ModeLevelCount(mode)) << ModeName(mode);
    // Holds the position in kBoardSizes of the level before. A level may repeat that size or go on
    // to a later one, but not go back.
    std::size_t size = 0;
    std::set<std::size_t> used;
    for (const Shipped* s : list) {
      const auto at = std::find(sizes.begin(), sizes.end(), std::array{s->level.rows, s->level.columns});
      // Stops the test here, because the position computed next has a meaning only for a size that
      // was found.
      ASSERT_NE(at, sizes.end()) << Name(*s);
      const auto index = static_cast<std::size_t>(at - sizes.begin());
      EXPECT_GE(index, size) << Name(*s) << " is smaller than the level before it";
      size = index;
      used.insert(index);
    }
    EXPECT_EQ(list.front()->level.rows, 9) << ModeName(mode);
    EXPECT_EQ(used.size(), sizes.size()) << ModeName(mode);

    int first = 0;
    int last = 0;
    // Adds up the best swipes of the first ten and the last ten levels, so a list needs at least
    // ten entries. If the first ten take 40 swipes together, the last ten must take 80 or more.
    // Sums let a single easy level pass late in a mode.
    for (std::size_t k = 0; k < 10; ++k) {
      first += list[k]->bestSwipes;
      last += list[list.size() - 10 + k]->bestSwipes;
    }
    EXPECT_GE(last, 2 * first) << ModeName(mode) << ": the last ten levels are not twice as long";
  }
}

TEST(ShippedLevels, EveryRouteIsMadeBySwipesAndTakesAtLeastThree) {
  for (const Shipped& s : ShippedLevels()) {
    const LevelData& level = s.level;
    const BoardFromFile built = BuildBoard(level);
    EXPECT_TRUE(built.error.empty()) << Name(s) << ": " << built.error;
    EXPECT_TRUE(built.edgeClosed) << Name(s) << ": the outer edge is open";
    EXPECT_TRUE(InGrid(level, level.start) && InGrid(level, level.target)) << Name(s);
    for (Cell cell : level.hint) EXPECT_TRUE(InGrid(level, cell)) << Name(s);
    // Replays the stored hint by the sliding rules and counts its swipes, which are compared below
    // with the count that ShortestRoute found on its own.
    const Replay replay = ReplayRoute(s.board, level.start, level.target, level.hint);
    EXPECT_TRUE(replay.ok()) << Name(s) << ": " << replay.error;
    // A level without a route carries -1 and fails here as well.
    EXPECT_GE(s.bestSwipes, 3) << Name(s);
    // The stored route is a best one, so that a hint shows the way the level is meant to be solved.
    EXPECT_EQ(replay.swipes, s.bestSwipes) << Name(s);
    // Whatever the player tries, no swipe from a cell the piece can rest on runs for ever.
    EXPECT_FALSE(ExploreSwipes(s.board, level.start).anyEndless) << Name(s);
  }
}

TEST(ShippedLevels, NoTwoLevelsAreAlike) {
  std::map<std::string, std::string> seen;
  for (const Shipped& s : ShippedLevels()) {
    // Builds a key from the walls that does not depend on how the file lists them. The smaller
    // coordinates go first, so a wall from (3, 2) to (3, 1) and one from (3, 1) to (3, 2) both
    // become 3:1:3:2, and sorting removes the order of the list. Start, target and hazards stay
    // out of the key: two levels with the same walls count as alike even if those differ.
    std::vector<std::array<int, 4>> walls;
    for (const Wall& wall : s.level.walls) {
      walls.push_back({std::min(wall.from.x, wall.to.x), std::min(wall.from.y, wall.to.y),
                       std::max(wall.from.x, wall.to.x), std::max(wall.from.y, wall.to.y)});
    }
    std::sort(walls.begin(), walls.end());
    std::string key = std::to_string(s.level.rows) + "x" + std::to_string(s.level.columns);
    for (const auto& w : walls)
      key += "," + std::to_string(w[0]) + ":" + std::to_string(w[1]) + ":" + std::to_string(w[2]) + ":" +
             std::to_string(w[3]);
    // When the key is already there, emplace changes nothing and returns the earlier entry, so the
    // message can name the level that had the maze first.
    const auto [at, fresh] = seen.emplace(key, Name(s));
    EXPECT_TRUE(fresh) << Name(s) << " has the maze of " << at->second;
  }
}

TEST(ShippedLevels, IceLiesOnEveryIceRoute) {
  for (const Shipped& s : ShippedLevels()) {
    if (s.mode != Mode::Ice) continue;
    // Counts ice on the cells of the stored route, since ice elsewhere on the board would not
    // change how that route is played.
    const auto onIce = std::count_if(s.level.hint.begin(), s.level.hint.end(),
                                     [&](Cell cell) { return s.board.IsIce(cell); });
    EXPECT_GE(onIce, 1) << Name(s);
  }
}

TEST(ShippedLevels, MonstersStartAwayFromThePieceInAMazeWithLoops) {
  for (const Shipped& s : ShippedLevels()) {
    if (s.mode != Mode::Monster) continue;
    EXPECT_FALSE(s.level.enemies.empty()) << Name(s);
    // The integer division gives one loop for each full 25 cells, but never fewer than three: 80
    // cells need 3 loops and 150 need 6.
    EXPECT_GE(s.board.LoopCount(), std::max(3, s.board.CellCount() / 25)) << Name(s);
    const std::vector<int> steps = s.board.WalkDistances(s.level.start);
    for (Cell monster : s.level.enemies) {
      // Must come before the lookup below, as the cell's index is used to read the list of
      // distances. The distance counts steps along open passages, and a monster must be at least
      // five away.
      ASSERT_TRUE(InGrid(s.level, monster)) << Name(s);
      EXPECT_GT(steps[static_cast<std::size_t>(s.board.Index(monster))], 4) << Name(s);
    }
  }
}

// The cells a trap's shuriken flies through, from its wall to the first wall across its way.
std::vector<Cell> LaneOf(const Shipped& s, const Trap& trap, Direction* heading) {
  // A trap's ends are corner points of the grid, and cell (x, y) has its lower left corner at
  // point (x, y). For a wall from (2, 3) to (3, 3), a trap shooting up starts its lane in cell (2,
  // 3) and one shooting down in cell (2, 2). Upright walls work the same way with x.
  const bool horizontalWall = trap.v1.y == trap.v2.y;
  Cell cell;
  if (horizontalWall) {
    *heading = trap.direction == "u" ? Direction::Up : Direction::Low;
    cell = {std::min(trap.v1.x, trap.v2.x), trap.direction == "u" ? trap.v1.y : trap.v1.y - 1};
  } else {
    *heading = trap.direction == "r" ? Direction::Right : Direction::Left;
    cell = {trap.direction == "r" ? trap.v1.x : trap.v1.x - 1, std::min(trap.v1.y, trap.v2.y)};
  }
  std::vector<Cell> lane;
  // A trap that shoots out of the grid gets an empty lane, which then fails the minimum length of
  // two cells.
  if (!InGrid(s.level, cell)) return lane;
  lane.push_back(cell);
  while (s.board.IsOpen(cell, *heading)) lane.push_back(cell = Step(cell, *heading));
  return lane;
}

TEST(ShippedLevels, TrapLanesCrossTheRouteAndCanBePassedWithTiming) {
  for (const Shipped& s : ShippedLevels()) {
    if (s.mode != Mode::Trap) continue;
    const LevelData& level = s.level;
    const Replay replay = ReplayRoute(s.board, level.start, level.target, level.hint);
    // Where the route comes to rest: the start, each swipe's end, the target.
    std::vector<Cell> rests{level.start};
    std::vector<std::vector<Cell>> slides;
    {
      // Splits the hint into its slides. The next hint cell gives the direction, SlideFrom gives
      // the cells of that swipe, and `next` moves on by their number: after a first slide of 3
      // cells the next direction is taken from hint[3].
      Cell rest = level.start;
      std::size_t next = 0;
      while (next < level.hint.size()) {
        Direction toward = Direction::Left;
        for (Direction d : kDirections) {
          if (Step(rest, d) == level.hint[next]) toward = d;
        }
        const Slide slide = SlideFrom(s.board, rest, toward, level.target);
        // Without this a swipe into a wall would leave `next` unchanged and the loop would not
        // end. A hint that does not replay is reported by the assertion after the loop.
        if (!slide.Moved()) break;
        slides.push_back(slide.cells);
        next += slide.cells.size();
        rest = slide.cells.back();
        rests.push_back(rest);
      }
    }
    ASSERT_TRUE(replay.ok()) << Name(s);
    ASSERT_FALSE(level.traps.empty()) << Name(s);
    bool anyCrossing = false;
    for (const Trap& trap : level.traps) {
      // A wall may be stored from either end, so both orders are compared.
      const bool onWall = std::any_of(level.walls.begin(), level.walls.end(), [&](const Wall& wall) {
        return (wall.from == trap.v1 && wall.to == trap.v2) || (wall.from == trap.v2 && wall.to == trap.v1);
      });
      EXPECT_TRUE(onWall) << Name(s) << ": a trap is not on a wall";
      Direction heading = Direction::Left;
      const std::vector<Cell> lane = LaneOf(s, trap, &heading);
      const auto inLane = [&](Cell cell) { return std::find(lane.begin(), lane.end(), cell) != lane.end(); };
      EXPECT_GE(lane.size(), 2u) << Name(s);
      for (Cell rest : rests) EXPECT_FALSE(inLane(rest)) << Name(s) << ": the piece would rest in a lane";

      // A shuriken ignores walls for its first 0.3 s: in that time it must not reach the end of its lane.
      // It starts half a hazard scale from its trap and flies speed x scale / 30 a frame.
      const double cellWidth = 5.4 / level.columns;
      const double scale = cellWidth / 2.756318;
      const double cell = IsHorizontal(heading) ? cellWidth : 7.0 / level.rows;
      // The flight in cells: half a scale at the start, then 18 frames, which are 0.3 s at 60
      // frames a second. Along a row the column count cancels out, so speed 5 gives (0.5 + 3) /
      // 2.756318, about 1.27 cells, and speed 10 gives about 2.36, which needs a lane of three
      // cells.
      const double blindFlight = scale * (0.5 + 18 * trap.speed / 30.0) / cell;
      EXPECT_LT(blindFlight, static_cast<double>(lane.size())) << Name(s);

      // The lane is clear for the trap's delay between two shots; each pass over it must fit in that
      // window, at 1/12 s a cell.
      for (const auto& slide : slides) {
        // First and last position of this slide inside the lane, -1 while there is none. With in =
        // 2 and out = 4 the pass takes 3 cells, or 0.25 s. A slide that leaves the lane and comes
        // back is counted from its first entry to its last exit.
        int in = -1;
        int out = -1;
        for (int i = 0; i < static_cast<int>(slide.size()); ++i) {
          if (!inLane(slide[static_cast<std::size_t>(i)])) continue;
          if (in < 0) in = i;
          out = i;
        }
        if (in < 0) continue;
        anyCrossing = true;
        EXPECT_LT((out - in + 1) / 12.0, trap.delay) << Name(s) << ": a lane is too long to cross";
      }
    }
    EXPECT_TRUE(anyCrossing) << Name(s) << ": no lane crosses the route";
  }
}

TEST(ShippedLevels, TimeRoutesFitTheClock) {
  for (const Shipped& s : ShippedLevels()) {
    if (s.mode != Mode::Time) continue;
    // Travel at 12 cells a second plus half a second for each swipe. A route of 48 cells and 10
    // swipes takes 4 + 5 = 9 s, so the clock must give at least 11.25 s.
    const double seconds = s.level.hint.size() / 12.0 + 0.5 * s.bestSwipes;
    EXPECT_LE(seconds, 0.8 * TimeLevelSeconds(s.level.rows)) << Name(s);
  }
}

TEST(ShippedLevels, TutorialWallsMatchItsScriptedPaths) {
  const auto level = FromJson(ReadText(LevelPath(Mode::Tutorial, 1)));
  ASSERT_TRUE(level);
  const BoardFromFile built = BuildBoard(*level);
  EXPECT_TRUE(built.edgeClosed);
  // The two scripted swipes are checked cell by cell; the second starts on (3, 5), where the first
  // one ends. Both bend on the way, so a change to one wall beside them can alter the path.
  const Slide right = SlideFrom(built.board, {1, 6}, Direction::Right, Cell{2, 2});
  EXPECT_EQ(right.cells, (std::vector<Cell>{{2, 6}, {2, 5}, {3, 5}}));
  const Slide down = SlideFrom(built.board, {3, 5}, Direction::Low, Cell{2, 2});
  EXPECT_EQ(down.cells, (std::vector<Cell>{{3, 4}, {3, 3}, {2, 3}, {2, 2}}));
  EXPECT_TRUE(down.won);
  const Replay hint = ReplayRoute(built.board, level->start, level->target, level->hint);
  EXPECT_TRUE(hint.ok()) << hint.error;
  EXPECT_EQ(hint.swipes, 2);
}

TEST(ShippedLevels, AreWhatTheGeneratorMakes) {
  // A sample is enough to show that the files are current and that the seed repeats them byte for byte.
  EXPECT_EQ(ReadText(LevelPath(Mode::Tutorial, 1)), ToJson(TutorialLevel()));
  for (Mode mode : kPlayModes) {
    // Takes the first, the middle and the last level: for a mode of 50 these are 1, 25 and 50. The
    // seed goes into both the plan and the design, and both must get the one the files were made
    // with.
    for (int number : {1, ModeLevelCount(mode) / 2, ModeLevelCount(mode)}) {
      const auto level = DesignLevel(PlanLevel(mode, number, kShippedSeed), kShippedSeed);
      ASSERT_TRUE(level) << ModeName(mode) << " " << number;
      EXPECT_EQ(ReadText(LevelPath(mode, number)), ToJson(*level)) << ModeName(mode) << " " << number;
    }
  }
}

}  // namespace
}  // namespace levels
