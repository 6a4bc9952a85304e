/*
 * Draws a sprite, or a plain colour without one, into the object's rectangle: whole, as a
 * nine-part grid, or partly filled. Draw fits the rectangle to the sprite's aspect when asked,
 * requests a texture wide enough for the size on screen, and passes both on to a quad, DrawSliced
 * or DrawFilled. Configure goes through SetSprite and SetFillAmount, so loading and clamping work
 * the same for fields and for code.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/fields.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"

namespace engine {

QB_COMPONENT(Image);

namespace {
constexpr float kPi = 3.14159265f;
}

void Image::Configure(Fields& fields) {
  ConfigureGraphic(fields);
  std::string path;
  if (fields.Get("sprite", path)) SetSprite(path);
  fields.GetEnum(
      "type", type,
      {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  std::vector<float> b;
  if (fields.Get("border", b)) {
    if (b.size() == 1)
      border = glm::vec4(b[0]);
    else if (b.size() == 4)
      border = {b[0], b[1], b[2], b[3]};
    else
      fields.Fail("border needs one number or four (left bottom right top)");
  }
  float amount = fillAmount_;
  if (fields.Get("fillAmount", amount)) SetFillAmount(amount);
  fields.GetEnum("fillMethod", fillMethod,
                 {{"Horizontal", FillMethod::Horizontal},
                  {"Vertical", FillMethod::Vertical},
                  {"Radial360", FillMethod::Radial360}});
  fields.Get("borderScale", borderScale);
  fields.Get("fillOrigin", fillOrigin);
  fields.Get("fillClockwise", fillClockwise);
  fields.Get("preserveAspect", preserveAspect);
}

void Image::SetSprite(const std::string& path) {
  sprite_ = path.empty() ? nullptr : Sprite::Load(path);
}

void Image::SetFillAmount(float amount) {
  // DrawFilled relies on this range: a linear fill then stays inside the rectangle and a radial
  // one within 360 degrees.
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  Transform& t = transform();
  // With both anchors at one point the parent's size no longer adds to the rectangle, so sizeDelta
  // alone is its size.
  t.anchorMax = t.anchorMin;
  t.sizeDelta = sprite_->nativeSize();
}

void Image::Draw(DrawContext& context) {
  UiRect rect = Ui::LocalRect(node());
  glm::vec2 lo = rect.min, hi = rect.max;
  // Besides skipping invisible images, this keeps the later divisions by the size away from zero.
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  glm::vec2 scale = context.PixelScale();
  TexturePtr texture;
  if (sprite_) {
    glm::vec2 native = sprite_->nativeSize();
    float aspect = native.x / native.y;
    if (preserveAspect && type != ImageType::Sliced) {
      glm::vec2 size = hi - lo;
      // A 200 x 100 sprite (aspect 2) in a 300 x 300 rectangle is limited by width and becomes 300
      // x 150, centred.
      glm::vec2 fitted =
          size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
      glm::vec2 centre = (lo + hi) * 0.5f;
      lo = centre - fitted * 0.5f;
      hi = centre + fitted * 0.5f;
    }
    // Sliced corners keep their native scale however large the rectangle is, so its size plays no
    // part there. Otherwise the more demanding side decides: 100 x 100 pixels at aspect 2 need a
    // width of 200 to have enough detail in height.
    float pixelWidth = type == ImageType::Sliced
                           ? native.x * scale.x * borderScale
                           : std::max((hi.x - lo.x) * scale.x, (hi.y - lo.y) * scale.y * aspect);
    pixelWidth *= context.rasterScale;
    texture = sprite_->Texture(context.sdl, pixelWidth, context.MakingAhead());
    // Going on with a null texture would paint a plain coloured quad in place of the sprite.
    if (!texture) return;
  }
  switch (type) {
    case ImageType::Simple:
      context.Quad(texture, lo, hi, {0, 0}, {1, 1}, color_);
      break;
    case ImageType::Sliced:
      if (sprite_)
        DrawSliced(context, texture, lo, hi);
      else
        context.Quad(nullptr, lo, hi, {0, 0}, {1, 1}, color_);
      break;
    case ImageType::Filled:
      DrawFilled(context, texture, lo, hi);
      break;
  }
}

// Needs a sprite, since it reads the native size; Draw sends images without one to a plain quad.
void Image::DrawSliced(DrawContext& context, const TexturePtr& texture, glm::vec2 lo, glm::vec2 hi) {
  glm::vec2 native = sprite_->nativeSize();
  // Corners shrink together when the rectangle is smaller than they are.
  glm::vec2 size = hi - lo;
  glm::vec4 shown = border * borderScale;
  // Left and right borders of 40 in a width of 60 give 60 / 80 = 0.75, so each shrinks to 30. The
  // small lower bound avoids dividing by zero when there is no border.
  float fit = std::min(
      {1.0f, size.x / std::max(shown.x + shown.z, 1e-3f), size.y / std::max(shown.y + shown.w, 1e-3f)});
  float xs[4] = {lo.x, lo.x + shown.x * fit, hi.x - shown.z * fit, hi.x};
  float ys[4] = {lo.y, lo.y + shown.y * fit, hi.y - shown.w * fit, hi.y};
  // Texture cuts use the unscaled border, so shrunken corners still show their whole picture: a
  // border of 24 on a width of 96 cuts at 0.25.
  float us[4] = {0.0f, border.x / native.x, 1.0f - border.z / native.x, 1.0f};
  float vs[4] = {0.0f, border.y / native.y, 1.0f - border.w / native.y, 1.0f};
  std::vector<glm::vec2> points, uv;
  std::vector<int> indices;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      points.emplace_back(xs[i], ys[j]);
      uv.emplace_back(us[i], vs[j]);
    }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Points are stored four to a row, so a + 4 lies directly above a. The middle cell has a = 5
      // and the triangles 5, 6, 10 and 5, 10, 9.
      int a = j * 4 + i;
      indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  context.Triangles(texture, points, uv, indices, color_);
}

void Image::DrawFilled(DrawContext& context, const TexturePtr& texture, glm::vec2 lo, glm::vec2 hi) {
  float f = fillAmount_;
  if (f <= 0.0f) return;
  glm::vec2 size = hi - lo;
  // Taken relative to the full rectangle, so a partial fill crops the picture instead of squeezing
  // it.
  auto uvOf = [&](glm::vec2 p) { return (p - lo) / size; };
  if (fillMethod != FillMethod::Radial360) {
    glm::vec2 a = lo, b = hi;
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 1)
        a.x = hi.x - size.x * f;
      else
        b.x = lo.x + size.x * f;
    } else {
      if (fillOrigin == 1)
        a.y = hi.y - size.y * f;
      else
        b.y = lo.y + size.y * f;
    }
    context.Quad(texture, a, b, uvOf(a), uvOf(b), color_);
    return;
  }
  // A fan from the centre: the start and end of the sweep and every corner inside it.
  glm::vec2 centre = (lo + hi) * 0.5f, half = size * 0.5f;
  // Degrees run counterclockwise from the right with y up, so origins 1, 2 and 3 start at the
  // right, top and left, and other values at the bottom.
  float startDeg = fillOrigin == 1 ? 0.0f : fillOrigin == 2 ? 90.0f : fillOrigin == 3 ? 180.0f : 270.0f;
  float dir = fillClockwise ? -1.0f : 1.0f;
  float sweep = 360.0f * f;
  std::vector<float> angles{0.0f};
  float cornerAngle = std::atan2(half.y, half.x) * 180.0f / kPi;
  for (float corner : {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle}) {
    // Converts a corner's direction into its distance along the sweep; adding 720 keeps fmod's
    // input positive. In a square filled clockwise from the bottom, the lower left corner at 225
    // gives (225 - 270) * -1 = 45, so a quarter fill (sweep 90) uses 0, 45 and 90.
    float along = std::fmod(((corner - startDeg) * dir) + 720.0f, 360.0f);
    if (along > 0.0f && along < sweep) angles.push_back(along);
  }
  angles.push_back(sweep);
  std::sort(angles.begin(), angles.end());
  auto boundary = [&](float along) {
    float r = (startDeg + dir * along) * kPi / 180.0f;
    glm::vec2 d(std::cos(r), std::sin(r));
    // The ray leaves through whichever side it meets first; the huge value rules out sides it runs
    // parallel to.
    float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                       std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    return centre + d * t;
  };
  std::vector<glm::vec2> points{centre}, uv{uvOf(centre)};
  std::vector<int> indices;
  for (size_t i = 0; i < angles.size(); ++i) {
    glm::vec2 p = boundary(angles[i]);
    points.push_back(p);
    uv.push_back(uvOf(p));
    // Point 0 is the centre and angle i is stored as point i + 1, so the second angle closes the
    // first triangle: 0, 1, 2.
    if (i > 0) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  }
  context.Triangles(texture, points, uv, indices, color_);
}

}  // namespace engine
