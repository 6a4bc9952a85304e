/*
 * Keeps four flags telling which sides of the object are closed, refreshed every frame by Update
 * and on demand by Moving around each step. The queries read these flags and cast nothing, so they
 * are only as fresh as the last Refresh.
 */
#include "gameplay/piece/check_stop.h"

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/physics.h"
#include "engine/templates.h"
#include "gameplay/board/cell_table.h"

QB_COMPONENT(CheckStop);

void CheckStop::Configure(engine::Fields& fields) {
  std::string layer;
  if (fields.Get("wallLayer", layer)) wallLayer = engine::Physics::LayerMask(layer);
  fields.Get("distance", distance);
  fields.Get("edgeIsWall", edgeIsWall);
}

void CheckStop::Refresh() {
  auto& physics = engine::Eng().physics();
  const glm::vec2 at = node().WorldPosition();
  auto hit = [&](glm::vec2 dir) { return physics.Raycast(at, dir, distance, wallLayer).has_value(); };
  isLeft = hit({-1.0f, 0.0f});
  isRight = hit({1.0f, 0.0f});
  isUpper = hit({0.0f, 1.0f});
  isLower = hit({0.0f, -1.0f});
  if (edgeIsWall) {
    // With distance 0.7, an object at x = 0.5 reaches to -0.2, past the edge at 0, so its left
    // side is closed.
    isLeft = isLeft || at.x - distance < 0.0f;
    isRight = isRight || at.x + distance > kBoardWidth;
    isUpper = isUpper || at.y + distance > kBoardHeight;
    isLower = isLower || at.y - distance < 0.0f;
  }
}

bool CheckStop::IsStop() const {
  const int open = OpenSides();
  // Two open sides are a corridor or a corner, where a slide goes on. No open side also gives
  // false; Moving ends that slide itself once both turns prove blocked.
  return open == 1 || open >= 3;
}

bool CheckStop::Walled(Direction d) const {
  switch (d) {
    case Direction::Left:
      return isLeft;
    case Direction::Right:
      return isRight;
    case Direction::Up:
      return isUpper;
    case Direction::Low:
      return isLower;
  }
  return true;
}
