#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "gameplay/board/cell_table.h"
#include "gameplay/piece/direction.h"

class CheckStop;
class Moving;

// A monster: walks the grid at random, a cell every 0.5 s, never turning back unless in a dead end, and
// kills the piece it touches. It stops for good once it has killed or the piece has won.
class EnemyMoving : public engine::Component {
 public:
  static constexpr float kFirstStep = 0.3f;
  static constexpr float kRetry = 0.01f;
  static constexpr float kCellSeconds = 0.5f;

  // Starts the walk from cell (col, row) of the board in play.
  void Init(int col, int row);
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void Move();

  int column() const { return col_; }
  int row() const { return row_; }
  bool isMoving = false;  // this monster has killed
  std::string state;

 private:
  engine::Routine MoveObject(glm::vec3 source, glm::vec3 target);
  Moving* Piece();
  bool Walled(Direction d) const;

  CellTablePtr movingPoints_;
  engine::Handle<CheckStop> checkStop_;
  engine::Handle<Moving> moving_;
  int col_ = 0, row_ = 0;
};

// Kills the piece for a hazard: the death burst, the piece hidden, and the level restarted 0.5 s later by
// a delayed call of the level controller. Does nothing while the level is paused or won.
bool KillPiece(engine::Object& piece, bool playSound);
