#pragma once

#include <memory>
#include <string>

#include "engine/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Sprite;

// A pressable control: onClick fires when a press that began on it is released over it while it is
// interactable. Shows a tint while pressed and when disabled, and can also swap the picture of its Image
// for pressedSprite / disabledSprite.
class Button : public Selectable, public PointerClickHandler {
 public:
  void Configure(Fields& fields) override;
  void OnPointerClick(PointerEventData& data) override;

  Signal<> onClick;
  std::string pressedSprite;
  std::string disabledSprite;

 protected:
  void StateChanged() override;

 private:
  std::shared_ptr<Sprite> normal_;
  std::shared_ptr<Sprite> shown_;
};

}  // namespace engine
