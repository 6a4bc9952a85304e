#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

// The chunky look of the shared buttons: while pressed, the face shows its sunken picture (the sprite's
// "_pressed" variant) and the label sinks with it. The disabled look is the button's own tint.
//
//   <ButtonLook face="Face" sprite="Sprites/ui/btn_green" label="Label"/>
class ButtonLook : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Gives the button another colour (a sprite path without the "_pressed" suffix).
  void SetSprite(const std::string& sprite);

 private:
  void Show(bool pressed);

  engine::Handle<engine::Image> face_;
  engine::Handle<engine::Object> label_;
  std::string sprite_;
  std::shared_ptr<engine::Sprite> normal_, sunken_;
  float sink_ = 12.0f;
  bool shownPressed_ = false;
};
