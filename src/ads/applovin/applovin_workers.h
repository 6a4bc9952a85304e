#pragma once

#include <string>

#include "ads/ads_worker_base.h"
#include "platform/ads/applovin_sdk.h"

// The handlers hear the format's events of every ad unit; with one entry per network there is one worker
// per format, so they do not look at the unit.

// AppLovin MAX's banner: created once for its ad unit; every hide loads a fresh one, off screen.
class ApplovinBannerWorker : public BannerWorkerBase {
 public:
  using Sdk = platform::ApplovinSdk;
  ApplovinBannerWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::Applovin; }
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;

  void OnBannerAdLoadedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const Sdk::ErrorInfo& error);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnBannerAdExpandedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnBannerAdCollapsedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
};

// AppLovin MAX's interstitial; the SDK knows whether one is ready.
class ApplovinInterstitialWorker : public InterstitialWorkerBase {
 public:
  using Sdk = platform::ApplovinSdk;
  ApplovinInterstitialWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::Applovin; }
  bool isReady() const override;
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) override;

  void OnInterstitialLoadedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const Sdk::ErrorInfo& error);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const Sdk::ErrorInfo& error,
                                            const Sdk::AdInfo& info);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
};

// AppLovin MAX's rewarded advert; the SDK knows whether one is ready.
class ApplovinRewardWorker : public RewardWorkerBase {
 public:
  using Sdk = platform::ApplovinSdk;
  ApplovinRewardWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::Applovin; }
  bool isReady() const override;
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) override;

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const Sdk::ErrorInfo& error);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const Sdk::ErrorInfo& error,
                                        const Sdk::AdInfo& info);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const Sdk::Reward& reward,
                                       const Sdk::AdInfo& info);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const Sdk::AdInfo& info);
};
