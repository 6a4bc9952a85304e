#pragma once

#include <memory>

#include "ads/ads_worker_base.h"
#include "platform/ads/google_ads_sdk.h"

// Google's banner: every request builds a new, hidden banner view; hiding keeps the loaded view.
class GoogleBannerWorker : public BannerWorkerBase {
 public:
  using Sdk = platform::GoogleAdsSdk;
  using BannerWorkerBase::BannerWorkerBase;
  ~GoogleBannerWorker() override;
  AdsPlatform platform() const override { return AdsPlatform::Google; }
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const Sdk::LoadAdError& error);
  // The player opened the banner's page.
  void HandleOnAdOpened();
  // The player came back from it: the banner is gone, and a new one loads hidden.
  void HandleOnAdClosed();

 private:
  void DestroyView();
  std::unique_ptr<Sdk::BannerView> bannerView;
  // The view destroyed last, kept until the next one goes: its own event may be what destroyed it.
  std::unique_ptr<Sdk::BannerView> retiredView_;
};

// Google's interstitial: one advert object per load, ready while the SDK says it can be shown.
class GoogleInterstitialWorker : public InterstitialWorkerBase {
 public:
  using Sdk = platform::GoogleAdsSdk;
  using InterstitialWorkerBase::InterstitialWorkerBase;
  AdsPlatform platform() const override { return AdsPlatform::Google; }
  bool isReady() const override { return interstitial && interstitial->CanShowAd(); }
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) override;

  void OnAdFullScreenContentFailed(const Sdk::AdError& error);
  void OnAdFullScreenContentClosed();

 private:
  void SubscribeAd();
  std::unique_ptr<Sdk::InterstitialAd> interstitial;
};

// Google's rewarded advert, held like the interstitial; the reward comes through the show call.
class GoogleRewardWorker : public RewardWorkerBase {
 public:
  using Sdk = platform::GoogleAdsSdk;
  using RewardWorkerBase::RewardWorkerBase;
  AdsPlatform platform() const override { return AdsPlatform::Google; }
  bool isReady() const override { return rewardedAd && rewardedAd->CanShowAd(); }
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) override;

  void OnAdPaid(const Sdk::AdValue& value);
  void OnAdFullScreenContentOpened();
  void OnAdFullScreenContentFailed(const Sdk::AdError& error);
  void OnAdFullScreenContentClosed();

 private:
  void SubscribeAd();
  std::unique_ptr<Sdk::RewardedAd> rewardedAd;
};
