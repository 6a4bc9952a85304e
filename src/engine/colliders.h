#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace engine {

// The outline of a collider in its object's local space.
struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  glm::vec2 centre{0.0f};
  glm::vec2 size{1.0f};  // boxes
  float radius = 0.5f;   // circles
  bool operator==(const ColliderShape&) const = default;
};

// Base of the 2D colliders: an outline that follows its object's world placement (position, rotation and
// scale), found by ray casts on its object's layer. A trigger reports overlaps with other colliders to
// both objects' components. Takes part only while enabled and visible.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  void Configure(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  bool isTrigger = false;
  glm::vec2 offset{0.0f};

  int layer() const { return node().layer(); }
  virtual ColliderShape Shape() const = 0;

  // Engine internals: the collider's entry in the physics world (0: none).
  std::uint64_t physicsId = 0;
};

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  void Configure(Fields& fields) override;
  ColliderShape Shape() const override;

  glm::vec2 size{1.0f};
};

// A circle of `radius` centred on the offset; it grows with the larger of its object's two scales.
class CircleCollider2D : public Collider2D {
 public:
  void Configure(Fields& fields) override;
  ColliderShape Shape() const override;

  float radius = 0.5f;
};

}  // namespace engine
