#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

// The reward popup of the offline menus: adds its coins to "Coin" when it opens, and on its open button
// refreshes whichever coin text sent the player here.
class Rewarded : public engine::Component {
 public:
  static constexpr int kBoxDelayFrames = 15;

  void Configure(engine::Fields& fields) override;

  int totalRewardedHint = 0;  // set in the scene; no rule reads it

  void Active(const std::string& title, int c);
  void OpenReward();
  void FireWork();
  void Deactive();
  void RefreshTotalHint();
  void LoginLeaderboard();

  // The level controller's reward box: the popup found in the scene opens with `coins` 15 frames later.

 private:
  std::vector<engine::Handle<engine::Object>> fireworks_;
  engine::Handle<engine::Animator> ani_;
  engine::Handle<engine::Text> totalCoinText_, coinRewardText_;
};

// Plays an effect object: its particle system when it has one, else it is shown and its animation
// started again.
void PlayEffect(engine::Object* effect);
