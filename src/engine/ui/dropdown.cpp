/*
 * Builds a dropdown's list out of ordinary UI objects when it opens and destroys them when it
 * closes. Show makes a full-screen blocker under the root canvas and a list under the control, one
 * sorting order higher, with an item per option. The blocker and the items carry a DropdownPart,
 * which leads a click back to Hide or Choose. The list_ handle doubles as the open flag, so Show
 * sets it and Hide resets it.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

QB_COMPONENT(Dropdown);

namespace {
// The open list and the press catcher behind it draw above every ordinary layer.
constexpr int kBlockerOrder = 30000;
// One above the blocker, so the hit test, which goes from the top layer down, meets the items
// first.
constexpr int kListOrder = 30001;
constexpr float kListPadding = 12.0f;
}  // namespace

// A part of an open list: an item (chooses its index) or the catcher behind the list (closes it).
class DropdownPart : public Component, public PointerClickHandler {
 public:
  Handle<Dropdown> owner;
  // Stays -1 on the blocker; items get 0 and up, which is how OnPointerClick tells a choice from a
  // dismissal.
  int index = -1;
  void OnPointerClick(PointerEventData&) override {
    if (!owner) return;
    if (index >= 0)
      owner->Choose(index);
    else
      owner->Hide();
  }
};

void Dropdown::Configure(Fields& fields) {
  ConfigureSelectable(fields);
  fields.Get("options", options_);
  fields.Get("value", value_);
  fields.Ref("captionText", captionText);
  fields.Get("listSprite", listSprite);
  fields.Get("listBorder", listBorder);
  fields.Get("listColor", listColor);
  fields.Get("itemColor", itemColor);
  fields.Get("selectedColor", selectedColor);
  fields.Get("textColor", textColor);
  fields.Get("itemHeight", itemHeight);
  fields.Get("fontSize", fontSize);
}

void Dropdown::Start() {
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The blocker hangs from the root canvas, not from this control, so it would stay over the
  // screen if only the control went away.
  Hide();
}

void Dropdown::OnDestroy() {
  Hide();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // The inner max keeps the range valid for an empty list, where value_ becomes 0. Going from five
  // options to three turns value 4 into 2, without invoking onValueChanged.
  value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  if (options_.empty()) return;
  // With three options, 7 becomes 2. The comparison below uses the clamped value, so asking for 7
  // while 2 is chosen notifies nobody.
  value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  if (value == value_) return;
  value_ = value;
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  if (options_.empty()) return;
  value_ = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // Configure stores the value without a range check, so the index is tested here; when it is out
  // of range the caption keeps its text.
  if (captionText && value_ >= 0 && value_ < static_cast<int>(options_.size()))
    captionText->SetText(options_[static_cast<size_t>(value_)]);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded())
    Hide();
  else
    Show();
}

void Dropdown::Choose(int index) {
  // Closing first means that listeners of onValueChanged already find expanded() false.
  Hide();
  SetValue(index);
}

void Dropdown::Show() {
  if (expanded() || options_.empty()) return;
  Canvas* root = Ui::RootCanvas(node());
  if (!root) return;

  Object* blocker = root->node().CreateChild("Blocker");
  blocker->SetUi(true);
  blocker->transform().anchorMin = {0, 0};
  blocker->transform().anchorMax = {1, 1};
  blocker->transform().sizeDelta = {0, 0};
  auto* blockerCanvas = blocker->AddComponent<Canvas>();
  blockerCanvas->SetOverrideSorting(true);
  blockerCanvas->SetSortingOrder(kBlockerOrder);
  // Invisible, yet still hit: the hit test looks at raycastTarget, which is on by default, and not
  // at alpha.
  blocker->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0});
  blocker->AddComponent<DropdownPart>()->owner = this;
  blocker_ = blocker;

  // Three options at the default height give 3 * 96 + 2 * 12 = 312 units.
  float height = itemHeight * static_cast<float>(options_.size()) + 2 * kListPadding;
  // Below the control when it fits on screen, else above it.
  UiRect own = Ui::LocalRect(node());
  glm::vec3 bottom = Ui::ToCanvas(node()) * glm::vec3(own.centre().x, own.min.y, 1.0f);
  // The screen's lower edge is at y = -960. With a height of 312, a control whose bottom is at
  // -600 reaches -912 and opens downwards; one at -700 would reach -1012 and opens upwards.
  bool below = bottom.y - height >= -kCanvasSize.y * 0.5f;

  Object* list = node().CreateChild("Dropdown List");
  list->SetUi(true);
  Transform& t = list->transform();
  // Both anchors lie on one edge of the control and the pivot on the list's facing edge, so the
  // list touches the control and grows away from it.
  t.anchorMin = {0, below ? 0.0f : 1.0f};
  t.anchorMax = {1, below ? 0.0f : 1.0f};
  t.pivot = {0.5f, below ? 1.0f : 0.0f};
  t.sizeDelta = {0, height};
  auto* listCanvas = list->AddComponent<Canvas>();
  listCanvas->SetOverrideSorting(true);
  listCanvas->SetSortingOrder(kListOrder);
  auto* background = list->AddComponent<Image>();
  background->SetColor(listColor);
  if (!listSprite.empty()) {
    background->SetSprite(listSprite);
    background->type = ImageType::Sliced;
    background->border = glm::vec4(listBorder);
  }
  for (size_t i = 0; i < options_.size(); ++i) {
    Object* item = list->CreateChild("Item " + std::to_string(i));
    Transform& it = item->transform();
    it.anchorMin = {0, 1};
    it.anchorMax = {1, 1};
    it.pivot = {0.5f, 1.0f};
    it.sizeDelta = {-2 * kListPadding, itemHeight};
    // Measured down from the list's top edge: at the default height item 2 starts at -12 - 2 * 96
    // = -204.
    it.localPosition = {0, -kListPadding - itemHeight * static_cast<float>(i), 0};
    item->AddComponent<Image>()->SetColor(static_cast<int>(i) == value_ ? selectedColor : itemColor);
    auto* part = item->AddComponent<DropdownPart>();
    part->owner = this;
    part->index = static_cast<int>(i);
    Object* label = item->CreateChild("Label");
    label->transform().anchorMin = {0, 0};
    label->transform().anchorMax = {1, 1};
    label->transform().sizeDelta = {-48, 0};
    auto* text = label->AddComponent<Text>();
    text->SetText(options_[i]);
    text->fontSize = fontSize;
    text->bestFit = true;
    text->maxSize = fontSize;
    text->minSize = fontSize / 2;
    text->wrap = false;
    text->alignment = TextAnchor::MiddleLeft;
    text->SetColor(textColor);
    text->SetRaycastTarget(false);
  }
  list_ = list;
}

void Dropdown::Hide() {
  if (list_) list_->Destroy();
  if (blocker_) blocker_->Destroy();
  // Reset at once, so expanded() is false right after the call and a second Hide finds nothing to
  // destroy.
  list_.reset();
  blocker_.reset();
}

}  // namespace engine
