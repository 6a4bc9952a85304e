#pragma once

#include <string>

#include "engine/signal.h"

namespace platform {

// The ironSource advert SDK, as far as the mediation uses it: one banner, one interstitial and one rewarded
// video for the whole application, so no ad-unit ids. Events arrive on the frame loop, on a later frame.
class IronSourceSdk {
 public:
  struct Error {
    int code = 0;
    std::string description;
  };
  struct AdInfo {
    std::string adNetwork;
  };
  struct Placement {
    std::string rewardName;
    int rewardAmount = 0;
  };
  enum class BannerSize { Banner };
  enum class BannerPosition { Top, Bottom };

  virtual ~IronSourceSdk() = default;

  virtual void ValidateIntegration() = 0;
  virtual void Init(const std::string& appKey) = 0;
  virtual void SetAdaptersDebug(bool enabled) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;

  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;

  // Registering adds a listener with its owner; unregistering is RemoveOwner.
  engine::Signal<> onSdkInitializationCompletedEvent;

  engine::Signal<AdInfo> onBannerAdLoadedEvent;
  engine::Signal<Error> onBannerAdLoadFailedEvent;
  engine::Signal<AdInfo> onBannerAdClickedEvent;
  engine::Signal<AdInfo> onBannerAdScreenPresentedEvent;
  engine::Signal<AdInfo> onBannerAdScreenDismissedEvent;
  engine::Signal<AdInfo> onBannerAdLeftApplicationEvent;

  engine::Signal<AdInfo> onInterstitialAdReadyEvent;
  engine::Signal<Error> onInterstitialAdLoadFailedEvent;
  engine::Signal<AdInfo> onInterstitialAdOpenedEvent;
  engine::Signal<AdInfo> onInterstitialAdClosedEvent;
  engine::Signal<AdInfo> onInterstitialAdShowSucceededEvent;
  engine::Signal<Error, AdInfo> onInterstitialAdShowFailedEvent;
  engine::Signal<AdInfo> onInterstitialAdClickedEvent;

  engine::Signal<AdInfo> onRewardedVideoAdAvailableEvent;
  engine::Signal<Error> onRewardedVideoAdLoadFailedEvent;
  engine::Signal<AdInfo> onRewardedVideoAdOpenedEvent;
  engine::Signal<AdInfo> onRewardedVideoAdClosedEvent;
  engine::Signal<Error, AdInfo> onRewardedVideoAdShowFailedEvent;
  engine::Signal<Placement, AdInfo> onRewardedVideoAdRewardedEvent;
  engine::Signal<Placement, AdInfo> onRewardedVideoAdClickedEvent;
};

}  // namespace platform
