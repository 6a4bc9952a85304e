/*
 * Feeds pointer and wheel input into a running engine and checks which UI object takes a press and
 * what the control on it then does. The fixture puts one canvas in the scene, and the tests fill
 * it with boxes placed in canvas units, with the origin at the centre and y pointing up. Input is
 * injected and then a frame is run, because the event system handles it during the frame. Hit
 * tests ask the event system directly and need no pointer input.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class UiEventsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas_ = MakeCanvas("Canvas", 0);
  }
  // The scene list takes ownership of the root, so the returned pointer is only borrowed.
  Object* MakeCanvas(const char* name, int order) {
    auto root = std::make_unique<Object>(name);
    root->AddComponent<Canvas>()->SetSortingOrder(order);
    return engine_->scenes().AddRoot(std::move(root));
  }
  // Gives a child that can be hit. The position is relative to the parent, and the size is the
  // true size only while both anchors coincide, since sizeDelta is added to the span between them.
  static Object* Box(Object* parent, const char* name, glm::vec2 pos, glm::vec2 size) {
    Object* o = parent->CreateChild(name);
    o->SetUi(true);
    o->transform().localPosition = {pos, 0};
    o->transform().sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  // A button that counts its clicks.
  Object* CountingButton(Object* parent, const char* name, glm::vec2 pos, int* clicks) {
    Object* o = Box(parent, name, pos, {200, 100});
    // The lambda keeps the bare pointer, so the counter has to live as long as clicks can arrive.
    o->AddComponent<Button>()->onClick.Add([clicks] { ++*clicks; });
    return o;
  }
  // Runs one frame per phase, so each phase is handled before the next is injected. A Tap
  // therefore takes two frames.
  void Pointer(PointerPhase phase, glm::vec2 at) {
    engine_->input().InjectPointer(phase, at);
    Frames(1);
  }
  void Tap(glm::vec2 at) {
    Pointer(PointerPhase::Down, at);
    Pointer(PointerPhase::Up, at);
  }
  EventSystem& events() { return engine_->eventSystem(); }

  Object* canvas_ = nullptr;
};

TEST_F(UiEventsTest, HitTestTakesTheTopmostTargetAndRespectsGroupsAndTransforms) {
  Object* under = Box(canvas_, "Under", {0, 0}, {400, 400});
  Object* over = Box(canvas_, "Over", {0, 0}, {200, 200});
  EXPECT_EQ(events().HitTest({0, 0}), over);  // later sibling is on top
  // (150, 150) lies beyond Over's half size of 100 but within Under's 200, while (300, 0) misses
  // both.
  EXPECT_EQ(events().HitTest({150, 150}), under);
  EXPECT_EQ(events().HitTest({300, 0}), nullptr);

  // A group that does not block raycasts lets presses through to what lies below.
  over->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(events().HitTest({0, 0}), under);

  // A canvas of higher sorting order is above, whatever the scene order.
  Object* top = MakeCanvas("Top", 5);
  // Moved to the front of the scene order, Top would lie beneath the first canvas if siblings
  // decided. Only its order of 5 against 0 puts it above.
  top->SetSiblingIndex(0);
  Object* popup = Box(top, "Popup", {0, 0}, {50, 50});
  EXPECT_EQ(events().HitTest({0, 0}), popup);
  popup->GetComponent<Image>()->SetRaycastTarget(false);
  // With Popup out of the way, Over is next in line, but its group still lets presses through, so
  // the hit lands on Under.
  EXPECT_EQ(events().HitTest({0, 0}), under);

  // Rotation and scale: a 200 x 20 bar turned upright and doubled reaches (0, 190) but not (100, 0).
  Object* bar = Box(canvas_, "Bar", {0, 0}, {200, 20});
  // The half sizes 100 x 10 double to 200 x 20 and swap axes in the turn, so the bar covers x from
  // -20 to 20 and y from -200 to 200.
  bar->transform().localAngle = 90;
  bar->transform().localScale = {2, 2, 1};
  EXPECT_EQ(events().HitTest({0, 190}), bar);
  EXPECT_EQ(events().HitTest({100, 0}), under);

  // A mask hides what lies outside it from presses too.
  Object* view = Box(canvas_, "View", {0, -700}, {100, 100});
  view->AddComponent<RectMask>();
  // Overflow spans x from -300 to 300, but the mask cuts it to -50 to 50. At (250, -700) nothing
  // else lies below, hence the null result.
  Object* overflow = Box(view, "Overflow", {0, 0}, {600, 100});
  EXPECT_EQ(events().HitTest({0, -700}), overflow);
  EXPECT_EQ(events().HitTest({250, -700}), nullptr);
}

TEST_F(UiEventsTest, ClickNeedsPressAndReleaseOnAnInteractableButton) {
  int clicks = 0;
  Object* button = CountingButton(canvas_, "btnOK", {0, 0}, &clicks);
  Object* label = Box(button, "Label", {0, 0}, {100, 40});
  // The label trades its image for a text yet still lies over the button, so the press has to
  // climb from the label to the parent that handles clicks.
  label->RemoveComponent(label->GetComponent<Image>());
  label->AddComponent<Text>()->SetText("OK");

  Tap({0, 0});  // on the label: the button above it takes it
  EXPECT_EQ(clicks, 1);
  // PressTarget names the object that will handle the press, where HitTest names the one on top.
  EXPECT_EQ(events().PressTarget({0, 0}), button);

  Pointer(PointerPhase::Down, {0, 0});
  Pointer(PointerPhase::Up, {500, 500});  // released elsewhere
  EXPECT_EQ(clicks, 1);

  button->GetComponent<Button>()->SetInteractable(false);
  Tap({0, 0});
  // Switched back on so that the group on the canvas is the only thing left to stop the second
  // tap.
  button->GetComponent<Button>()->SetInteractable(true);
  canvas_->AddComponent<CanvasGroup>()->interactable = false;
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, ButtonUnderAnInactiveParentNeitherClicksNorBlocks) {
  int clicks = 0, behind = 0;
  CountingButton(canvas_, "Behind", {0, 0}, &behind);
  Object* panel = Box(canvas_, "Panel", {0, 0}, {600, 600});
  CountingButton(panel, "btnHidden", {0, 0}, &clicks);
  // Deactivating the panel takes its button out as well. Both the panel and that button were drawn
  // over Behind, so the click on Behind shows that neither blocks any more.
  panel->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(behind, 1);
}

TEST_F(UiEventsTest, DragInAScrollViewMovesItAndDoesNotClickTheButtonInIt) {
  Object* view = Box(canvas_, "Scroll", {0, 0}, {400, 400});
  view->AddComponent<RectMask>();
  Object* content = view->CreateChild("Content");
  content->transform().anchorMin = {0, 1};
  // Stretched across the view and hung from its top edge by the pivot, so localPosition.y is the
  // scroll offset and grows as the content moves up.
  content->transform().anchorMax = {1, 1};
  content->transform().pivot = {0.5f, 1};
  content->transform().sizeDelta = {0, 1000};
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  int clicks = 0;
  Object* row = CountingButton(content, "Row", {0, -150}, &clicks);
  // Anchored to the content's top, the row's centre is 150 below the view's top edge at 200. That
  // is y = 50, where the tap lands.
  row->transform().anchorMin = row->transform().anchorMax = {0.5f, 1};
  Frames(1);
  float top = content->transform().localPosition.y;

  Tap({0, 50});
  EXPECT_EQ(clicks, 1);

  Pointer(PointerPhase::Down, {0, 50});
  Pointer(PointerPhase::Move, {0, 60});
  Pointer(PointerPhase::Move, {0, 150});
  // The offset is measured from the press: 150 - 50 = 100, with the first short move of 10
  // included.
  EXPECT_FLOAT_EQ(content->transform().localPosition.y, top + 100);  // follows the finger
  // The row has moved up by 100 too, so the release still lands on it. The click is missing
  // because of the drag, not because the finger left the button.
  Pointer(PointerPhase::Up, {0, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(content->transform().localPosition.y, top + 100);  // and flings on a little
  // The answer outlives the release and still describes the last press.
  EXPECT_TRUE(events().PressTakenByUi());

  // Never dragged beyond its ends, and the wheel scrolls too.
  Pointer(PointerPhase::Down, {0, 0});
  Pointer(PointerPhase::Move, {0, -2000});
  Pointer(PointerPhase::Up, {0, -2000});
  // Lets leftover motion die down before the exact comparison.
  Frames(30);
  EXPECT_FLOAT_EQ(content->transform().localPosition.y, top);
  // The normalized position is 1 at the top and 0 at the bottom.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  engine_->input().InjectWheel(-3, {0, 0});
  Frames(1);
  // A negative wheel step moves towards the end of the content, so the offset grows.
  EXPECT_FLOAT_EQ(content->transform().localPosition.y, top + 3 * scroll->scrollSensitivity);
  scroll->SetVerticalNormalizedPosition(0);
  // The full range is the content's height less the view's: 1000 - 400 = 600.
  EXPECT_FLOAT_EQ(content->transform().localPosition.y, top + 600);
}

TEST_F(UiEventsTest, PressOutsideTheUiIsLeftToTheBoard) {
  Box(canvas_, "Hud", {0, 800}, {1080, 200});
  Pointer(PointerPhase::Down, {0, 0});
  EXPECT_FALSE(events().PressTakenByUi());
  // The press stays readable from the input, so code outside the UI can act on it.
  EXPECT_TRUE(engine_->input().pointerDown());
  Pointer(PointerPhase::Up, {0, 0});
  // The Hud covers y from 700 to 900, so this press lands on it, unlike the one at the origin.
  Pointer(PointerPhase::Down, {0, 850});
  EXPECT_TRUE(events().PressTakenByUi());
  EXPECT_TRUE(events().PointerOverUi());
}

TEST_F(UiEventsTest, TogglesInAGroupKeepOneOn) {
  auto* group = canvas_->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<bool> changes;
  for (int i = 0; i < 2; ++i) {
    auto* t = Box(canvas_, "Tab", {i * 300.0f, 0}, {200, 100})->AddComponent<Toggle>();
    t->SetGroup(group);
    t->onValueChanged.Add([&changes](bool on) { changes.push_back(on); });
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  Tap({300, 0});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  Tap({300, 0});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  // The first true comes from SetIsOn. The tap then turns the old toggle off before the new one
  // on, and the second tap reports nothing.
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(UiEventsTest, DropdownOpensAboveEverythingAndChooses) {
  Object* box = Box(canvas_, "languageDropdown", {0, 0}, {400, 100});
  Object* caption = Box(box, "Label", {0, 0}, {400, 100});
  caption->RemoveComponent(caption->GetComponent<Image>());
  auto* text = caption->AddComponent<Text>();
  auto* dropdown = box->AddComponent<Dropdown>();
  dropdown->captionText = text;
  dropdown->SetOptions({"繁體中文", "简体中文", "English"});
  std::vector<int> chosen;
  dropdown->onValueChanged.Add([&chosen](int v) { chosen.push_back(v); });
  // Updates the caption but not the listeners, so the list of choices starts empty.
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(text->text(), "English");
  // Something drawn later covers the place where the list opens.
  Box(canvas_, "Cover", {0, -300}, {1080, 400});

  Tap({0, 0});
  // Stops here if the list did not open, since the next line reads it.
  ASSERT_TRUE(dropdown->expanded());
  // Items are numbered from zero, so this is the second option.
  Object* item = dropdown->list()->Find("Item 1");
  ASSERT_NE(item, nullptr);
  glm::vec2 at = Ui::CanvasCentre(*item);
  EXPECT_LT(at.y, -50);  // below the control
  Tap(at);
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(text->text(), "简体中文");
  EXPECT_EQ(chosen, std::vector<int>{1});

  // A press outside the open list closes it without a choice.
  Tap({0, 0});
  ASSERT_TRUE(dropdown->expanded());
  // (0, 800) is clear of the control, the cover and the list.
  Tap({0, 800});
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(chosen, std::vector<int>{1});
}

}  // namespace
