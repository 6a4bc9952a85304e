/*
 * Ties colliders to the physics world: enabling registers one, disabling or destroying it
 * unregisters it. The box and circle types add their own dimension and describe their outline
 * through Shape, with the offset as its centre.
 */
#include "engine/colliders.h"

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/physics.h"
#include "engine/templates.h"

namespace engine {

Collider2D::~Collider2D() {
  // No entry is left to remove. Past this point the derived part is already destroyed, so Shape()
  // must not be called.
  if (physicsId == 0) return;
  if (auto* e = Engine::TryGet()) e->physics().Unregister(this, false);
}

void Collider2D::Configure(Fields& fields) {
  fields.Get("isTrigger", isTrigger);
  fields.Get("offset", offset);
}

void Collider2D::OnEnable() {
  Eng().physics().Register(this);
}

void Collider2D::OnDisable() {
  if (auto* e = Engine::TryGet()) e->physics().Unregister(this, true);
}

void BoxCollider2D::Configure(Fields& fields) {
  Collider2D::Configure(fields);
  fields.Get("size", size);
}

ColliderShape BoxCollider2D::Shape() const {
  return {.kind = ColliderShape::Kind::Box, .centre = offset, .size = size};
}

void CircleCollider2D::Configure(Fields& fields) {
  Collider2D::Configure(fields);
  fields.Get("radius", radius);
}

ColliderShape CircleCollider2D::Shape() const {
  return {.kind = ColliderShape::Kind::Circle, .centre = offset, .radius = radius};
}

QB_COMPONENT(BoxCollider2D);
QB_COMPONENT(CircleCollider2D);

}  // namespace engine
