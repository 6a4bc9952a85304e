#pragma once

#include <cstdint>
#include <vector>

#include <SDL_rect.h>
#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/render/draw_list.h"
#include "engine/transform.h"

struct SDL_Renderer;

namespace engine {

class TextRasters;

// What a drawing component needs while it draws: the renderer its pictures belong to, the list that takes
// down what it draws, the map from its local space to output pixels, the clip, and the opacity and tint
// inherited from above. Positions are local; texture coordinates run from 0 to 1 with v upwards, as the
// local y axis does.
class DrawContext {
 public:
  SDL_Renderer* sdl = nullptr;
  DrawList* list = nullptr;
  TextRasters* text = nullptr;
  // Output pixels outside this rectangle are left alone.
  SDL_Rect clip{0, 0, 0, 0};
  // Canvas space to output pixels: canvas (0, 0) sits at `origin`, y up becomes y down.
  float pixelsPerUnit = 1.0f;
  glm::vec2 origin{0.0f};
  // Local space to canvas space.
  Affine matrix{1.0f};
  float alpha = 1.0f;
  Color tint;
  // Pictures and text are rasterised for this many times the scale they are drawn at (above 1 while a
  // popup grows in: see Object::ScaleMotion), and drawn scaled.
  float rasterScale = 1.0f;
  // What is drawn is not yet shown (a popup still clear as it begins to grow in): pictures and text are
  // made ready for the frames that show them, within the frame's allowance, and nothing goes in the list.
  bool ahead = false;
  AheadAllowance allowance;
  // The allowance to make rasters with: none (make them all) unless drawing ahead.
  AheadAllowance* MakingAhead() { return ahead ? &allowance : nullptr; }

  glm::vec2 ToPixels(glm::vec2 local) const;
  // Output pixels per local unit along the local x and y axes.
  glm::vec2 PixelScale() const;

  // A rectangle from `lo` to `hi`, showing the part of the texture from uvLo to uvHi (no texture: a plain
  // colour).
  void Quad(const TexturePtr& texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
            Color color);
  // Triangles by index over points with texture coordinates (uv may be empty without a texture).
  void Triangles(const TexturePtr& texture, const std::vector<glm::vec2>& points,
                 const std::vector<glm::vec2>& uv, const std::vector<int>& indices, Color color);
};

}  // namespace engine
