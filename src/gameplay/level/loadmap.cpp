/*
 * Turns the JSON text of a level file into a checked Level. ReadLevel parses the text into
 * itemData_, the getters each pull one key out of that tree, and Check tests the finished record
 * against the board's limits. Faults in the text go through Fail, which names levelPath_, so the
 * path has to be set before anything is read. GetLevel leaves the file's path, text and tree in
 * the loader it is called on, while Parse and Read use a temporary one.
 */
#include "gameplay/level/loadmap.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates.h"

QB_COMPONENT(Loadmap);

namespace {

using nlohmann::json;

// The value's text read as a signed decimal 32-bit integer: the digits of a JSON integer, or a string
// such as "13", "+13" or "-2".
std::optional<int> DecimalInt(const json& value) {
  std::string text;
  // Integers take the same route through text as strings, so one too large for 32 bits meets the
  // range check below. 13.0 is stored as a real number and gives nothing.
  if (value.is_number_integer())
    text = value.dump();
  else if (value.is_string())
    text = value.get<std::string>();
  else
    return std::nullopt;
  std::string_view digits = text;
  // from_chars takes a minus sign but no plus. The plus is dropped only before a digit, so "+-2"
  // is still refused.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] >= '0' && digits[1] <= '9')
    digits.remove_prefix(1);
  int out = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, out);
  // The whole text has to be used up: "13a" stops early, and "2147483648" is out of range; both
  // give nothing.
  if (ec != std::errc() || ptr != end || digits.empty()) return std::nullopt;
  return out;
}

std::optional<float> RealNumber(const json& value) {
  if (value.is_number()) return value.get<float>();
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  try {
    size_t used = 0;
    float out = std::stof(text, &used);
    // "1.5x" leaves a character unread and is refused. stof throws on text without a number or out
    // of range, which ends in the same empty result.
    if (used == text.size()) return out;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// An unreadable or missing coordinate reads as 0.
float Coordinate(const json& point, const char* key, bool real) {
  if (!point.is_object() || !point.contains(key)) return 0.0f;
  if (real) return RealNumber(point[key]).value_or(0.0f);
  // A fraction such as 2.5 is not a whole number, so here it reads as 0.
  return static_cast<float>(DecimalInt(point[key]).value_or(0));
}

glm::vec2 Point(const json& owner, const char* key) {
  if (!owner.is_object() || !owner.contains(key)) return glm::vec2(0.0f);
  const json& p = owner[key];
  return {Coordinate(p, "x", false), Coordinate(p, "y", false)};
}

bool InGrid(glm::vec2 cell, const Level& level) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < level.column && cell.y < level.row;
}

// Corners run one further than cells: with 5 columns, InGrid takes x from 0 to 4 and this takes 0
// to 5.
bool OnLattice(glm::vec2 point, const Level& level) {
  return point.x >= 0 && point.y >= 0 && point.x <= level.column && point.y <= level.row;
}

std::string Cell(glm::vec2 p) {
  return fmt::format("({}, {})", p.x, p.y);
}

std::string LevelText(const std::string& path) {
  auto text = engine::Eng().resources().LoadText(path);
  if (!text) throw LevelError(fmt::format("level {}: no such file", path));
  return *text;
}

}  // namespace

Loadmap::Loadmap() : itemData_(std::make_unique<json>()) {}
// Defined here because the header only forward-declares json, and unique_ptr needs the full type
// to delete it.
Loadmap::~Loadmap() = default;

void Loadmap::Fail(const std::string& reason) const {
  throw LevelError(fmt::format("level {}: {}", levelPath_, reason));
}

int Loadmap::Size(const char* key) const {
  const json& root = *itemData_;
  if (!root.contains(key)) Fail(fmt::format("\"{}\" is missing", key));
  auto value = DecimalInt(root[key]);
  if (!value) Fail(fmt::format("\"{}\" is not a whole number", key));
  return *value;
}

// The reference points into itemData_, so it holds only until the next ReadLevel replaces the
// tree.
const json& Loadmap::Array(const char* key) const {
  const json& root = *itemData_;
  if (!root.contains(key) || !root[key].is_array()) Fail(fmt::format("the list \"{}\" is missing", key));
  return root[key];
}

std::vector<glm::vec2> Loadmap::Points(const char* key, bool real) const {
  std::vector<glm::vec2> points;
  for (const json& p : Array(key)) points.emplace_back(Coordinate(p, "x", real), Coordinate(p, "y", real));
  return points;
}

// Stricter than a coordinate: a missing number, or one written as a string, refuses the level
// instead of reading as 0.
float Loadmap::TrapNumber(const json& trap, const char* key, size_t index) const {
  if (!trap.is_object() || !trap.contains(key)) Fail(fmt::format("trap {} has no \"{}\"", index, key));
  if (!trap[key].is_number()) Fail(fmt::format("trap {}: \"{}\" is not a number", index, key));
  return trap[key].get<float>();
}

int Loadmap::GetRow() const {
  return Size("r");
}

int Loadmap::GetColumn() const {
  return Size("c");
}

glm::vec2 Loadmap::GetStartPos() const {
  return Point(*itemData_, "s");
}

glm::vec2 Loadmap::GetTargetPos() const {
  return Point(*itemData_, "f");
}

std::vector<glm::vec2> Loadmap::GetHintPoints() const {
  return Points("h", false);
}

std::vector<Wall> Loadmap::GetWall() const {
  std::vector<Wall> walls;
  for (const json& w : Array("w")) walls.emplace_back(Point(w, "o"), Point(w, "d"));
  return walls;
}

