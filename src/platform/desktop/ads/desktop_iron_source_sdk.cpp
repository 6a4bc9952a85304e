/*
 * Turns the ironSource calls into requests to the simulated source and its callbacks back into SDK
 * events. A load's answer sets the ready flag of its format, and a full-screen show spends that
 * flag. When the card closes or fails, the next load starts by itself, so a caller loads once and
 * then waits for the ready or available event before each show.
 */
#include "platform/desktop/ads/desktop_iron_source_sdk.h"

#include "platform/desktop/ads/simulated_ad_source.h"

namespace platform {

namespace {

constexpr AdNetwork kNetwork = AdNetwork::IronSource;
const IronSourceSdk::Error kNoFill{509, "No fill"};
const IronSourceSdk::Error kCannotShow{520, "Show failed"};
const IronSourceSdk::AdInfo kInfo{"Test"};

}  // namespace

void DesktopIronSourceSdk::ResetRun() {
  paused_ = false;
  bannerLoaded_ = false;
  interstitialReady_ = false;
  rewardedAvailable_ = false;
}

void DesktopIronSourceSdk::Init(const std::string& appKey) {
  (void)appKey;
  // The SDK has no failure answer: a start that fails is never reported.
  if (source_.behaviour(kNetwork).init != AdNetworkBehaviour::Init::Ok) return;
  source_.Answer(kNetwork, [this] { onSdkInitializationCompletedEvent.Invoke(); });
}

void DesktopIronSourceSdk::LoadBanner(BannerSize size, BannerPosition position) {
  (void)size;
  (void)position;
  source_.Load(kNetwork, AdFormat::Banner, [this](bool ok) {
    bannerLoaded_ = ok;
    if (ok) {
      onBannerAdLoadedEvent.Invoke(kInfo);
    } else {
      onBannerAdLoadFailedEvent.Invoke(kNoFill);
    }
  });
}

void DesktopIronSourceSdk::DisplayBanner() {
  // Does nothing until a load has succeeded. Showing does not spend the flag, so a hidden banner
  // can be displayed again without another load.
  if (bannerLoaded_) source_.ShowBanner(kNetwork, [this] { onBannerAdClickedEvent.Invoke(kInfo); });
}

void DesktopIronSourceSdk::HideBanner() {
  source_.HideBanner(kNetwork);
}

void DesktopIronSourceSdk::LoadInterstitial() {
  source_.Load(kNetwork, AdFormat::Interstitial, [this](bool ok) {
    interstitialReady_ = ok;
    if (ok) {
      onInterstitialAdReadyEvent.Invoke(kInfo);
    } else {
      onInterstitialAdLoadFailedEvent.Invoke(kNoFill);
    }
  });
}

void DesktopIronSourceSdk::ShowInterstitial() {
  if (!interstitialReady_) {
    source_.Answer(kNetwork, [this] { onInterstitialAdShowFailedEvent.Invoke(kCannotShow, kInfo); });
    return;
  }
  // The flag drops before the card is requested, so a second show during this one takes the
  // show-failed path above instead of reaching the source.
  interstitialReady_ = false;
  SimulatedAdSource::CardEvents events;
  events.shown = [this] {
    onInterstitialAdOpenedEvent.Invoke(kInfo);
    onInterstitialAdShowSucceededEvent.Invoke(kInfo);
  };
  events.closed = [this](bool) {
    onInterstitialAdClosedEvent.Invoke(kInfo);
    // The refill comes after the closed event. If it finds no fill, nothing here tries again and
    // the caller has to load.
    LoadInterstitial();
  };
  events.failed = [this] {
    onInterstitialAdShowFailedEvent.Invoke(kCannotShow, kInfo);
    LoadInterstitial();
  };
  source_.ShowCard(kNetwork, AdFormat::Interstitial, std::move(events));
}

void DesktopIronSourceSdk::LoadRewardedVideo() {
  source_.Load(kNetwork, AdFormat::Rewarded, [this](bool ok) {
    rewardedAvailable_ = ok;
    if (ok) {
      onRewardedVideoAdAvailableEvent.Invoke(kInfo);
    } else {
      onRewardedVideoAdLoadFailedEvent.Invoke(kNoFill);
    }
  });
}

void DesktopIronSourceSdk::ShowRewardedVideo() {
  if (!rewardedAvailable_) {
    source_.Answer(kNetwork, [this] { onRewardedVideoAdShowFailedEvent.Invoke(kCannotShow, kInfo); });
    return;
  }
  rewardedAvailable_ = false;
  SimulatedAdSource::CardEvents events;
  events.shown = [this] { onRewardedVideoAdOpenedEvent.Invoke(kInfo); };
  events.rewarded = [this] { onRewardedVideoAdRewardedEvent.Invoke(Placement{"coins", 1}, kInfo); };
  // The completed argument is ignored because the reward has its own event, which a card closed
  // early never fires.
  events.closed = [this](bool) {
    onRewardedVideoAdClosedEvent.Invoke(kInfo);
    LoadRewardedVideo();
  };
  events.failed = [this] {
    onRewardedVideoAdShowFailedEvent.Invoke(kCannotShow, kInfo);
    LoadRewardedVideo();
  };
  source_.ShowCard(kNetwork, AdFormat::Rewarded, std::move(events));
}

}  // namespace platform
