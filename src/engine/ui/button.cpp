#include "engine/ui/button.h"

#include "engine/fields.h"
#include "engine/render/sprite.h"
#include "engine/templates.h"
#include "engine/ui/image.h"

namespace engine {

QB_COMPONENT(Button);

void Button::Configure(Fields& fields) {
  ConfigureSelectable(fields);
  fields.Get("pressedSprite", pressedSprite);
  fields.Get("disabledSprite", disabledSprite);
}

void Button::StateChanged() {
  if (pressedSprite.empty() && disabledSprite.empty()) return;
  auto* image = node().GetComponent<Image>();
  if (!image) return;
  // Code may have changed the picture since the last swap; that picture is the normal one then.
  if (image->sprite() != shown_ || !shown_) normal_ = image->sprite();
  const std::string& path = !IsInteractable() ? disabledSprite : pressed() ? pressedSprite : std::string();
  shown_ = path.empty() ? normal_ : Sprite::Load(path);
  image->SetSprite(shown_);
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
