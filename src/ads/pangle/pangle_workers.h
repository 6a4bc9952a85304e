#pragma once

#include <memory>
#include <string>

#include "ads/ads_worker_base.h"
#include "platform/ads/pangle_sdk.h"

// Keeps the advert object of a Pangle worker's current request. Destroying it keeps its memory until the
// next one goes, since the object's own event may be what destroys it.
template <class Ad>
class PangleAdSlot {
 public:
  PangleAdSlot() = default;
  PangleAdSlot(const PangleAdSlot&) = delete;
  PangleAdSlot& operator=(const PangleAdSlot&) = delete;
  ~PangleAdSlot() { Destroy(); }

  Ad* get() const { return ad_.get(); }
  Ad* operator->() const { return ad_.get(); }
  explicit operator bool() const { return static_cast<bool>(ad_); }
  void Replace(std::unique_ptr<Ad> ad) {
    Destroy();
    ad_ = std::move(ad);
  }
  void Destroy() {
    if (!ad_) return;
    ad_->Destroy();
    retired_ = std::move(ad_);
  }

 private:
  std::unique_ptr<Ad> ad_;
  std::unique_ptr<Ad> retired_;
};

// Pangle's banner: a new advert object per request; hiding destroys it and requests the next.
class PangleBannerWorker : public BannerWorkerBase {
 public:
  using BannerWorkerBase::BannerWorkerBase;
  AdsPlatform platform() const override { return AdsPlatform::Pangle; }
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;

  void OnAdsBannerLoadSuccess();
  void OnAdsBannerLoadFail(int code, const std::string& message);
  void OnAdsBannerShowSuccess();
  void OnAdsBannerClicked();
  // The player dismissed the banner: a new one is requested.
  void OnAdsBannerShowDismissed();

 private:
  PangleAdSlot<platform::PangleSdk::BannerAd> bannerAd;
};

// What Pangle's two full-screen workers add to their base: a new advert object per request, and a bound
// on the show. The SDK reports no failure to show, so an advert that has not reported "showed" within
// kShowTimeoutSeconds of game time counts as a show failure.
template <class Base, class Ad>
class PangleFullScreenWorker : public Base {
 public:
  static constexpr float kShowTimeoutSeconds = 10.0f;
  using Base::Base;
  AdsPlatform platform() const override { return AdsPlatform::Pangle; }

 protected:
  // Replaces the advert in `slot` with a new one for this worker's slot id, with the format's handlers,
  // and loads it; false when the base refuses the request.
  bool Request(PangleAdSlot<Ad>& slot);
  void Show(PangleAdSlot<Ad>& slot, AdsDoneCallBack doneCallBack, AdsFailCallBack failCallBack);
  // Adds the format's handlers to a new advert object.
  virtual void SubscribeAd(Ad& ad) = 0;
  // The advert reported that it is on screen.
  void MarkShown() {
    if (this->lastRequest()) this->lastRequest()->shown = true;
  }

 private:
  void OnShowTimeout(const std::weak_ptr<AdShowRequest>& request);
};

class PangleInterstitialWorker
    : public PangleFullScreenWorker<InterstitialWorkerBase, platform::PangleSdk::InterstitialAd> {
 public:
  using PangleFullScreenWorker::PangleFullScreenWorker;
  bool Pacing() override { return Request(interstitialAd); }
  void ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) override {
    Show(interstitialAd, std::move(completeCallBack), std::move(failCallBack));
  }

  void OnAdsInterstitialLoadSuccess();
  void OnAdsInterstitialLoadFail(int code, const std::string& message);
  void OnAdsInterstitialShow();
  void OnAdsInterstitialClick();
  void OnAdsInterstitialDismissed();

 protected:
  void SubscribeAd(platform::PangleSdk::InterstitialAd& ad) override;

 private:
  PangleAdSlot<platform::PangleSdk::InterstitialAd> interstitialAd;
};

class PangleRewardWorker : public PangleFullScreenWorker<RewardWorkerBase, platform::PangleSdk::RewardedAd> {
 public:
  using PangleFullScreenWorker::PangleFullScreenWorker;
  bool Pacing() override { return Request(rewardAd); }
  void ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) override {
    Show(rewardAd, std::move(successCallBack), std::move(failCallBack));
  }

  void OnAdsRewardLoadSuccess();
  void OnAdsRewardLoadFail(int code, const std::string& message);
  void OnAdsRewardShow();
  void OnAdsRewardClicked();
  void OnAdsRewardDismissed();
  void OnAdsUserEarnedReward();
  // The network took the reward back: unless another reward event follows, the advert earns nothing.
  void OnAdsUserEarnedRewardFail(int code, const std::string& message);

 protected:
  void SubscribeAd(platform::PangleSdk::RewardedAd& ad) override;

 private:
  PangleAdSlot<platform::PangleSdk::RewardedAd> rewardAd;
};
