/*
 * Places UI rects by anchors, pivots and layout components and compares them, in canvas space,
 * with figures worked out by hand. Child sets the placement and CanvasRect reads back where the
 * object ended up. Tests with layout components have to call Ui::LayoutAll before reading, since
 * they run no frame that could do it for them.
 */
#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class UiLayoutTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto root = std::make_unique<Object>("Canvas");
    root->AddComponent<Canvas>();
    canvas_ = engine_->scenes().AddRoot(std::move(root));
  }
  // A UI child with the given placement.
  static Object* Child(Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                       glm::vec2 size, glm::vec2 pos = {0, 0}) {
    Object* o = parent->CreateChild("Child");
    o->SetUi(true);
    auto& t = o->transform();
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.pivot = pivot;
    t.sizeDelta = size;
    t.localPosition = {pos, 0};
    return o;
  }
  static UiRect CanvasRect(const Object& o) {
    Affine m = Ui::ToCanvas(o);
    UiRect local = Ui::LocalRect(o);
    // The third component of 1 makes the translation apply. Two opposite corners are enough
    // because no test here rotates a rect.
    glm::vec3 lo = m * glm::vec3(local.min, 1), hi = m * glm::vec3(local.max, 1);
    // Sorting each axis keeps min below max even if a transform mirrors the rect.
    return {glm::min(glm::vec2(lo), glm::vec2(hi)), glm::max(glm::vec2(lo), glm::vec2(hi))};
  }
  Object* canvas_ = nullptr;
};

TEST_F(UiLayoutTest, AnchorsPivotsAndStretchPlaceTheRectInsideItsParent) {
  // A 400 x 200 parent whose pivot is its lower left corner, at canvas (100, 50).
  Object* parent = Child(canvas_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {100, 50});
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, size, pos;
    glm::vec2 min, max;
  };
  // The parent covers (100, 50) to (500, 250). Top right: the pivot sits at (500 - 10, 250 - 5) =
  // (490, 245), and taking off 40 x 20 gives (450, 225). Stretched: the size is added to the
  // anchor span, 400 - 20 = 380 by 200 - 40 = 160, around the centre (300, 150). Across the
  // bottom: the width is the full 400, the height is 30 because the anchors share one y, and the
  // lower edge is 50 + 10 = 60.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {280, 140}, {320, 160}},
      {"top right, pivot top right", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}, {450, 225}, {490, 245}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {110, 70}, {490, 230}},
      {"stretched across, at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10}, {100, 60}, {500, 90}},
  };
  for (const Case& c : cases) {
    Object* child = Child(parent, c.anchorMin, c.anchorMax, c.pivot, c.size, c.pos);
    UiRect r = CanvasRect(*child);
    EXPECT_NEAR(r.min.x, c.min.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.min.y, c.min.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.max.x, c.max.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.max.y, c.max.y, 1e-3f) << c.what;
    // The engine's own placement agrees with the UI's.
    Affine world = child->LocalToWorld(), ui = Ui::ToCanvas(*child);
    // The third column of the matrix is its translation, so this compares where the two paths put
    // the object's origin.
    EXPECT_NEAR(world[2][0], ui[2][0], 1e-3f) << c.what;
    EXPECT_NEAR(world[2][1], ui[2][1], 1e-3f) << c.what;
  }
}

TEST_F(UiLayoutTest, RootCanvasIsTheReferenceScreenWhateverItsFileSays) {
  auto root = std::make_unique<Object>("Other");
  root->SetUi(true);
  // This size and the position after it must have no effect: a root canvas always spans the
  // reference size around the origin.
  root->transform().sizeDelta = {10, 10};
  root->transform().localPosition = {300, 300, 0};
  root->AddComponent<Canvas>();
  Object* other = engine_->scenes().AddRoot(std::move(root));
  // Stretched with no margin, this child has exactly the rect of its root, which makes the root's
  // own rect visible.
  Object* full = Child(other, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  UiRect r = CanvasRect(*full);
  EXPECT_EQ(r.min, -kCanvasSize * 0.5f);
  EXPECT_EQ(r.max, kCanvasSize * 0.5f);
}

TEST_F(UiLayoutTest, VerticalLayoutStacksVisibleChildrenAndFitterGrowsTheContent) {
  Object* content = Child(canvas_, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {300, 0});
  auto* layout = content->AddComponent<VerticalLayout>();
  layout->spacing = 10;
  layout->padding = {5, 5, 20, 20};
  layout->childControlWidth = true;
  // The content starts with height 0 and gets its height from the fitter. Its pivot is at the top,
  // so it grows downwards.
  content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  Object* a = Child(content, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 100});
  Object* hidden = Child(content, {0, 1}, {0, 1}, {0.5f, 0.5f}, {50, 500});
  // The hidden child must add neither its 500 units nor a second gap of 10.
  hidden->SetActive(false);
  Object* b = Child(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 60});
  Ui::LayoutAll();

  // Top padding, first child, one gap, second child and bottom padding make 210.
  EXPECT_FLOAT_EQ(content->RectSize().y, 20 + 100 + 10 + 60 + 20);
  UiRect top = CanvasRect(*content), ra = CanvasRect(*a), rb = CanvasRect(*b);
  EXPECT_NEAR(ra.max.y, top.max.y - 20, 1e-3f);
  EXPECT_NEAR(rb.max.y, ra.min.y - 10, 1e-3f);
  // The last child ends one bottom padding above the content's edge, which ties the stacking to
  // the fitted height.
  EXPECT_NEAR(rb.min.y, top.min.y + 20, 1e-3f);
  // Both take the inner width, whatever their own pivot.
  for (const UiRect& r : {ra, rb}) {
    // The inner width is 300 - 5 - 5 = 290, although one child asks for 0 on stretched anchors and
    // the other for 80.
    EXPECT_NEAR(r.min.x, top.min.x + 5, 1e-3f);
    EXPECT_NEAR(r.max.x, top.max.x - 5, 1e-3f);
  }
}

TEST_F(UiLayoutTest, GridFillsRowsLeftToRight) {
  Object* grid = Child(canvas_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {330, 400});
  auto* layout = grid->AddComponent<GridLayout>();
  // Three cells and two gaps take 3 * 100 + 2 * 15 = 330, exactly the width of the grid, so the
  // fit has to include equality. The third column starts at 2 * (100 + 15) = 230, and the second
  // row lies 50 + 10 = 60 below the top.
  layout->cellSize = {100, 50};
  layout->spacing = {15, 10};
  std::vector<Object*> cells;
  cells.reserve(5);
  // The children start at 1 x 1 and anchored to the lower left, so both their size and their place
  // must come from the grid.
  for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}));
  Ui::LayoutAll();
  UiRect g = CanvasRect(*grid);
  // Three fit across 330 units; the fourth starts the second row.
  EXPECT_NEAR(CanvasRect(*cells[2]).min.x, g.min.x + 230, 1e-3f);
  EXPECT_NEAR(CanvasRect(*cells[3]).min.x, g.min.x, 1e-3f);
  EXPECT_NEAR(CanvasRect(*cells[3]).max.y, g.max.y - 60, 1e-3f);
  EXPECT_EQ(cells[4]->RectSize(), glm::vec2(100, 50));
}

}  // namespace
