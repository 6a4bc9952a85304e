#pragma once

#include "ads/ads_worker_base.h"

// ironSource's one banner: loaded once, hidden and shown again without reloading. Load failures are not
// counted, so it never rests.
class IronSourceBannerWorker : public BannerWorkerBase {
 public:
  IronSourceBannerWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::IronSource; }
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;
};

// ironSource's interstitial. It is loaded once; afterwards the SDK's own readiness decides.
class IronSourceInterstitialWorker : public InterstitialWorkerBase {
 public:
  IronSourceInterstitialWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::IronSource; }
  bool isReady() const override;
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) override;
};

// ironSource's rewarded video, handled like its interstitial.
class IronSourceRewardWorker : public RewardWorkerBase {
 public:
  IronSourceRewardWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::IronSource; }
  bool isReady() const override;
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) override;
};
