#pragma once

#include <memory>

#include "ads/ads_worker_base.h"
#include "platform/ads/google_ads_sdk.h"

// Google's banner: every request builds a new, hidden banner view; hiding keeps the loaded view.
class GoogleBannerWorker : public BannerWorkerBase {
 public:
  using BannerWorkerBase::BannerWorkerBase;
  ~GoogleBannerWorker() override;
  AdsPlatform platform() const override { return AdsPlatform::Google; }
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;

 private:
  void DestroyView();
  std::unique_ptr<platform::GoogleAdsSdk::BannerView> bannerView;
  // The view destroyed last, kept until the next one goes: its own event may be what destroyed it.
  std::unique_ptr<platform::GoogleAdsSdk::BannerView> retiredView_;
};

// Google's interstitial: one advert object per load, ready while the SDK says it can be shown.
class GoogleInterstitialWorker : public InterstitialWorkerBase {
 public:
  using InterstitialWorkerBase::InterstitialWorkerBase;
  AdsPlatform platform() const override { return AdsPlatform::Google; }
  bool isReady() const override { return interstitial && interstitial->CanShowAd(); }
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) override;

 private:
  std::unique_ptr<platform::GoogleAdsSdk::InterstitialAd> interstitial;
};

// Google's rewarded advert, held like the interstitial; the reward comes through the show call.
class GoogleRewardWorker : public RewardWorkerBase {
 public:
  using RewardWorkerBase::RewardWorkerBase;
  AdsPlatform platform() const override { return AdsPlatform::Google; }
  bool isReady() const override { return rewardedAd && rewardedAd->CanShowAd(); }
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) override;

 private:
  std::unique_ptr<platform::GoogleAdsSdk::RewardedAd> rewardedAd;
};
