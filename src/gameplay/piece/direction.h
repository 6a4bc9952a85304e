#pragma once

#include <string_view>

#include <glm/vec2.hpp>

// The four ways the piece and the monsters move, with the names the movement state uses.
enum class Direction { Left, Right, Up, Low };

inline std::string_view StateName(Direction d) {
  switch (d) {
    case Direction::Left:
      return "left";
    case Direction::Right:
      return "right";
    case Direction::Up:
      return "up";
    case Direction::Low:
      return "low";
  }
  return "";
}

// Cell step as (column, row).
inline glm::ivec2 StepOf(Direction d) {
  switch (d) {
    case Direction::Left:
      return {-1, 0};
    case Direction::Right:
      return {1, 0};
    case Direction::Up:
      return {0, 1};
    case Direction::Low:
      return {0, -1};
  }
  return {0, 0};
}

inline Direction Opposite(Direction d) {
  switch (d) {
    case Direction::Left:
      return Direction::Right;
    case Direction::Right:
      return Direction::Left;
    case Direction::Up:
      return Direction::Low;
    case Direction::Low:
      return Direction::Up;
  }
  return d;
}
