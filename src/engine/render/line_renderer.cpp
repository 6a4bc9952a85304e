/*
 * Draws a polyline of constant width as a single coloured mesh without a texture. The points come
 * from the component's fields or from the setters, and DrawWorld builds the mesh from them afresh
 * on each call, so a changed point shows at the next drawing.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/fields.h"
#include "engine/render/draw_context.h"
#include "engine/templates.h"

namespace engine {

QB_COMPONENT(LineRenderer);

namespace {
constexpr int kRoundSegments = 16;
constexpr float kPi = 3.14159265f;
}  // namespace

void LineRenderer::Configure(Fields& fields) {
  std::vector<float> numbers;
  if (fields.Get("points", numbers)) {
    if (numbers.size() % 2 != 0) fields.Fail("points needs pairs of numbers");
    // Points given in the fields replace the earlier ones; without the field they stay as they
    // are.
    points_.clear();
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) points_.emplace_back(numbers[i], numbers[i + 1], 0.0f);
  }
  fields.Get("width", width);
  fields.Get("color", color);
  fields.Get("sortingOrder", sortingOrder_);
  fields.Get("useWorldSpace", useWorldSpace);
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  // Added points repeat the last one, so growing the line does not make it jump to the origin
  // before they are set.
  glm::vec3 fill = points_.empty() ? glm::vec3(0.0f) : points_.back();
  points_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, glm::vec3 point) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = point;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

void LineRenderer::DrawWorld(DrawContext& context) {
  if (points_.empty() || width <= 0.0f) return;
  Affine world = context.matrix;
  // Points in the node's own space pass through its transform, which scales the width as well.
  if (!useWorldSpace) context.matrix = world * node().LocalToWorld();
  // One mesh: a quad per segment and a disc at every point, which gives round joins and ends.
  float r = width * 0.5f;
  std::vector<glm::vec2> vertices;
  std::vector<int> indices;
  for (size_t i = 0; i < points_.size(); ++i) {
    glm::vec2 p(points_[i]);
    int centre = static_cast<int>(vertices.size());
    vertices.push_back(p);
    for (int k = 0; k < kRoundSegments; ++k) {
      float a = 2.0f * kPi * static_cast<float>(k) / kRoundSegments;
      vertices.push_back(p + r * glm::vec2(std::cos(a), std::sin(a)));
      // The modulo joins the last triangle to the first point of the rim.
      indices.insert(indices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % kRoundSegments});
    }
    if (i + 1 < points_.size()) {
      glm::vec2 q(points_[i + 1]);
      glm::vec2 d = q - p;
      float len = glm::length(d);
      // Coinciding points have no direction, and dividing by the length would fail; the disc
      // already covers the spot.
      if (len < 1e-6f) continue;
      // The direction turned a quarter and scaled to half the width. From (0,0) to (10,0) with
      // width 4, n is (0,2) and the corners are (0,2), (10,2), (10,-2) and (0,-2).
      glm::vec2 n = glm::vec2(-d.y, d.x) / len * r;
      int base = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), {p + n, q + n, q - n, p - n});
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  context.Triangles(nullptr, vertices, {}, indices, color);
  // Puts the caller's matrix back, so that what is drawn next does not inherit this node's
  // transform.
  context.matrix = world;
}

}  // namespace engine
