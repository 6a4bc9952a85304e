#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}

namespace platform {

// Draws the simulated advert source: the banner strip at the bottom of the screen, on a canvas above the
// panels and below the request lock and popups (sorting order 50), and the full-screen card above
// everything (5000), which takes all input. Each is an object template of its own; the source's state
// decides what shows.
class AdStandInView : public engine::Component {
 public:
  static constexpr const char* kBannerTemplate = "UI/StandIn/AdBanner";
  static constexpr const char* kCardTemplate = "UI/StandIn/AdCard";

  void Awake() override;
  void Update() override;
  // Shows what the source holds now.
  void Refresh();

 private:
  void ShowCountdown();

  engine::Handle<engine::Object> banner_;
  engine::Handle<engine::Object> card_;
  engine::Handle<engine::Text> bannerText_;
  engine::Handle<engine::Text> cardInfo_;
  engine::Handle<engine::Text> cardCountdown_;
  engine::Handle<engine::Object> cardProgress_;  // the bar's fill, as wide as the share of time run
  float cardProgressWidth_ = 0.0f;
};

}  // namespace platform
