/*
 * Sizes and places UI objects according to the layout components on them. LayoutTree walks down to
 * the children first, so a parent measures children that have already been fitted. On one object
 * the fitters run before the groups, because a group aligns its children inside the rectangle a
 * fitter may just have changed. The groups share Children, InnerRect and Place, and a fitter asks
 * a group for its PreferredSize. Sizes are read afresh on each pass, so running it again picks up
 * changed children.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"

namespace engine {

QB_COMPONENT(VerticalLayout);
QB_COMPONENT(HorizontalLayout);
QB_COMPONENT(GridLayout);
QB_COMPONENT(ContentSizeFitter);

namespace {

// x: 0 left, 0.5 centre, 1 right; y: 1 upper, 0.5 middle, 0 lower.
glm::vec2 Factors(TextAnchor a) {
  // Relies on the enumerators running row by row from the upper left: value 5 gives column 2, row
  // 1, and so {1, 0.5}.
  int i = static_cast<int>(a);
  int column = i % 3, row = i / 3;
  return {column * 0.5f, 1.0f - row * 0.5f};
}

struct Inner {
  glm::vec2 min, max;
};

// Padding is left, right, top, bottom while y points up, so the lower corner takes x and w. A
// rectangle from {0, 0} to {100, 50} with padding {10, 20, 5, 15} leaves {10, 15} to {80, 45}.
Inner InnerRect(const Object& o, const glm::vec4& padding) {
  UiRect r = Ui::LocalRect(o);
  return {{r.min.x + padding.x, r.min.y + padding.w}, {r.max.x - padding.y, r.max.y - padding.z}};
}

void LayoutTree(Object& o) {
  if (!o.activeSelf() || o.destroyed()) return;
  for (const auto& child : o.children()) LayoutTree(*child);
  // Checked after the recursion, so UI objects below a plain object are still laid out.
  if (!o.isUi()) return;
  for (auto& c : o.components())
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get()); fitter && fitter->enabled())
      fitter->Apply();
  for (auto& c : o.components())
    if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->enabled()) group->Apply();
}

}  // namespace

void LayoutGroup::ConfigureLayout(Fields& fields) {
  std::vector<float> p;
  if (fields.Get("padding", p)) {
    if (p.size() == 1)
      padding = glm::vec4(p[0]);
    else if (p.size() == 4)
      padding = {p[0], p[1], p[2], p[3]};
    else
      fields.Fail("padding needs one number or four (left right top bottom)");
  }
  GetTextAnchor(fields, "childAlignment", childAlignment);
}

std::vector<Object*> LayoutGroup::Children() const {
  std::vector<Object*> out;
  // A skipped child takes no room, so those after it close up; the rest keep their order, which is
  // the order of placing.
  for (auto& child : node().children())
    if (child->activeSelf() && child->isUi() && !child->destroyed()) out.push_back(child.get());
  return out;
}

void LayoutGroup::Place(Object& child, glm::vec2 corner, glm::vec2 size) {
  Transform& t = child.transform();
  const Object& parent = *child.parent();
  UiRect pr = Ui::LocalRect(parent);
  // With both anchors on one point nothing stretches, so sizeDelta is the full size.
  t.anchorMin = t.anchorMax = glm::vec2(0.0f);
  t.sizeDelta = size;
  // With anchors at the parent's lower left, the pivot sits at that corner plus the position.
  glm::vec2 pivotAt = corner + t.pivot * size;
  // The position counts from the parent's lower left, hence the subtraction. Parent min {-50,
  // -50}, corner {-40, 10}, size {20, 20} and a centred pivot put the pivot at {-30, 20} and the
  // position at {20, 70}; z is kept.
  t.localPosition = {pivotAt - pr.min, t.localPosition.z};
}

void VerticalLayout::Configure(Fields& fields) {
  ConfigureLayout(fields);
  fields.Get("spacing", spacing);
  fields.Get("childControlWidth", childControlWidth);
}

void VerticalLayout::Apply() {
  auto children = Children();
  Inner in = InnerRect(node(), padding);
  glm::vec2 f = Factors(childAlignment);
  float total = 0.0f;
  for (Object* c : children) total += c->RectSize().y;
  // The max keeps the unsigned count from wrapping below zero when there are no children.
  total += spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  // Free height is shared by the anchor: with 100 inside and 60 used, upper starts at the top
  // edge, middle 20 below it, lower 40 below it.
  float top = in.max.y - (in.max.y - in.min.y - total) * (1.0f - f.y);
  for (Object* c : children) {
    glm::vec2 size = c->RectSize();
    if (childControlWidth) size.x = in.max.x - in.min.x;
    float x = in.min.x + (in.max.x - in.min.x - size.x) * f.x;
    // `top` is the child's upper edge but Place wants the lower corner, so the height comes off
    // first.
    Place(*c, {x, top - size.y}, size);
    top -= size.y + spacing;
  }
}

glm::vec2 VerticalLayout::PreferredSize() const {
  glm::vec2 size(0.0f);
  auto children = Children();
  for (Object* c : children) {
    glm::vec2 s = c->RectSize();
    size.x = std::max(size.x, s.x);
    size.y += s.y;
  }
  if (!children.empty()) size.y += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

void HorizontalLayout::Configure(Fields& fields) {
  ConfigureLayout(fields);
  fields.Get("spacing", spacing);
  fields.Get("childControlHeight", childControlHeight);
}

void HorizontalLayout::Apply() {
  auto children = Children();
  Inner in = InnerRect(node(), padding);
  glm::vec2 f = Factors(childAlignment);
  float total = 0.0f;
  for (Object* c : children) total += c->RectSize().x;
  total += spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  // Free width goes to the left of the row by the same factor: none for left, half for centre, all
  // for right.
  float left = in.min.x + (in.max.x - in.min.x - total) * f.x;
  for (Object* c : children) {
    glm::vec2 size = c->RectSize();
    if (childControlHeight) size.y = in.max.y - in.min.y;
    float y = in.min.y + (in.max.y - in.min.y - size.y) * f.y;
    Place(*c, {left, y}, size);
    left += size.x + spacing;
  }
}

glm::vec2 HorizontalLayout::PreferredSize() const {
  glm::vec2 size(0.0f);
  auto children = Children();
  for (Object* c : children) {
    glm::vec2 s = c->RectSize();
    size.x += s.x;
    size.y = std::max(size.y, s.y);
  }
  if (!children.empty()) size.x += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

void GridLayout::Configure(Fields& fields) {
  ConfigureLayout(fields);
  fields.Get("cellSize", cellSize);
  fields.Get("spacing", spacing);
  fields.Get("constraintCount", constraintCount);
}

int GridLayout::Columns() const {
  if (constraintCount > 0) return constraintCount;
  float width = Ui::LocalRect(node()).size().x - padding.x - padding.y;
  // n columns have only n - 1 gaps, so one spacing is added before dividing: width 320, cells 100
  // and spacing 10 give 330 / 110 = 3. A grid too narrow for one cell still gets one column.
  return std::max(1, static_cast<int>((width + spacing.x) / (cellSize.x + spacing.x)));
}

void GridLayout::Apply() {
  auto children = Children();
  // Without this, columns would be 0 and the row count below would divide by it.
  if (children.empty()) return;
  Inner in = InnerRect(node(), padding);
  glm::vec2 f = Factors(childAlignment);
  // A single unfilled row counts only its own cells, so it is aligned by its real width.
  int columns = std::min(Columns(), static_cast<int>(children.size()));
  int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
  glm::vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                  rows * cellSize.y + (rows - 1) * spacing.y};
  float left = in.min.x + (in.max.x - in.min.x - block.x) * f.x;
  float top = in.max.y - (in.max.y - in.min.y - block.y) * (1.0f - f.y);
  for (size_t i = 0; i < children.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // Row 1 with cells 50 high and spacing 10 has its lower edge at top - 110.
    glm::vec2 corner{left + col * (cellSize.x + spacing.x), top - (row + 1) * cellSize.y - row * spacing.y};
    Place(*children[i], corner, cellSize);
  }
}

glm::vec2 GridLayout::PreferredSize() const {
  auto children = Children();
  int n = static_cast<int>(children.size());
  // An empty grid counts as one column and no rows: one cell wide, with no height but the padding.
  // With constraintCount 0 the columns follow from the object's present width.
  int columns = std::max(1, std::min(Columns(), std::max(n, 1)));
  int rows = (n + columns - 1) / columns;
  glm::vec2 size{columns * cellSize.x + (columns - 1) * spacing.x,
                 rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f};
  return size + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

void ContentSizeFitter::Configure(Fields& fields) {
  auto modes = {std::pair{"Unconstrained", FitMode::Unconstrained},
                std::pair{"PreferredSize", FitMode::PreferredSize}};
  fields.GetEnum("horizontalFit", horizontalFit, modes);
  fields.GetEnum("verticalFit", verticalFit, modes);
}

void ContentSizeFitter::Apply() {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  glm::vec2 wanted = Ui::LocalRect(node()).size();
  if (auto* group = node().GetComponent<LayoutGroup>()) {
    wanted = group->PreferredSize();
  } else if (auto* text = node().GetComponent<Text>()) {
    // Width 0 measures the text unwrapped; when only the height is fitted, wrapping text is
    // measured at its present width.
    float width = horizontalFit == FitMode::PreferredSize ? 0.0f : (text->wrap ? wanted.x : 0.0f);
    wanted = text->PreferredSize(width);
  } else {
    return;
  }
  Transform& t = transform();
  glm::vec2 parentSize = node().parent() ? node().parent()->RectSize() : glm::vec2(0.0f);
  // Spread anchors already supply part of the size, so sizeDelta holds the rest: anchors 0 to 1 in
  // a parent 300 wide, with 120 wanted, give -180.
  glm::vec2 stretch = (t.anchorMax - t.anchorMin) * parentSize;
  if (horizontalFit == FitMode::PreferredSize) t.sizeDelta.x = wanted.x - stretch.x;
  if (verticalFit == FitMode::PreferredSize) t.sizeDelta.y = wanted.y - stretch.y;
}

namespace Ui {

void Layout(Object& root) {
  LayoutTree(root);
}

void LayoutAll() {
  auto* engine = Engine::TryGet();
  if (!engine) return;
  for (Scene* scene : engine->scenes().AllScenes())
    for (const auto& root : scene->roots()) LayoutTree(*root);
}

}  // namespace Ui

}  // namespace engine
