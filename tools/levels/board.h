#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gameplay/piece/direction.h"

namespace levels {

// The game's four ways of moving, and their opposites.
using ::Direction;
using ::Opposite;

inline constexpr std::array<Direction, 4> kDirections = {Direction::Left, Direction::Right, Direction::Up,
                                                         Direction::Low};

// A cell by column x and row y, row 0 at the bottom.
struct Cell {
  int x = 0;
  int y = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

Cell Step(Cell cell, Direction direction);
bool IsHorizontal(Direction direction);

// The maze as the piece feels it: which sides of each cell are open, and which cells are ice. The grid's
// edge is always closed.
class Board {
 public:
  Board(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int CellCount() const { return rows_ * columns_; }
  bool Contains(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < columns_ && cell.y < rows_; }
  int Index(Cell cell) const { return cell.y * columns_ + cell.x; }
  Cell CellAt(int index) const { return {index % columns_, index / columns_}; }

  bool IsOpen(Cell cell, Direction direction) const;
  // Opens or closes the side between the cell and its neighbour, on both cells; ignored at the edge.
  void SetOpen(Cell cell, Direction direction, bool open);
  int OpenSides(Cell cell) const;

  bool IsIce(Cell cell) const { return ice_[static_cast<std::size_t>(Index(cell))] != 0; }
  void SetIce(Cell cell, bool ice) { ice_[static_cast<std::size_t>(Index(cell))] = ice ? 1 : 0; }

  // Number of independent loops of the passage graph (passages - cells + 1 on a connected board).
  int LoopCount() const;
  // Whether every cell can be walked to from every other.
  bool IsConnected() const;
  // Steps between cells along open sides; -1 where unreachable.
  std::vector<int> WalkDistances(Cell from) const;

 private:
  static int Bit(Direction direction) { return 1 << static_cast<int>(direction); }

  int rows_;
  int columns_;
  std::vector<std::uint8_t> open_;
  std::vector<std::uint8_t> ice_;
};

}  // namespace levels
