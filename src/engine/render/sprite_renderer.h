#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/alpha.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/render/world_renderer.h"
#include "engine/sprite_target.h"

namespace engine {

class Sprite;

// Draws a sprite in the world, centred on its object. Its size is `size` world units, or the picture's
// own size at 100 pixels a unit when no size is set.
class SpriteRenderer : public Component, public WorldRenderer, public AlphaTarget, public SpriteTarget {
 public:
  void Configure(Fields& fields) override;
  void DrawWorld(DrawContext& context) override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // By resource path; an unknown path leaves no sprite (and logs).
  void SetSprite(const std::string& path) override;
  glm::vec2 DrawnSize() const;

  float alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  Color color;
  bool flipX = false;
  bool flipY = false;
  glm::vec2 size{0.0f};

 private:
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
