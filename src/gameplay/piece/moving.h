#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "gameplay/board/cell_table.h"
#include "gameplay/level/level.h"
#include "gameplay/piece/check_stop.h"
#include "gameplay/piece/direction.h"

class PlayerController;

// The sliding rules of the piece. A move command sends it one cell; it then goes on cell by cell,
// following a corridor round its corners, stopping at junctions and dead ends, sliding straight over ice
// until a wall stops it, and undoing the last cell of its path when it steps back. It knows walls only
// from its sensor, read at the cell it has just reached. Reaching the target wins.
class Moving : public engine::Component {
 public:
  static constexpr float kCellSeconds = 0.08f;

  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void Update() override;

  void Init(const LevelPtr& lv);
  void NewMoveToLeft() { MoveCommand(Direction::Left); }
  void NewMoveToRight() { MoveCommand(Direction::Right); }
  void NewMoveToUp() { MoveCommand(Direction::Up); }
  void NewMoveToLower() { MoveCommand(Direction::Low); }
  void MoveCommand(Direction d);

  void CheckDirection();
  void HideDirection();
  void SetArrowColor(const engine::Color& color);
  // The (row, column) of the cell whose centre is `pos`, or (0, 0).
  glm::vec2 GetIndexOfPos(const glm::vec3& pos) const;
  // Scales the sensor's object by `ratio`.
  void SetScale(float ratio);

  bool isMoving = false;
  bool isWin = false;
  bool isReserve = false;
  std::string state = "stop";
  int currentRow = 0, currentCol = 0;
  int maxRow = 0, maxCol = 0;
  glm::vec3 startPos{0.0f}, targetPos{0.0f};
  std::vector<glm::vec3> currentMovingPoints;
  std::vector<glm::vec3> pointsLine;

  CheckStop* checkStop() const { return checkStop_.get(); }
  bool IsIce(int row, int col) const {
    return stateIces_[static_cast<size_t>(row) * static_cast<size_t>(maxCol) + static_cast<size_t>(col)] != 0;
  }

  // One-cell steps from (row, col), one per direction; they share one body.
  engine::Routine NewMoveToLeftCo(int row, int col) { return NewMoveCo(Direction::Left, row, col); }
  engine::Routine NewMoveToRightCo(int row, int col) { return NewMoveCo(Direction::Right, row, col); }
  engine::Routine NewMoveToUpCo(int row, int col) { return NewMoveCo(Direction::Up, row, col); }
  engine::Routine NewMoveToLowerCo(int row, int col) { return NewMoveCo(Direction::Low, row, col); }

 private:
  engine::Routine NewMoveCo(Direction d, int row, int col);
  // The step routine of direction d from the current cell.
  engine::Routine StepRoutine(Direction d);
  engine::Routine NewMoveObject(glm::vec3 source, glm::vec3 target);
  void CheckReverse(const glm::vec3& next);
  void RemoveLine(const glm::vec3& target);
  void EndSlide();
  bool Blocked(Direction d) const;
  engine::Object* Arrow(Direction d) const;

  engine::Handle<CheckStop> checkStop_;
  engine::Handle<PlayerController> player_;
  engine::Handle<engine::Object> leftArrow_, rightArrow_, upArrow_, lowArrow_;
  CellTablePtr movingPoints_;
  std::vector<int> stateIces_;
};
