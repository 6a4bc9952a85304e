/*
 * Polls the button each frame and swaps its face and label position to match. Update and OnDisable
 * both go through Show, which acts only when the pressed state changes.
 */
#include "screens/common/button_look.h"

#include "engine/fields.h"
#include "engine/render/sprite.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

QB_COMPONENT(ButtonLook);

void ButtonLook::Configure(engine::Fields& fields) {
  fields.Ref("face", face_);
  fields.Ref("label", label_);
  fields.Get("sink", sink_);
  std::string sprite;
  if (fields.Get("sprite", sprite)) sprite_ = sprite;
}

void ButtonLook::Start() {
  SetSprite(sprite_);
}

void ButtonLook::SetSprite(const std::string& sprite) {
  sprite_ = sprite;
  if (sprite_.empty()) return;
  normal_ = engine::Sprite::Load(sprite_);
  sunken_ = engine::Sprite::Load(sprite_ + "_pressed");
  // A colour change in the middle of a press keeps the sunken face, as long as the new sprite has
  // one.
  if (face_ && normal_) face_->SetSprite(shownPressed_ && sunken_ ? sunken_ : normal_);
}

void ButtonLook::Update() {
  auto* button = node().GetComponent<engine::Button>();
  Show(button && button->pressed() && button->IsInteractable());
}

void ButtonLook::OnDisable() {
  Show(false);
}

void ButtonLook::Show(bool pressed) {
  if (pressed == shownPressed_) return;
  shownPressed_ = pressed;
  if (face_ && normal_) face_->SetSprite(pressed && sunken_ ? sunken_ : normal_);
  // The shift is relative: a label at 5 with a sink of 12 goes to -7 and back to 5. The early
  // return above keeps it from adding up frame after frame.
  if (label_) label_->transform().localPosition.y += pressed ? -sink_ : sink_;
}