std::vector<glm::vec2> Loadmap::GetIces() const {
  // Ice centres end in .5, so they are read as real numbers; the whole-number reading would turn
  // them into 0.
  return Points("i", true);
}

std::vector<glm::vec2> Loadmap::GetEnemies() const {
  return Points("e", false);
}

std::vector<Trap> Loadmap::GetTrap() const {
  const json& list = Array("t");
  std::vector<Trap> traps;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& t = list[i];
    if (!t.is_object() || !t.contains("d")) Fail(fmt::format("trap {} has no \"d\"", i));
    // A direction that is not a string is kept as its JSON text, so 1 becomes "1", which is none
    // of the named directions and shoots down.
    std::string direct = t["d"].is_string() ? t["d"].get<std::string>() : t["d"].dump();
    float f = TrapNumber(t, "f", i);
    float s = TrapNumber(t, "s", i);
    float ds = TrapNumber(t, "ds", i);
    traps.emplace_back(direct, f, s, ds, Point(t, "v1"), Point(t, "v2"));
  }
  return traps;
}

// Refuses what would index outside the board's tables or place things off the board.
void Loadmap::Check(const Level& level) const {
  auto side = [&](int value, const char* what) {
    if (value < 1 || value > kMaxSide) Fail(fmt::format("{} {} is outside 1 to {}", what, value, kMaxSide));
  };
  // The sizes are checked first, since each later test measures against them.
  side(level.row, "the row count");
  side(level.column, "the column count");
  auto cell = [&](glm::vec2 p, const std::string& what) {
    if (!InGrid(p, level))
      Fail(fmt::format("{} {} lies outside the {} by {} grid", what, Cell(p), level.row, level.column));
  };
  cell(level.startPos, "the start");
  cell(level.targetPos, "the target");
  for (size_t i = 0; i < level.hintPoints.size(); ++i)
    cell(level.hintPoints[i], fmt::format("route cell {}", i));
  for (size_t i = 0; i < level.enemies.size(); ++i) cell(level.enemies[i], fmt::format("monster {}", i));
  // Taking off half a cell turns a centre into its cell: (2.5, 3.5) becomes (2, 3).
  for (size_t i = 0; i < level.ices.size(); ++i)
    cell(level.ices[i] - glm::vec2(0.5f), fmt::format("ice {}", i));
  // The board builder places and turns a wall as one side of a cell, and a trap between two corners.
  for (size_t i = 0; i < level.wall.size(); ++i) {
    const Wall& w = level.wall[i];
    // From (2, 3) to (3, 3) the lengths add up to 1 and pass; a diagonal gives 2 and a wall of no
    // length 0. The exact comparison works because wall points are read as whole numbers.
    glm::vec2 d = w.destination - w.original;
    if (!OnLattice(w.original, level) || !OnLattice(w.destination, level) ||
        std::abs(d.x) + std::abs(d.y) != 1.0f)
      Fail(fmt::format("wall {} from {} to {} is not a side of a cell of the grid", i, Cell(w.original),
                       Cell(w.destination)));
  }
  for (size_t i = 0; i < level.traps.size(); ++i)
    if (!OnLattice(level.traps[i].v1, level) || !OnLattice(level.traps[i].v2, level))
      Fail(fmt::format("trap {} lies off the board", i));
}

Level Loadmap::ReadLevel(const std::string& path, std::string text) {
  // Set before parsing, so that a failure names this file and not the one read before.
  levelPath_ = path;
  mapData_ = std::move(text);
  *itemData_ = json::parse(mapData_, nullptr, false);
  // The parser was told not to throw, so broken text arrives as a discarded value and is turned
  // into a LevelError here.
  if (itemData_->is_discarded() || !itemData_->is_object()) Fail("the text is not a JSON object");
  // Named first: the readers run in the file's order, which argument evaluation would not promise.
  const int r = GetRow();
  const int c = GetColumn();
  const glm::vec2 start = GetStartPos();
  const glm::vec2 target = GetTargetPos();
  auto hint = GetHintPoints();
  auto w = GetWall();
  auto i = GetIces();
  auto e = GetEnemies();
  auto t = GetTrap();
  Level level(r, c, start, target, std::move(hint), std::move(w), std::move(i), std::move(e), std::move(t));
  // GetLevel, Parse and Read all come through this point, so none of them hands out an unchecked
  // board.
  Check(level);
  return level;
}

LevelPtr Loadmap::GetLevel(Mode mode, int lv) {
  const std::string path = PathOf(mode, lv);
  // LevelText runs before ReadLevel is entered. If the file is missing, levelPath_ already names
  // it while the text and tree are still those of the previous read.
  levelPath_ = path;
  return std::make_shared<const Level>(ReadLevel(path, LevelText(path)));
}

LevelPtr Loadmap::TryGetLevel(Mode mode, int lv, std::string* error) {
  try {
    auto* loader = Instance();
    if (!loader) throw LevelError("level " + PathOf(mode, lv) + ": no level reader in the scene");
    return loader->GetLevel(mode, lv);
  } catch (const LevelError& e) {
    // Only a LevelError ends here; any other exception passes on to the caller. On success `error`
    // is left untouched.
    engine::Log::Error(e.what());
    if (error) *error = e.what();
    return nullptr;
  }
}

Level Loadmap::Parse(const std::string& text, const std::string& path) {
  // Awake is not called on this local reader, so Instance() and the file held by the scene's
  // loader stay as they were. The Level owns its data and outlives the reader.
  Loadmap reader;
  return reader.ReadLevel(path, text);
}

Level Loadmap::Read(Mode mode, int lv) {
  const std::string path = PathOf(mode, lv);
  return Parse(LevelText(path), path);
}
