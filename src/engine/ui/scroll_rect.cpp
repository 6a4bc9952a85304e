#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"

namespace engine {

QB_COMPONENT(ScrollRect);

namespace {
constexpr float kStopSpeed = 1.0f;

bool Degenerate(const Affine& m) {
  return !(std::abs(glm::determinant(m)) > 1e-12f);
}

bool Finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// From `from`'s local space to `to`'s. Through the chain of local placements when `to` is an ancestor, so
// that a group scaled to nothing above both (a panel popping in) does not matter; through the canvas
// otherwise, which fails while that space is squashed flat.
std::optional<Affine> SpaceBetween(const Object& from, const Object& to) {
  Affine m(1.0f);
  for (const Object* o = &from; o; o = o->parent()) {
    if (o == &to) return m;
    m = Ui::LocalMatrix(*o) * m;
  }
  Affine target = Ui::ToCanvas(to);
  if (Degenerate(target)) return std::nullopt;
  return glm::inverse(target) * Ui::ToCanvas(from);
}
}  // namespace

void ScrollRect::Configure(Fields& fields) {
  fields.Ref("content", content);
  fields.Ref("viewport", viewport);
  fields.Get("horizontal", horizontal);
  fields.Get("vertical", vertical);
  fields.Get("inertia", inertia);
  fields.Get("decelerationRate", decelerationRate);
  fields.Get("scrollSensitivity", scrollSensitivity);
}

Object* ScrollRect::View() const {
  return viewport ? viewport.get() : &node();
}

glm::vec2 ScrollRect::ToViewport(glm::vec2 canvasDelta) const {
  Affine m = Ui::ToCanvas(*View());
  if (Degenerate(m)) return glm::vec2(0.0f);
  glm::vec3 d = glm::inverse(m) * glm::vec3(canvasDelta, 0.0f);
  return {d.x, d.y};
}

bool ScrollRect::Bounds(glm::vec2& contentMin, glm::vec2& contentMax, glm::vec2& viewMin,
                        glm::vec2& viewMax) const {
  if (!content) return false;
  Object* view = View();
  UiRect v = Ui::LocalRect(*view);
  viewMin = v.min;
  viewMax = v.max;
  std::optional<Affine> toView = SpaceBetween(*content, *view);
  if (!toView) return false;
  UiRect c = Ui::LocalRect(*content);
  contentMin = glm::vec2(1e9f);
  contentMax = glm::vec2(-1e9f);
  for (glm::vec2 corner : {c.min, c.max, glm::vec2(c.min.x, c.max.y), glm::vec2(c.max.x, c.min.y)}) {
    glm::vec3 p = *toView * glm::vec3(corner, 1.0f);
    contentMin = glm::min(contentMin, glm::vec2(p));
    contentMax = glm::max(contentMax, glm::vec2(p));
  }
  // A content squashed flat has no extent to scroll over.
  return Finite(contentMin) && Finite(contentMax) && Finite(viewMin) && Finite(viewMax);
}

void ScrollRect::MoveBy(glm::vec2 delta) {
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  // Wanted offset, then the one that keeps the viewport covered.
  glm::vec2 lo = cMin + delta, hi = cMax + delta;
  glm::vec2 fix(0.0f);
  if (hi.y - lo.y <= vMax.y - vMin.y || hi.y < vMax.y)
    fix.y = vMax.y - hi.y;  // short content is top-aligned, and a gap at the top is closed
  else if (lo.y > vMin.y)
    fix.y = vMin.y - lo.y;
  if (hi.x - lo.x <= vMax.x - vMin.x || lo.x > vMin.x)
    fix.x = vMin.x - lo.x;  // narrow content is left-aligned, and a gap at the left is closed
  else if (hi.x < vMax.x)
    fix.x = vMax.x - hi.x;
  if (!horizontal) fix.x = 0.0f;
  if (!vertical) fix.y = 0.0f;
  glm::vec2 move = delta + fix;
  if (move == glm::vec2(0.0f) || !Finite(move)) return;
  // The content's parent space: the same as the viewport's when the content sits in it unscaled.
  std::optional<Affine> toParent = Affine(1.0f);
  if (content->parent()) toParent = SpaceBetween(*View(), *content->parent());
  if (!toParent) return;
  glm::vec3 m = *toParent * glm::vec3(move, 0.0f);
  if (!Finite({m.x, m.y})) return;
  content->transform().localPosition += glm::vec3(m.x, m.y, 0.0f);
  // Hitting an edge stops the fling along that axis.
  if (std::abs(fix.x) > 1e-3f) velocity_.x = 0.0f;
  if (std::abs(fix.y) > 1e-3f) velocity_.y = 0.0f;
}

void ScrollRect::Update() {
  if (dragging_) return;
  float dt = Engine::Get().time().unscaledDeltaTime();
  if (inertia && glm::length(velocity_) > kStopSpeed) {
    velocity_ *= std::pow(decelerationRate, dt);
    MoveBy(velocity_ * dt);
  } else {
    velocity_ = glm::vec2(0.0f);
    MoveBy(glm::vec2(0.0f));  // keep inside bounds as the content changes
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  // From the press: the content follows the finger from where it went down.
  lastPointer_ = data.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  glm::vec2 delta = ToViewport(data.position - lastPointer_);
  lastPointer_ = data.position;
  MoveBy(delta);
  float dt = Engine::Get().time().unscaledDeltaTime();
  glm::vec2 speed = delta / dt;
  velocity_ = glm::mix(velocity_, speed, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnScroll(PointerEventData& data) {
  velocity_ = glm::vec2(0.0f);
  glm::vec2 delta = vertical ? glm::vec2(0.0f, -data.scrollDelta * scrollSensitivity)
                             : glm::vec2(data.scrollDelta * scrollSensitivity, 0.0f);
  MoveBy(delta);
}

float ScrollRect::verticalNormalizedPosition() const {
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return 1.0f;
  float room = (cMax.y - cMin.y) - (vMax.y - vMin.y);
  if (room <= 0.0f) return 1.0f;
  return std::clamp(1.0f - (cMax.y - vMax.y) / room, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  float room = std::max(0.0f, (cMax.y - cMin.y) - (vMax.y - vMin.y));
  float wantedTop = vMax.y + (1.0f - std::clamp(position, 0.0f, 1.0f)) * room;
  bool wasVertical = vertical;
  vertical = true;
  MoveBy({0.0f, wantedTop - cMax.y});
  vertical = wasVertical;
}

float ScrollRect::horizontalNormalizedPosition() const {
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return 0.0f;
  float room = (cMax.x - cMin.x) - (vMax.x - vMin.x);
  if (room <= 0.0f) return 0.0f;
  return std::clamp((vMin.x - cMin.x) / room, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  float room = std::max(0.0f, (cMax.x - cMin.x) - (vMax.x - vMin.x));
  float wantedLeft = vMin.x - std::clamp(position, 0.0f, 1.0f) * room;
  bool wasHorizontal = horizontal;
  horizontal = true;
  MoveBy({wantedLeft - cMin.x, 0.0f});
  horizontal = wasHorizontal;
}

}  // namespace engine
