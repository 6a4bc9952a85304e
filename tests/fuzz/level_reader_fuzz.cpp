// The level reader on any text: it either refuses the text with a LevelError or gives a level whose
// every cell, wall and trap lies on its grid, as the board builder relies on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gameplay/level/loadmap.h"

namespace {

bool InGrid(glm::vec2 p, const Level& level) {
  return p.x >= 0 && p.y >= 0 && p.x < level.column && p.y < level.row;
}
bool OnLattice(glm::vec2 p, const Level& level) {
  return p.x >= 0 && p.y >= 0 && p.x <= level.column && p.y <= level.row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Level level;
  try {
    level = Loadmap::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const LevelError&) {
    return 0;
  }
  bool sound = level.row >= 1 && level.column >= 1 && level.row <= Loadmap::kMaxSide &&
               level.column <= Loadmap::kMaxSide && InGrid(level.startPos, level) &&
               InGrid(level.targetPos, level);
  for (glm::vec2 p : level.hintPoints) sound = sound && InGrid(p, level);
  for (glm::vec2 p : level.enemies) sound = sound && InGrid(p, level);
  for (glm::vec2 p : level.ices) sound = sound && InGrid(p - glm::vec2(0.5f), level);
  for (const Wall& w : level.wall)
    sound = sound && OnLattice(w.original, level) && OnLattice(w.destination, level) &&
            std::abs(w.destination.x - w.original.x) + std::abs(w.destination.y - w.original.y) == 1.0f;
  for (const Trap& t : level.traps)
    sound = sound && OnLattice(t.v1, level) && OnLattice(t.v2, level) && std::isfinite(t.speed) &&
            std::isfinite(t.delay);
  if (!sound) std::abort();
  return 0;
}
