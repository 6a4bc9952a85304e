#pragma once

#include <memory>

#include "ads/ads_worker_base.h"
#include "platform/ads/pangle_sdk.h"

// Keeps the advert object of a Pangle worker's current request. Destroying it keeps its memory until the
// next one goes, since the object's own event may be what destroys it.
template <class Ad>
class PangleAdSlot {
 public:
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
  ~PangleBannerWorker() override { bannerAd.Destroy(); }
  AdsPlatform platform() const override { return AdsPlatform::Pangle; }
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;

 private:
  PangleAdSlot<platform::PangleSdk::BannerAd> bannerAd;
};

// What Pangle's two full-screen workers add to their base. The SDK reports no failure to show, so an
// advert that has not reported "showed" within kShowTimeoutSeconds of game time counts as a show failure.
template <class Base, class Ad>
class PangleFullScreenWorker : public Base {
 public:
  static constexpr float kShowTimeoutSeconds = 10.0f;
  using Base::Base;
  ~PangleFullScreenWorker() override { ad_.Destroy(); }
  AdsPlatform platform() const override { return AdsPlatform::Pangle; }
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack doneCallBack, AdsFailCallBack failCallBack) override;

 protected:
  // Adds the format's own handlers to a new advert object.
  virtual void Register(Ad& ad) = 0;
  void OnShowed() {
    if (this->lastRequest()) this->lastRequest()->shown = true;
  }
  void OnShowTimeout(const std::weak_ptr<AdShowRequest>& request);

  PangleAdSlot<Ad> ad_;
};

class PangleInterstitialWorker
    : public PangleFullScreenWorker<InterstitialWorkerBase, platform::PangleSdk::InterstitialAd> {
 public:
  using PangleFullScreenWorker::PangleFullScreenWorker;

 protected:
  void Register(platform::PangleSdk::InterstitialAd& ad) override;
};

class PangleRewardWorker : public PangleFullScreenWorker<RewardWorkerBase, platform::PangleSdk::RewardedAd> {
 public:
  using PangleFullScreenWorker::PangleFullScreenWorker;

 protected:
  void Register(platform::PangleSdk::RewardedAd& ad) override;
};
