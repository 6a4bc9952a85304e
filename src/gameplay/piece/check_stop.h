#pragma once

#include "engine/component.h"
#include "gameplay/piece/direction.h"

// The wall sensor of the piece and of the monsters: four short rays from the object's position against
// the wall layer, one to each side. The board's outer edge counts as a wall, so that nothing leaves the
// grid even where a level leaves its edge open.
class CheckStop : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void Update() override { Refresh(); }

  // Casts the four rays from where the object stands now.
  void Refresh();
  // A dead end, a junction or open ground: 1, 3 or 4 open sides.
  bool IsStop() const;
  bool IsAllowHint() const { return OpenSides() >= 3; }
  void SetRayCastDistance(float ratio) { distance = ratio * 4.0f * 0.7f; }
  // Whether the side of the cell towards `d` is closed.
  bool Walled(Direction d) const;
  int OpenSides() const { return !isLeft + !isRight + !isUpper + !isLower; }

  bool isLeft = false, isRight = false, isUpper = false, isLower = false;
  int wallLayer = 1 << 8;
  float distance = 0.7f;
  bool edgeIsWall = true;
};
