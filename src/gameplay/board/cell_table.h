#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

// The centres of a board's cells in world units, indexed [row][column], row 0 at the bottom. A new table
// is made for every board; what moves on the board keeps a shared reference to its own.
using CellTable = std::vector<std::vector<glm::vec3>>;
using CellTablePtr = std::shared_ptr<const CellTable>;

// The board is always this many world units wide and high, its bottom-left corner at the origin.
inline constexpr float kBoardWidth = 5.4f;
inline constexpr float kBoardHeight = 7.0f;
// Cell width over this is the scale of walls, monsters, ice and traps (their pictures are drawn for it).
inline constexpr float kRatioDivisor = 2.756318f;

// Points on a board come from one table, so equality within a hair means the same cell.
inline bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
