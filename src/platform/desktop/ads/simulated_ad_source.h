#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/handle.h"

namespace platform {

class DesktopApplovinSdk;
class DesktopGoogleAdsSdk;
class DesktopIronSourceSdk;
class DesktopPangleSdk;
class DesktopVendorAdsSdk;
class AdStandInView;

enum class AdNetwork { Google, IronSource, Vendor, Pangle, Applovin };
enum class AdFormat { Banner, Interstitial, Rewarded };
inline constexpr int kAdNetworkCount = 5;

// How one simulated network behaves.
struct AdNetworkBehaviour {
  enum class Init { Ok, Fail, Never };
  enum class Show { Ok, Fail, Never };
  Init init = Init::Ok;
  bool loads = true;
  Show show = Show::Ok;
  // Delay of the network's answers to start, load and failed shows, in seconds (at least one frame).
  double latencySeconds = 0.2;
  // Sends every close and failure event, and the start answer, twice, as a faulty SDK may.
  bool repeatEvents = false;
  // Sends a rewarded advert's reward event just after its close event rather than before.
  bool rewardAfterClose = false;
  // Takes a rewarded advert's reward back right after granting it (networks with such an event: Pangle).
  bool rewardFails = false;
  // The placement that a show's completion names, when not the one shown (networks that name
  // placements: the vendor's); empty for the one shown.
  std::string completionPlacement;
};

// This machine's advert networks: one simulated source behind the five SDK interfaces. It decides each
// call's outcome from the network's behaviour, answers on a later frame, and shows a banner strip at the
// bottom of the screen and a full-screen card, both marked as test adverts. The card earns its reward
// after kRewardSeconds and then closes itself; its button btnAdClose closes it earlier, unrewarded.
//
// Its configuration is the settings file's "standIns": {"ads": {...}} object, one optional entry per
// network ("google", "ironsource", "vendor", "pangle", "applovin"), each with optional keys:
//   "init": "ok" | "fail" | "never"    how the start of the SDK answers (default "ok")
//   "load": "ok" | "fail"              whether adverts load (default "ok")
//   "show": "ok" | "fail" | "never"    how a full-screen advert's show answers (default "ok")
//   "latencySeconds": number >= 0      delay of answers (default 0.2)
//   "repeatEvents": bool               start answers, closes and failures come twice (default false)
//   "rewardAfterClose": bool           the reward event follows the close event (default false)
//   "rewardFails": bool                the reward is taken back as soon as granted (default false)
//   "completionPlacement": string      the placement a show's completion names (default: the one shown)
// e.g. {"pangle": {"init": "never"}, "google": {"load": "fail", "latencySeconds": 3}}.
//
// Time is the engine's unscaled game time: adverts play on while the game's time scale is 0.
class SimulatedAdSource {
 public:
  static constexpr double kRewardSeconds = 3.0;
  // How long the player stays on the page that a banner click opens, where a network has one (Google).
  static constexpr double kBannerPageSeconds = 2.0;
  // Height of the banner strip in canvas units (its template gives it); screens keep their controls above.
  static constexpr float kBannerHeight = 160.0f;

  static SimulatedAdSource& Get();

  // Throws std::invalid_argument, naming the key, for a configuration that does not fit the schema.
  static void Validate(const nlohmann::ordered_json& config);
  // Sets every network's behaviour (networks not named work normally) and forgets all adverts, starts and
  // listeners' pending answers. Call it before the mediation starts.
  void Configure(const nlohmann::ordered_json& config);
  // Changes one network's behaviour from now on, keeping its state.
  void SetBehaviour(AdNetwork network, const AdNetworkBehaviour& behaviour);
  const AdNetworkBehaviour& behaviour(AdNetwork network) const;

  // The five SDKs; reaching one first notices a fresh engine and forgets the last one's state.
  DesktopApplovinSdk& applovin();
  DesktopGoogleAdsSdk& google();
  DesktopIronSourceSdk& ironSource();
  DesktopPangleSdk& pangle();
  DesktopVendorAdsSdk& vendor();

  // Runs `event` after `network`'s latency (or `seconds`), never before the next frame. Events of a
  // configuration that has been replaced are dropped.
  void After(AdNetwork network, std::function<void()> event);
  void AfterSeconds(double seconds, std::function<void()> event);
  // A start answer or a close/failure event, twice when the network repeats its events.
  void Answer(AdNetwork network, std::function<void()> event, bool afterLatency = true);

  // Load requests so far (since Configure), by network and format.
  int loadCount(AdNetwork network, AdFormat format) const;
  void CountLoad(AdNetwork network, AdFormat format);
  // Decides a load's outcome: `done(true)` for an advert, false for none, after the latency.
  void Load(AdNetwork network, AdFormat format, std::function<void(bool)> done);

  // The banner strip: one at a time; a network hides only its own. `clicked` is what the network does
  // when the player clicks its banner.
  void ShowBanner(AdNetwork network, std::function<void()> clicked = {});
  void HideBanner(AdNetwork network);
  // The player clicks the banner on screen; the network hears of it on the next frame.
  void ClickBanner();
  bool bannerShown() const { return bannerShown_; }
  AdNetwork bannerNetwork() const { return bannerNetwork_; }

  // What a shown card reports to its SDK.
  struct CardEvents {
    std::function<void()> shown;
    std::function<void()> rewarded;  // rewarded format only, when the reward is earned
    std::function<void(bool completed)> closed;
    std::function<void()> failed;  // the show failed (with "show": "fail", or another card is up)
  };
  void ShowCard(AdNetwork network, AdFormat format, CardEvents events);
  bool cardOpen() const { return card_ != nullptr; }
  AdFormat cardFormat() const;
  AdNetwork cardNetwork() const;
  // Seconds of the present card still to run before its reward.
  double cardSecondsLeft() const;
  // The close button: ends the card now; a rewarded card closed before its time earns nothing.
  void CloseCard();

  static const char* NetworkName(AdNetwork network);

 private:
  struct Card;
  SimulatedAdSource();
  ~SimulatedAdSource();
  void EnsureRun();
  void ResetRun();
  void EndCard(bool completed);
  void RefreshView();
  friend struct CardTimer;

  std::array<AdNetworkBehaviour, kAdNetworkCount> behaviours_{};
  std::array<std::array<int, 3>, kAdNetworkCount> loads_{};
  // Bumped by every reset: pending events of an older run are dropped.
  std::shared_ptr<int> run_;
  engine::Handle<AdStandInView> view_;
  bool viewMade_ = false;
  bool bannerShown_ = false;
  AdNetwork bannerNetwork_ = AdNetwork::Google;
  std::function<void()> bannerClicked_;
  std::shared_ptr<Card> card_;

  std::unique_ptr<DesktopApplovinSdk> applovin_;
  std::unique_ptr<DesktopGoogleAdsSdk> google_;
  std::unique_ptr<DesktopIronSourceSdk> ironSource_;
  std::unique_ptr<DesktopPangleSdk> pangle_;
  std::unique_ptr<DesktopVendorAdsSdk> vendor_;
};

}  // namespace platform
