#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
class Rewarded;

// The hourly reward box: counts down to "NextRewardTime", then offers 60 coins for an advert and starts
// counting again.
class AdReward : public engine::Component {
 public:
  static constexpr int kCoins = 60;
  static constexpr float kRefreshSeconds = 0.5f;
  static constexpr int kOpenDelayFrames = 15;

  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void Update() override;

  void Count();
  void OpenReward();
  void OnOpenReward();
  // The box's button where a press stands for a watched advert: the reward when the box is ready.
  void Claim();

  // "hh:mm:ss" of a span of whole seconds (none below 0).
  static std::string SpanText(long long seconds);

  bool isCounting = false;
  long long next = 0;     // seconds since 1970 when the box opens
  long long current = 0;  // now, at the last look
  float hour = 1.0f;
  float timer = 0.0f;
  float totalSecond = 0.0f;  // set in the scene; no rule reads it

 private:
  engine::Routine OpenRewardCo();
  void ShowReady();

  engine::Handle<engine::Text> timerText_;
  engine::Handle<engine::Animator> ani_;
  std::string available_, unavailable_;
  engine::Handle<engine::Image> box_;
  engine::Handle<Rewarded> rewarded_;
  engine::Handle<engine::Object> boxGif_;
};
