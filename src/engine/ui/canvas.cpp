/*
 * Places, sorts and draws the UI tree and answers hit tests on it. Layers finds the canvases that
 * draw alone, DrawLayer sets up the starting matrix and fading for one of them, and DrawTree walks
 * down its objects, handing matrix, fading, tint and clip on by value so that siblings don't
 * affect each other. LocalRect and LocalMatrix hold the layout rules; ToCanvas chains the matrices
 * up to the root canvas, so drawing and Contains agree on where an object is.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include <SDL.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {

QB_COMPONENT(Canvas);
QB_COMPONENT(CanvasGroup);
QB_COMPONENT(RectMask);

void Canvas::Configure(Fields& fields) {
  fields.Get("sortingOrder", sortingOrder_);
  fields.Get("overrideSorting", overrideSorting_);
  fields.GetEnum("renderMode", renderMode_,
                 {{"Overlay", CanvasRenderMode::Overlay}, {"Camera", CanvasRenderMode::Camera}});
  node().SetUi(true);
}

// Placement loaded for a root canvas is overwritten here; a nested canvas keeps its own.
void Canvas::Awake() {
  node().SetUi(true);
  if (!isRootCanvas()) return;
  // A root canvas is the reference screen itself.
  Transform& t = transform();
  t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.5f);
  t.sizeDelta = kCanvasSize;
  t.localPosition = glm::vec3(0.0f);
  t.localAngle = 0.0f;
  t.localScale = glm::vec3(1.0f);
}

// Starts at the parent, so the canvas itself doesn't count. A disabled canvas above still makes
// this one nested.
bool Canvas::isRootCanvas() const {
  for (Object* o = node().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

// Camera mode without a camera answers false, which puts the canvas among the screen layers in
// Layers.
bool Canvas::drawsInWorld() const {
  return renderMode_ == CanvasRenderMode::Camera && worldCamera_ && isRootCanvas();
}

void CanvasGroup::Configure(Fields& fields) {
  fields.Get("alpha", alpha_);
  fields.Get("interactable", interactable);
  fields.Get("blocksRaycasts", blocksRaycasts);
}

namespace Ui {
namespace {

// glm fills matrices column by column, so the offset is the third column.
Affine Translate(glm::vec2 t) {
  return Affine(1, 0, 0, 0, 1, 0, t.x, t.y, 1);
}

// Must agree with the test in Layers: DrawTree skips what this accepts and relies on Layers to
// list it. A disabled canvas fails both and is drawn as a plain part of its parent's tree.
bool IsLayerRoot(const Object& o) {
  auto* canvas = o.GetComponent<Canvas>();
  return canvas && canvas->enabled() && canvas->drawsAlone();
}

struct Inherited {
  float alpha = 1.0f;
  Color tint;
  float rasterScale = 1.0f;
  bool ahead = false;
};

// Scales smaller than this show nothing that could be told apart.
constexpr float kLeastScale = 1e-4f;

void DrawTree(Object& o, DrawContext& ctx, const Affine& m, Inherited in, const SDL_Rect& clip) {
  for (auto& c : o.components()) {
    // A control whose component is switched off takes no presses, so it shows its disabled look too.
    if (auto* selectable = dynamic_cast<Selectable*>(c.get())) in.tint = in.tint * selectable->StateTint();
    if (!c->enabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) in.alpha *= group->alpha();
  }
  const Object::ScaleMotion& motion = o.scaleMotion();
  const glm::vec3& scale = o.transform().localScale;
  const float shown = std::max(std::abs(scale.x), std::abs(scale.y));
  // ScaleTween stamps the frame, so a motion from an earlier frame is ignored. The lower bound on
  // the shown scale also protects the division below.
  const bool growing =
      motion.frame == Eng().time().frameCount() && motion.largest > kLeastScale && shown > kLeastScale;
  if (in.alpha <= 0.0f) {
    // Clear, but moving in scale: a popup fades in only once it has begun to grow. What it will show is
    // made while it is still clear, rather than all in the frame where it first shows.
    if (!growing) return;
    // Left at zero, the product would end the walk at the first child that isn't growing itself.
    in.alpha = 1.0f;
    in.ahead = true;
  }
  // Cancels the current scale in favour of the largest: growing from 0 to 1 and now at 0.25, the
  // factor is 4, so rasters keep one size throughout the motion.
  if (growing) in.rasterScale *= motion.largest / shown;
  ctx.matrix = m;
  ctx.alpha = in.alpha;
  ctx.tint = in.tint;
  ctx.rasterScale = in.rasterScale;
  ctx.ahead = in.ahead;
  ctx.clip = clip;
  for (auto& c : o.components())
    if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled()) {
      ctx.matrix = m;
      graphic->Draw(ctx);
    }
  // The object's own graphics are already drawn, so its mask clips only its children.
  SDL_Rect inner = clip;
  if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) {
    // The mask's rectangle in pixels (its bounding box when rotated), inside the clip so far.
    UiRect r = LocalRect(o);
    ctx.matrix = m;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)}) {
      glm::vec2 p = ctx.ToPixels(corner);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The width is measured from the rounded-down left edge, so no partly covered pixel is lost:
    // 10.6 to 20.2 gives x 10 and width 11.
    SDL_Rect own{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                 static_cast<int>(std::ceil(hi.x - std::floor(lo.x))),
                 static_cast<int>(std::ceil(hi.y - std::floor(lo.y)))};
    if (!SDL_IntersectRect(&clip, &own, &inner)) return;
  }
  for (const auto& childPtr : o.children()) {
    Object& child = *childPtr;
    if (!child.activeSelf() || child.destroyed() || IsLayerRoot(child)) continue;
    DrawTree(child, ctx, m * LocalMatrix(child), in, inner);
  }
  // Children share the context and may have left a narrower clip or their own flag in it.
  ctx.clip = clip;
  ctx.ahead = in.ahead;
}

}  // namespace

// The pivot is the origin: size 200 x 100 with pivot (0, 0.5) runs from (0, -50) to (200, 50).
UiRect LocalRect(const Object& object) {
  glm::vec2 size = object.RectSize();
  glm::vec2 pivot = object.isUi() ? object.transform().pivot : glm::vec2(0.5f);
  return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

Affine LocalMatrix(const Object& object) {
  const Transform& t = object.transform();
  glm::vec2 offset(t.localPosition);
  if (object.isUi() && object.parent()) {
    const Object& parent = *object.parent();
    glm::vec2 parentSize = parent.RectSize();
    glm::vec2 parentPivot = parent.isUi() ? parent.transform().pivot : glm::vec2(0.5f);
    // With split anchors, the reference point lies between them at the pivot's fraction.
    glm::vec2 anchor = t.anchorMin + (t.anchorMax - t.anchorMin) * t.pivot;
    // Measured from the parent's pivot. In a 1080 x 1920 parent with a central pivot, both anchors
    // at (1, 1) and position (-20, -30) give (520, 930).
    offset += -parentPivot * parentSize + anchor * parentSize;
  }
  float r = glm::radians(t.localAngle);
  float c = std::cos(r), s = std::sin(r);
  // Scales first, then rotates, both about the object's pivot.
  Affine rotateScale(c * t.localScale.x, s * t.localScale.x, 0, -s * t.localScale.y, c * t.localScale.y, 0, 0,
                     0, 1);
  return Translate(offset) * rotateScale;
}

// Keeps overwriting on the way up, so the topmost canvas wins, possibly the object's own; null
// when there is none.
Canvas* RootCanvas(const Object& object) {
  Canvas* root = nullptr;
  for (const Object* o = &object; o; o = o->parent())
    if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  return root;
}

Affine ToCanvas(const Object& object) {
  Canvas* root = RootCanvas(object);
  if (!root) return object.LocalToWorld();
  Affine m(1.0f);
  // Stops below the root, whose own matrix is left out. Each ancestor multiplies from the left
  // because it applies after its children.
  for (const Object* o = &object; o && o != root->object(); o = o->parent()) m = LocalMatrix(*o) * m;
  return m;
}

glm::vec2 CanvasCentre(const Object& object) {
  glm::vec3 c = ToCanvas(object) * glm::vec3(LocalRect(object).centre(), 1.0f);
  return {c.x, c.y};
}

bool Contains(const Object& object, glm::vec2 canvasPoint) {
  Affine m = ToCanvas(object);
  // An object scaled to zero has no inverse matrix and can't be hit.
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;
  glm::vec3 local = glm::inverse(m) * glm::vec3(canvasPoint, 1.0f);
  return LocalRect(object).Contains({local.x, local.y});
}

std::vector<Canvas*> Layers(bool inWorld) {
  std::vector<Canvas*> layers;
  auto* engine = Engine::TryGet();
  if (!engine) return layers;
  engine->scenes().Walk([&](Object& o) {
    if (o.destroyed()) return;
    auto* canvas = o.GetComponent<Canvas>();
    if (!canvas || !canvas->enabled() || !canvas->drawsAlone()) return;
    if (canvas->drawsInWorld() == inWorld) layers.push_back(canvas);
  });
  // Ascending, so the highest order comes last; a stable sort keeps canvases of equal order in
  // walk order.
  std::stable_sort(layers.begin(), layers.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return layers;
}

float GroupAlpha(const Object& object) {
  float alpha = 1.0f;
  for (const Object* o = &object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled())
        alpha *= group->alpha();
  return alpha;
}

// One enabled group with interactable off blocks everything below it; a group further down can't
// allow it again.
bool GroupsAllowInteraction(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get());
          group && group->enabled() && !group->interactable)
        return false;
  return true;
}

void DrawLayer(Canvas& canvas, DrawContext& context) {
  Object& o = canvas.node();
  const SDL_Rect clip = context.clip;
  Inherited in;
  Affine m(1.0f);
  if (!canvas.isRootCanvas()) {
    // A nested layer keeps its place and the fading of the groups above it, not their clipping.
    m = ToCanvas(o);
    // Begins at the parent because DrawTree multiplies in the canvas's own group; counted twice,
    // 0.5 would become 0.25.
    if (o.parent()) in.alpha = GroupAlpha(*o.parent());
  }
  DrawTree(o, context, m, in, clip);
}

}  // namespace Ui

}  // namespace engine
