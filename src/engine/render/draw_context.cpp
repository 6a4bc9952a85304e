#include "engine/render/draw_context.h"

#include <algorithm>

#include <SDL.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

glm::vec2 DrawContext::ToPixels(glm::vec2 local) const {
  glm::vec3 c = matrix * glm::vec3(local, 1.0f);
  return {origin.x + c.x * pixelsPerUnit, origin.y - c.y * pixelsPerUnit};
}

glm::vec2 DrawContext::PixelScale() const {
  return {glm::length(glm::vec2(matrix[0])) * pixelsPerUnit,
          glm::length(glm::vec2(matrix[1])) * pixelsPerUnit};
}

void DrawContext::Quad(SDL_Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                       Color color) {
  std::vector<glm::vec2> points{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  std::vector<glm::vec2> uv{{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}};
  Triangles(texture, points, uv, {0, 1, 2, 0, 2, 3}, color);
}

void DrawContext::Triangles(SDL_Texture* texture, const std::vector<glm::vec2>& points,
                            const std::vector<glm::vec2>& uv, const std::vector<int>& indices, Color color) {
  Color c = color * tint;
  c.a *= alpha;
  if (c.a <= 0.0f || points.empty()) return;
  SDL_Color packed{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  std::vector<SDL_Vertex> vertices(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    glm::vec2 p = ToPixels(points[i]);
    vertices[i].position = {p.x, p.y};
    vertices[i].color = packed;
    if (i < uv.size()) vertices[i].tex_coord = {uv[i].x, 1.0f - uv[i].y};
  }
  SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace engine
