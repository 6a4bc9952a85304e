/*
 * Keeps a control's pressed state and picks its tint, where disabled wins over pressed; pointer
 * events end in StateChanged so that derived controls can refresh.
 */
#include "engine/ui/selectable.h"

#include "engine/fields.h"
#include "engine/ui/canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && Ui::GroupsAllowInteraction(node());
}

Color Selectable::StateTint() const {
  if (!IsInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  return Color{};
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
  StateChanged();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable, so a control disabled during the press does not stay
  // pressed.
  pressed_ = false;
  StateChanged();
}

void Selectable::ConfigureSelectable(Fields& fields) {
  fields.Get("interactable", interactable_);
  fields.Get("pressedColor", pressedColor);
  fields.Get("disabledColor", disabledColor);
}

}  // namespace engine
