#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/draw_list.h"
#include "engine/sprite_target.h"
#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture in the object's rectangle, or a plain colour when it has no sprite. Simple stretches the
// sprite (or fits it, keeping its shape, with preserveAspect); Sliced keeps the corners (`border`, in canvas
// units: left bottom right top) and stretches the edges and middle; Filled shows the part given by
// fillAmount, from fillOrigin (Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom,
// 1 right, 2 top, 3 left), clockwise unless fillClockwise is off.
class Image : public Graphic, public SpriteTarget {
 public:
  void Configure(Fields& fields) override;
  void Draw(DrawContext& context) override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // By resource path ("Sprites/icons/coin"); empty for none. An unknown path leaves no sprite and logs.
  void SetSprite(const std::string& path) override;
  // Sizes the rectangle to the sprite's own size.
  void SetNativeSize();

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  ImageType type = ImageType::Simple;
  glm::vec4 border{0.0f};
  // Corners drawn this many times their size in the sprite (a small drawing for a big card).
  float borderScale = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

 private:
  void DrawSliced(DrawContext& context, const TexturePtr& texture, glm::vec2 lo, glm::vec2 hi);
  void DrawFilled(DrawContext& context, const TexturePtr& texture, glm::vec2 lo, glm::vec2 hi);

  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
