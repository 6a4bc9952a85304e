#include "engine/render/draw_context.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/render/draw_list.h"

namespace engine {
namespace {

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The software rasteriser drops triangles whose sides run to thousands of pixels, so a larger quad is drawn
// as a grid of pieces no longer than this; pieces wholly off the output are left out.
constexpr float kMaxQuadPixels = 512.0f;

// How far from a quarter turn a quad may be and still be cut into four triangles.
constexpr float kQuarterTurnTolerance = 0.01f;

}  // namespace

glm::vec2 DrawContext::ToPixels(glm::vec2 local) const {
  glm::vec3 c = matrix * glm::vec3(local, 1.0f);
  return {origin.x + c.x * pixelsPerUnit, origin.y - c.y * pixelsPerUnit};
}

glm::vec2 DrawContext::PixelScale() const {
  return {glm::length(glm::vec2(matrix[0])) * pixelsPerUnit,
          glm::length(glm::vec2(matrix[1])) * pixelsPerUnit};
}

void DrawContext::Quad(const TexturePtr& texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                       Color color) {
  const glm::vec2 corner = ToPixels(lo);
  const int across =
      std::max(1, static_cast<int>(std::ceil(glm::length(ToPixels({hi.x, lo.y}) - corner) / kMaxQuadPixels)));
  const int up =
      std::max(1, static_cast<int>(std::ceil(glm::length(ToPixels({lo.x, hi.y}) - corner) / kMaxQuadPixels)));
  // A quarter-turned rectangle is still axis-aligned on the output, and the software renderer's shortcut
  // for such a pair of triangles loses the turn; four triangles round the centre keep it.
  // Only a turn that leaves the rectangle axis-aligned is meant: at 45 degrees both terms are equal, and a
  // rounding either way must not change how the quad is cut.
  const bool turned = std::abs(matrix[0][0]) < kQuarterTurnTolerance * std::abs(matrix[0][1]);
  int width = 0, height = 0;
  const bool pieces = across > 1 || up > 1;
  if (pieces && sdl) SDL_GetRendererOutputSize(sdl, &width, &height);
  std::vector<glm::vec2> points, uv;
  std::vector<int> indices;
  for (int j = 0; j < up; ++j) {
    for (int i = 0; i < across; ++i) {
      const glm::vec2 t0(static_cast<float>(i) / across, static_cast<float>(j) / up);
      const glm::vec2 t1(static_cast<float>(i + 1) / across, static_cast<float>(j + 1) / up);
      const glm::vec2 a = glm::mix(lo, hi, t0), b = glm::mix(lo, hi, t1);
      const glm::vec2 piece[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
      if (pieces) {
        glm::vec2 least(1e30f), most(-1e30f);
        for (glm::vec2 p : piece) {
          const glm::vec2 px = ToPixels(p);
          least = glm::min(least, px);
          most = glm::max(most, px);
        }
        if (most.x < 0.0f || most.y < 0.0f || least.x > static_cast<float>(width) ||
            least.y > static_cast<float>(height))
          continue;
      }
      const glm::vec2 s0 = glm::mix(uvLo, uvHi, t0), s1 = glm::mix(uvLo, uvHi, t1);
      const int base = static_cast<int>(points.size());
      points.insert(points.end(), piece, piece + 4);
      uv.insert(uv.end(), {{s0.x, s0.y}, {s1.x, s0.y}, {s1.x, s1.y}, {s0.x, s1.y}});
      if (!turned) {
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        continue;
      }
      points.push_back((a + b) * 0.5f);
      uv.push_back((s0 + s1) * 0.5f);
      const int c = base + 4;
      indices.insert(indices.end(),
                     {c, base, base + 1, c, base + 1, base + 2, c, base + 2, base + 3, c, base + 3, base});
    }
  }
  if (!indices.empty()) Triangles(texture, points, uv, indices, color);
}

void DrawContext::Triangles(const TexturePtr& texture, const std::vector<glm::vec2>& points,
                            const std::vector<glm::vec2>& uv, const std::vector<int>& indices, Color color) {
  Color c = color * tint;
  c.a *= alpha;
  if (ahead || c.a <= 0.0f || points.empty()) return;
  SDL_Color packed{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  std::vector<SDL_Vertex> vertices(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    glm::vec2 p = ToPixels(points[i]);
    vertices[i].position = {p.x, p.y};
    vertices[i].color = packed;
    if (i < uv.size()) vertices[i].tex_coord = {uv[i].x, 1.0f - uv[i].y};
  }
  if (list) list->Add(texture, vertices, indices, clip);
}

}  // namespace engine
