/*
 * Answers the AppLovin calls from the simulated source and remembers which ad units have loaded. A
 * load asks the source for an outcome, and its callback records the ad unit before raising the
 * loaded event, so a listener may show the advert straight from that event. Showing a full-screen
 * advert takes its id out of the ready set and passes the source a set of card events, which come
 * back out as SDK events. The callbacks capture this object as a bare pointer, so it must outlive
 * those the source still holds.
 */
#include "platform/desktop/ads/desktop_applovin_sdk.h"

#include "platform/desktop/ads/simulated_ad_source.h"

namespace platform {

namespace {

constexpr AdNetwork kNetwork = AdNetwork::Applovin;
const ApplovinSdk::ErrorInfo kNoFill{204, "No fill"};
const ApplovinSdk::ErrorInfo kCannotShow{-23, "Failed to display the advert"};

ApplovinSdk::AdInfo Info(const std::string& adUnitId) {
  return {adUnitId, "Test"};
}

}  // namespace

// Keeps the SDK key and the event listeners, and does not withdraw requests already given to the
// source.
void DesktopApplovinSdk::ResetRun() {
  initialized_ = false;
  createdBanners_.clear();
  loadedBanners_.clear();
  readyInterstitials_.clear();
  readyRewarded_.clear();
  appOpenLoads_.clear();
}

void DesktopApplovinSdk::InitializeSdk() {
  auto mode = source_.behaviour(kNetwork).init;
  // Never raises no event at all; a mode other than Ok still raises it, but with false.
  if (mode == AdNetworkBehaviour::Init::Never) return;
  bool ok = mode == AdNetworkBehaviour::Init::Ok;
  source_.Answer(kNetwork, [this, ok] {
    initialized_ = ok;
    onSdkInitializedEvent.Invoke(SdkConfiguration{ok});
  });
}

void DesktopApplovinSdk::LoadAppOpenAd(const std::string& adUnitId) {
  // Records the request, repeats included, and raises nothing; the hidden event comes from
  // DismissAppOpenAd.
  appOpenLoads_.push_back(adUnitId);
}

void DesktopApplovinSdk::DismissAppOpenAd(const std::string& adUnitId) {
  source_.AfterSeconds(0.0, [this, adUnitId] { onAppOpenAdHiddenEvent.Invoke(adUnitId, Info(adUnitId)); });
}

void DesktopApplovinSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  (void)position;  // the strip is always at the bottom
  createdBanners_.insert(adUnitId);
}

void DesktopApplovinSdk::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
  (void)adUnitId;
  (void)color;
}

void DesktopApplovinSdk::StopBannerAutoRefresh(const std::string& adUnitId) {
  (void)adUnitId;
}

void DesktopApplovinSdk::LoadBanner(const std::string& adUnitId) {
  // The old banner stops counting as loaded when a reload starts, so ShowBanner does nothing until
  // the new load succeeds, and after a failed one the id stays out.
  loadedBanners_.erase(adUnitId);
  source_.Load(kNetwork, AdFormat::Banner, [this, adUnitId](bool ok) {
    if (ok) {
      loadedBanners_.insert(adUnitId);
      onBannerAdLoadedEvent.Invoke(adUnitId, Info(adUnitId));
    } else {
      onBannerAdLoadFailedEvent.Invoke(adUnitId, kNoFill);
    }
  });
}

void DesktopApplovinSdk::ShowBanner(const std::string& adUnitId) {
  // The id stays in the set, so a banner can be hidden and shown again without another load.
  if (!loadedBanners_.count(adUnitId)) return;
  source_.ShowBanner(kNetwork, [this, adUnitId] { onBannerAdClickedEvent.Invoke(adUnitId, Info(adUnitId)); });
}

void DesktopApplovinSdk::HideBanner(const std::string& adUnitId) {
  (void)adUnitId;
  // The source is told only the network, so hiding under a different ad unit id has the same
  // effect.
  source_.HideBanner(kNetwork);
}

void DesktopApplovinSdk::LoadInterstitial(const std::string& adUnitId) {
  // Unlike a banner's, earlier readiness survives while a new load runs and even if that load
  // fails.
  source_.Load(kNetwork, AdFormat::Interstitial, [this, adUnitId](bool ok) {
    if (ok) {
      readyInterstitials_.insert(adUnitId);
      onInterstitialLoadedEvent.Invoke(adUnitId, Info(adUnitId));
    } else {
      onInterstitialLoadFailedEvent.Invoke(adUnitId, kNoFill);
    }
  });
}

void DesktopApplovinSdk::ShowInterstitial(const std::string& adUnitId) {
  // erase returns 1 if the id was ready and spends it in the same step; 0 means there is nothing
  // to show. A second show after one load therefore ends in the failed event.
  if (!readyInterstitials_.erase(adUnitId)) {
    source_.Answer(kNetwork, [this, adUnitId] {
      onInterstitialAdFailedToDisplayEvent.Invoke(adUnitId, kCannotShow, Info(adUnitId));
    });
    return;
  }
  SimulatedAdSource::CardEvents events;
  events.shown = [this, adUnitId] { onInterstitialDisplayedEvent.Invoke(adUnitId, Info(adUnitId)); };
  // The flag is ignored: the hidden event is raised whichever value the source passes.
  events.closed = [this, adUnitId](bool) { onInterstitialHiddenEvent.Invoke(adUnitId, Info(adUnitId)); };
  events.failed = [this, adUnitId] {
    onInterstitialAdFailedToDisplayEvent.Invoke(adUnitId, kCannotShow, Info(adUnitId));
  };
  source_.ShowCard(kNetwork, AdFormat::Interstitial, std::move(events));
}

void DesktopApplovinSdk::LoadRewardedAd(const std::string& adUnitId) {
  source_.Load(kNetwork, AdFormat::Rewarded, [this, adUnitId](bool ok) {
    if (ok) {
      readyRewarded_.insert(adUnitId);
      onRewardedAdLoadedEvent.Invoke(adUnitId, Info(adUnitId));
    } else {
      onRewardedAdLoadFailedEvent.Invoke(adUnitId, kNoFill);
    }
  });
}

void DesktopApplovinSdk::ShowRewardedAd(const std::string& adUnitId) {
  if (!readyRewarded_.erase(adUnitId)) {
    source_.Answer(kNetwork, [this, adUnitId] {
      onRewardedAdFailedToDisplayEvent.Invoke(adUnitId, kCannotShow, Info(adUnitId));
    });
    return;
  }
  SimulatedAdSource::CardEvents events;
  events.shown = [this, adUnitId] { onRewardedAdDisplayedEvent.Invoke(adUnitId, Info(adUnitId)); };
  // The reward has its own event, apart from the hidden one, and is one "coins" for whichever ad
  // unit was shown.
  events.rewarded = [this, adUnitId] {
    onRewardedAdReceivedRewardEvent.Invoke(adUnitId, Reward{"coins", 1}, Info(adUnitId));
  };
  events.closed = [this, adUnitId](bool) { onRewardedAdHiddenEvent.Invoke(adUnitId, Info(adUnitId)); };
  events.failed = [this, adUnitId] {
    onRewardedAdFailedToDisplayEvent.Invoke(adUnitId, kCannotShow, Info(adUnitId));
  };
  source_.ShowCard(kNetwork, AdFormat::Rewarded, std::move(events));
}

}  // namespace platform
