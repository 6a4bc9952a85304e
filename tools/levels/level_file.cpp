/*
 * Converts levels between three forms: a Board of open sides, a LevelData with walls as lattice
 * segments, and JSON text. WallsOf and BuildBoard translate between the first two, ToJson and
 * FromJson between the last two. Reading checks that keys and types fit, while the geometry of the
 * walls is checked only in BuildBoard, so a level that FromJson accepts can still come back from
 * BuildBoard with an error.
 */
#include "level_file.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace levels {
namespace {

using Json = nlohmann::ordered_json;

Json PointJson(int x, int y) {
  return Json{{"x", x}, {"y", y}};
}

Json CellList(const std::vector<Cell>& cells) {
  // Starting from an explicit array makes an empty list come out as [] rather than null.
  Json list = Json::array();
  for (Cell cell : cells) list.push_back(PointJson(cell.x, cell.y));
  return list;
}

// at() throws on a missing key and get() on a value that is not a number; FromJson turns both into
// an empty result.
Point ReadPoint(const Json& json) {
  return {json.at("x").get<int>(), json.at("y").get<int>()};
}

Cell ReadCell(const Json& json) {
  return {json.at("x").get<int>(), json.at("y").get<int>()};
}

std::vector<Cell> ReadCells(const Json& list) {
  std::vector<Cell> cells;
  for (const Json& item : list) cells.push_back(ReadCell(item));
  return cells;
}

}  // namespace

std::vector<Wall> WallsOf(const Board& board) {
  std::vector<Wall> walls;
  const int rows = board.rows();
  const int columns = board.columns();
  // Horizontal lines from the bottom up, then vertical lines from left to right.
  for (int y = 0; y <= rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      // The edge tests come first so that IsOpen is not asked about row y = rows, which has no
      // cells. Each segment runs from the lower to the higher coordinate, and PlaceTraps relies on
      // that when it compares walls.
      if (y == 0 || y == rows || !board.IsOpen({x, y}, Direction::Low)) walls.push_back({{x, y}, {x + 1, y}});
    }
  }
  for (int x = 0; x <= columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      if (x == 0 || x == columns || !board.IsOpen({x, y}, Direction::Left))
        walls.push_back({{x, y}, {x, y + 1}});
    }
  }
  return walls;
}

BoardFromFile BuildBoard(const LevelData& level) {
  BoardFromFile result{Board(level.rows, level.columns)};
  Board& board = result.board;
  // Starts with every inner side open, so that the walls only have to close sides. Right and up
  // are enough, because SetOpen changes both cells.
  for (int i = 0; i < board.CellCount(); ++i) {
    board.SetOpen(board.CellAt(i), Direction::Right, true);
    board.SetOpen(board.CellAt(i), Direction::Up, true);
  }
  // One flag for each unit of the outline. On 9 rows by 7 columns, 0 to 6 are the bottom, 7 to 13
  // the top, 14 to 22 the left and 23 to 31 the right.
  std::vector<bool> edge(static_cast<std::size_t>(2 * (level.rows + level.columns)), false);
  // The outline's unit segments: bottom, then top (by column), then left, then right (by row).
  auto closeEdge = [&edge](int unit) { edge[static_cast<std::size_t>(unit)] = true; };
  for (const Wall& wall : level.walls) {
    const int dx = wall.to.x - wall.from.x;
    const int dy = wall.to.y - wall.from.y;
    // Taking the lower corner makes the result independent of which end the file names first.
    const Point low{std::min(wall.from.x, wall.to.x), std::min(wall.from.y, wall.to.y)};
    const bool horizontal = dy == 0 && (dx == 1 || dx == -1);
    const bool vertical = dx == 0 && (dy == 1 || dy == -1);
    // Only the axis along the wall needs room for one more unit: with 7 columns a horizontal wall
    // may start at x = 6 but not at x = 7, while y may equal the row count.
    const bool inside = low.x >= 0 && low.y >= 0 && low.x + (horizontal ? 1 : 0) <= level.columns &&
                        low.y + (vertical ? 1 : 0) <= level.rows;
    if ((!horizontal && !vertical) || !inside) {
      // The bad wall is left out and the rest are still read, so a board always comes back;
      // callers have to look at error as well.
      result.error = "a wall is not a unit segment of the lattice";
      continue;
    }
    if (horizontal) {
      if (low.y == 0) closeEdge(low.x);
      if (low.y == level.rows) closeEdge(level.columns + low.x);
      // On the top line this names the cell above the board and relies on SetOpen ignoring the
      // edge.
      board.SetOpen({low.x, low.y}, Direction::Low, false);
    } else {
      if (low.x == 0) closeEdge(2 * level.columns + low.y);
      if (low.x == level.columns) closeEdge(2 * level.columns + level.rows + low.y);
      board.SetOpen({low.x, low.y}, Direction::Left, false);
    }
  }
  result.edgeClosed = std::all_of(edge.begin(), edge.end(), [](bool closed) { return closed; });
  for (Cell ice : level.ices) {
    // Ice outside the board is dropped without setting error.
    if (board.Contains(ice)) board.SetIce(ice, true);
  }
  return result;
}

