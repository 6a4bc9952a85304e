/*
 * Draws one sprite as a quad centred on its node. The drawn size is turned into a pixel width,
 * which selects the texture, and the quad goes out through the context's matrix, extended by the
 * node's transform for this draw and put back after it.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/fields.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"
#include "engine/templates.h"

namespace engine {

QB_COMPONENT(SpriteRenderer);

namespace {
constexpr float kPixelsPerUnit = 100.0f;
}

void SpriteRenderer::Configure(Fields& fields) {
  std::string path;
  if (fields.Get("sprite", path)) SetSprite(path);
  fields.Get("color", color);
  fields.Get("sortingOrder", sortingOrder_);
  fields.Get("flipX", flipX);
  fields.Get("flipY", flipY);
  fields.Get("size", size);
}

void SpriteRenderer::SetSprite(const std::string& path) {
  sprite_ = path.empty() ? nullptr : Sprite::Load(path);
}

glm::vec2 SpriteRenderer::DrawnSize() const {
  // Both sides must be positive, so a size of 2 by 0 falls back to the picture: 128 by 64 pixels
  // gives 1.28 by 0.64 units.
  if (size.x > 0.0f && size.y > 0.0f) return size;
  return sprite_ ? sprite_->nativeSize() / kPixelsPerUnit : glm::vec2(0.0f);
}

void SpriteRenderer::DrawWorld(DrawContext& context) {
  if (!sprite_) return;
  glm::vec2 s = DrawnSize();
  Affine world = context.matrix;
  context.matrix = world * node().LocalToWorld();
  glm::vec2 px = context.PixelScale() * s;
  float aspect = sprite_->nativeSize().x / sprite_->nativeSize().y;
  // Texture takes only a width, so the height is converted too: a 200 by 100 picture shown at 100
  // by 100 pixels asks for max(100, 100 * 2) = 200.
  if (TexturePtr texture = sprite_->Texture(context.sdl, std::max(px.x, px.y * aspect))) {
    glm::vec2 uvLo(flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f);
    glm::vec2 uvHi(flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f);
    context.Quad(texture, -s * 0.5f, s * 0.5f, uvLo, uvHi, color);
  }
  context.matrix = world;
}

}  // namespace engine
