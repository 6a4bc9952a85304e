/*
 * Keeps a grid of cells where a passage between two neighbours is stored twice, as a direction bit
 * in each cell's mask. SetOpen changes both bits together, so IsOpen needs to read only one. The
 * counts and the breadth-first walk all ask IsOpen, which treats the border as closed.
 */
#include "board.h"

#include <deque>

namespace levels {

Cell Step(Cell cell, Direction direction) {
  const glm::ivec2 step = StepOf(direction);
  return {cell.x + step.x, cell.y + step.y};
}

bool IsHorizontal(Direction direction) {
  return direction == Direction::Left || direction == Direction::Right;
}

Board::Board(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      open_(static_cast<std::size_t>(rows * columns), 0),
      ice_(static_cast<std::size_t>(rows * columns), 0) {}

bool Board::IsOpen(Cell cell, Direction direction) const {
  return Contains(cell) && Contains(Step(cell, direction)) &&
         (open_[static_cast<std::size_t>(Index(cell))] & Bit(direction)) != 0;
}

void Board::SetOpen(Cell cell, Direction direction, bool open) {
  const Cell next = Step(cell, direction);
  if (!Contains(cell) || !Contains(next)) return;
  auto& here = open_[static_cast<std::size_t>(Index(cell))];
  auto& there = open_[static_cast<std::size_t>(Index(next))];
  const int back = Bit(Opposite(direction));
  if (open) {
    here |= Bit(direction);
    there |= back;
  } else {
    here &= ~Bit(direction);
    there &= ~back;
  }
}

int Board::OpenSides(Cell cell) const {
  int count = 0;
  for (Direction direction : kDirections) count += IsOpen(cell, direction) ? 1 : 0;
  return count;
}

// Right and Up alone count each passage once. The formula holds for a connected board: 2 x 2 cells
// with all 4 passages open give 4 - 4 + 1 = 1 loop.
int Board::LoopCount() const {
  int passages = 0;
  for (int i = 0; i < CellCount(); ++i) {
    passages += (IsOpen(CellAt(i), Direction::Right) ? 1 : 0) + (IsOpen(CellAt(i), Direction::Up) ? 1 : 0);
  }
  return passages - CellCount() + 1;
}

bool Board::IsConnected() const {
  for (int distance : WalkDistances({0, 0})) {
    if (distance < 0) return false;
  }
  return true;
}

// `from` must lie on the board, as it is indexed unchecked. Cells out of reach keep -1, which
// IsConnected looks for.
std::vector<int> Board::WalkDistances(Cell from) const {
  std::vector<int> distance(static_cast<std::size_t>(CellCount()), -1);
  std::deque<Cell> queue{from};
  distance[static_cast<std::size_t>(Index(from))] = 0;
  while (!queue.empty()) {
    const Cell cell = queue.front();
    queue.pop_front();
    for (Direction direction : kDirections) {
      if (!IsOpen(cell, direction)) continue;
      const Cell next = Step(cell, direction);
      auto& slot = distance[static_cast<std::size_t>(Index(next))];
      // The queue hands out cells in order of distance, so the first visit is already the
      // shortest.
      if (slot >= 0) continue;
      slot = distance[static_cast<std::size_t>(Index(cell))] + 1;
      queue.push_back(next);
    }
  }
  return distance;
}

}  // namespace levels