std::string ToJson(const LevelData& level) {
  Json walls = Json::array();
  for (const Wall& wall : level.walls) {
    walls.push_back(Json{{"o", PointJson(wall.from.x, wall.from.y)}, {"d", PointJson(wall.to.x, wall.to.y)}});
  }
  Json ices = Json::array();
  // Ice is stored by its centre: cell (3, 5) is written as 3.5, 5.5, and FromJson takes the half
  // off again.
  for (Cell ice : level.ices) ices.push_back(Json{{"x", ice.x + 0.5}, {"y", ice.y + 0.5}});
  Json traps = Json::array();
  for (const Trap& trap : level.traps) {
    traps.push_back(Json{{"d", trap.direction},
                         {"f", trap.carried},
                         {"s", trap.speed},
                         {"ds", trap.delay},
                         {"v1", PointJson(trap.v1.x, trap.v1.y)},
                         {"v2", PointJson(trap.v2.x, trap.v2.y)}});
  }
  // One key to a line keeps the files readable and their changes small.
  std::string text = "{\"r\":" + std::to_string(level.rows) + ",\"c\":" + std::to_string(level.columns);
  text += ",\"s\":" + PointJson(level.start.x, level.start.y).dump();
  text += ",\"f\":" + PointJson(level.target.x, level.target.y).dump();
  text += ",\n\"h\":" + CellList(level.hint).dump();
  text += ",\n\"w\":" + walls.dump();
  text += ",\n\"i\":" + ices.dump();
  text += ",\n\"e\":" + CellList(level.enemies).dump();
  text += ",\n\"t\":" + traps.dump();
  text += "}\n";
  return text;
}

std::optional<LevelData> FromJson(const std::string& text, std::string* error) {
  try {
    const Json json = Json::parse(text);
    LevelData level;
    level.rows = json.at("r").get<int>();
    level.columns = json.at("c").get<int>();
    level.start = ReadCell(json.at("s"));
    level.target = ReadCell(json.at("f"));
    level.hint = ReadCells(json.at("h"));
    for (const Json& wall : json.at("w"))
      level.walls.push_back({ReadPoint(wall.at("o")), ReadPoint(wall.at("d"))});
    for (const Json& ice : json.at("i")) {
      // Centres are whole cells plus one half; anything else is not a cell of this board.
      const double x = ice.at("x").get<double>() - 0.5;
      const double y = ice.at("y").get<double>() - 0.5;
      // Halves are exact in a double, so comparing for equality works: 3.5 becomes 3.0 and passes,
      // 3.25 becomes 2.75 and fails.
      if (x != static_cast<int>(x) || y != static_cast<int>(y))
        throw std::runtime_error("ice off a cell centre");
      level.ices.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    level.enemies = ReadCells(json.at("e"));
    for (const Json& trap : json.at("t")) {
      level.traps.push_back({trap.at("d").get<std::string>(), trap.at("f").get<double>(),
                             trap.at("s").get<double>(), trap.at("ds").get<double>(),
                             ReadPoint(trap.at("v1")), ReadPoint(trap.at("v2"))});
    }
    return level;
  } catch (const std::exception& failure) {
    // Parse errors, missing keys and the ice check all end here, and no partly filled level gets
    // out.
    if (error) *error = failure.what();
    return std::nullopt;
  }
}

}  // namespace levels
