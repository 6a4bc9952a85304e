#pragma once

#include "ads/ads_worker_base.h"

// AppLovin MAX's banner: created once for its ad unit; every hide loads a fresh one, off screen.
class ApplovinBannerWorker : public BannerWorkerBase {
 public:
  ApplovinBannerWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::Applovin; }
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;
};

// AppLovin MAX's interstitial; the SDK knows whether one is ready.
class ApplovinInterstitialWorker : public InterstitialWorkerBase {
 public:
  ApplovinInterstitialWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::Applovin; }
  bool isReady() const override;
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) override;
};

// AppLovin MAX's rewarded advert; the SDK knows whether one is ready.
class ApplovinRewardWorker : public RewardWorkerBase {
 public:
  ApplovinRewardWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::Applovin; }
  bool isReady() const override;
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) override;
};
