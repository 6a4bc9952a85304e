#include "gameplay/level/loadmap.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/templates.h"

QB_COMPONENT(Loadmap);

namespace {

using nlohmann::json;

// The value's text read as a decimal 32-bit integer: digits of a JSON integer, or a string of digits.
std::optional<int> DecimalInt(const json& value) {
  std::string text;
  if (value.is_number_integer())
    text = value.dump();
  else if (value.is_string())
    text = value.get<std::string>();
  else
    return std::nullopt;
  int out = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return out;
}

std::optional<float> RealNumber(const json& value) {
  if (value.is_number()) return value.get<float>();
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  try {
    size_t used = 0;
    float out = std::stof(text, &used);
    if (used == text.size()) return out;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// An unreadable or missing coordinate reads as 0.
float Coordinate(const json& point, const char* key, bool real) {
  if (!point.is_object() || !point.contains(key)) return 0.0f;
  if (real) return RealNumber(point[key]).value_or(0.0f);
  return static_cast<float>(DecimalInt(point[key]).value_or(0));
}

glm::vec2 Point(const json& owner, const char* key) {
  if (!owner.is_object() || !owner.contains(key)) return glm::vec2(0.0f);
  const json& p = owner[key];
  return {Coordinate(p, "x", false), Coordinate(p, "y", false)};
}

class Reader {
 public:
  Reader(const json& root, const std::string& path) : root_(root), path_(path) {}

  [[noreturn]] void Fail(const std::string& reason) const {
    throw LevelError(fmt::format("level {}: {}", path_, reason));
  }

  int Size(const char* key) const {
    if (!root_.contains(key)) Fail(fmt::format("\"{}\" is missing", key));
    auto value = DecimalInt(root_[key]);
    if (!value) Fail(fmt::format("\"{}\" is not a whole number", key));
    return *value;
  }

  const json& Array(const char* key) const {
    if (!root_.contains(key) || !root_[key].is_array()) Fail(fmt::format("the list \"{}\" is missing", key));
    return root_[key];
  }

  std::vector<glm::vec2> Points(const char* key, bool real) const {
    std::vector<glm::vec2> points;
    for (const json& p : Array(key)) points.emplace_back(Coordinate(p, "x", real), Coordinate(p, "y", real));
    return points;
  }

  float TrapNumber(const json& trap, const char* key, size_t index) const {
    if (!trap.is_object() || !trap.contains(key)) Fail(fmt::format("trap {} has no \"{}\"", index, key));
    if (!trap[key].is_number()) Fail(fmt::format("trap {}: \"{}\" is not a number", index, key));
    return trap[key].get<float>();
  }

 private:
  const json& root_;
  const std::string& path_;
};

bool InGrid(glm::vec2 cell, const Level& level) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < level.column && cell.y < level.row;
}

bool OnLattice(glm::vec2 point, const Level& level) {
  return point.x >= 0 && point.y >= 0 && point.x <= level.column && point.y <= level.row;
}

std::string Cell(glm::vec2 p) {
  return fmt::format("({}, {})", p.x, p.y);
}

// Refuses what would index outside the board's tables or place things off the board.
void Check(const Level& level, const Reader& reader) {
  auto side = [&](int value, const char* what) {
    if (value < 1 || value > Loadmap::kMaxSide)
      reader.Fail(fmt::format("{} {} is outside 1 to {}", what, value, Loadmap::kMaxSide));
  };
  side(level.row, "the row count");
  side(level.column, "the column count");
  auto cell = [&](glm::vec2 p, const std::string& what) {
    if (!InGrid(p, level))
      reader.Fail(
          fmt::format("{} {} lies outside the {} by {} grid", what, Cell(p), level.row, level.column));
  };
  cell(level.startPos, "the start");
  cell(level.targetPos, "the target");
  for (size_t i = 0; i < level.hintPoints.size(); ++i)
    cell(level.hintPoints[i], fmt::format("route cell {}", i));
  for (size_t i = 0; i < level.enemies.size(); ++i) cell(level.enemies[i], fmt::format("monster {}", i));
  for (size_t i = 0; i < level.ices.size(); ++i)
    cell(level.ices[i] - glm::vec2(0.5f), fmt::format("ice {}", i));
  for (size_t i = 0; i < level.wall.size(); ++i) {
    const Wall& w = level.wall[i];
    glm::vec2 d = w.destination - w.original;
    if (!OnLattice(w.original, level) || !OnLattice(w.destination, level) ||
        std::abs(d.x) + std::abs(d.y) != 1.0f)
      reader.Fail(fmt::format("wall {} from {} to {} is not a side of a cell of the grid", i,
                              Cell(w.original), Cell(w.destination)));
  }
  for (size_t i = 0; i < level.traps.size(); ++i)
    if (!OnLattice(level.traps[i].v1, level) || !OnLattice(level.traps[i].v2, level))
      reader.Fail(fmt::format("trap {} lies off the board", i));
}

}  // namespace

Level Loadmap::Parse(const std::string& text, const std::string& path) {
  json root = json::parse(text, nullptr, false);
  Reader reader(root, path);
  if (root.is_discarded() || !root.is_object()) reader.Fail("the text is not a JSON object");
  Level level;
  level.row = reader.Size("r");
  level.column = reader.Size("c");
  level.startPos = Point(root, "s");
  level.targetPos = Point(root, "f");
  level.hintPoints = reader.Points("h", false);
  for (const json& w : reader.Array("w")) level.wall.emplace_back(Point(w, "o"), Point(w, "d"));
  level.ices = reader.Points("i", true);
  level.enemies = reader.Points("e", false);
  const json& traps = reader.Array("t");
  for (size_t i = 0; i < traps.size(); ++i) {
    const json& t = traps[i];
    if (!t.is_object() || !t.contains("d")) reader.Fail(fmt::format("trap {} has no \"d\"", i));
    std::string direct = t["d"].is_string() ? t["d"].get<std::string>() : t["d"].dump();
    float f = reader.TrapNumber(t, "f", i);
    float s = reader.TrapNumber(t, "s", i);
    float ds = reader.TrapNumber(t, "ds", i);
    level.traps.emplace_back(direct, f, s, ds, Point(t, "v1"), Point(t, "v2"));
  }
  Check(level, reader);
  return level;
}

namespace {

std::string LevelText(const std::string& path) {
  auto text = engine::Eng().resources().LoadText(path);
  if (!text) throw LevelError(fmt::format("level {}: no such file", path));
  return *text;
}

}  // namespace

LevelPtr Loadmap::GetLevel(Mode mode, int lv) {
  levelPath_ = PathOf(mode, lv);
  mapData_ = LevelText(levelPath_);
  return std::make_shared<const Level>(Parse(mapData_, levelPath_));
}

Level Loadmap::Read(Mode mode, int lv) {
  const std::string path = PathOf(mode, lv);
  return Parse(LevelText(path), path);
}
