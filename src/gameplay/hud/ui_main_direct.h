#pragma once

#include "engine/component.h"

namespace engine {
class Canvas;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// Brings the game view in and out, and sets the drawing orders of piece, target, background and
// particles for the home, game and hidden states.
class UIMainDirect : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;

  void ShowGame();
  void HideGame();
  void ShowHome();
  void ShowMode();
  void ShowLevelSelect();

 private:
  void SetOrders(int piece, int target, int background, int particle);

  engine::Handle<engine::Object> homeMenu_, modeMenu_, levelSelectMenu_, gameMenu_, gamePanel_;
  engine::Handle<engine::SpriteRenderer> player_, target_;
  engine::Handle<engine::Canvas> bgCanvas_;
  engine::Handle<engine::ParticleSystem> particle_;
};

// Gives its canvas the main camera once one exists.
class findcamera : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void Update() override;

 private:
  engine::Handle<engine::Canvas> canvas_;
};
