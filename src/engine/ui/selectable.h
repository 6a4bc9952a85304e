#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Fields;

// Base of the controls that take presses: an interactable switch and the pressed and disabled looks,
// shown as a tint over everything the control draws.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) {
    interactable_ = on;
    StateChanged();
  }
  // Interactable, enabled, visible, and no group above it says otherwise.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  // The tint for the control's present state.
  Color StateTint() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  // Back to the normal look when shown or switched on again: hiding or switching off showed the disabled one.
  void OnEnable() override { StateChanged(); }
  void OnDisable() override {
    pressed_ = false;
    StateChanged();
  }

  Color pressedColor = Color::Rgb(0xc8c8c8);
  Color disabledColor = Color{0.62f, 0.62f, 0.62f, 0.6f};

 protected:
  // Called when the pressed or interactable state may have changed.
  virtual void StateChanged() {}
  // Reads interactable, pressedColor, disabledColor.
  void ConfigureSelectable(Fields& fields);

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
