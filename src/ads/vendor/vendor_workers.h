#pragma once

#include "ads/ads_worker_base.h"
#include "platform/ads/vendor_ads_sdk.h"

// The vendor network's banner, addressed by placement. The SDK knows whether it is loaded; hiding keeps
// it loaded, and a failed load is left alone.
class VendorBannerWorker : public BannerWorkerBase {
 public:
  static constexpr const char* DefaultPlacement = "Banner_Android";
  VendorBannerWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::Vendor; }
  bool isReady() const override;
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;

  void OnBannerLoaded();
  void OnBannerError(const std::string& message);
  void OnBannerClicked();
  void OnBannerHidden();
  void OnBannerShown();

 private:
  platform::VendorAdsSdk::BannerLoadOptions loadOptions;
  platform::VendorAdsSdk::BannerOptions showOptions;
};

// The vendor network's full-screen workers: each is its own load and show listener.
template <class Base>
class VendorFullScreenWorker : public Base,
                               public platform::VendorAdsSdk::LoadListener,
                               public platform::VendorAdsSdk::ShowListener {
 public:
  using Sdk = platform::VendorAdsSdk;
  VendorFullScreenWorker(std::string placementId, int weight, const char* defaultPlacement);
  AdsPlatform platform() const override { return AdsPlatform::Vendor; }
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack doneCallBack, AdsFailCallBack failCallBack) override;

  void OnVendorAdsAdLoaded(const std::string& placementId) override;
  void OnVendorAdsFailedToLoad(const std::string& placementId, Sdk::LoadError error,
                               const std::string& message) override;
  void OnVendorAdsShowFailure(const std::string& placementId, Sdk::ShowError error,
                              const std::string& message) override;
  void OnVendorAdsShowStart(const std::string& placementId) override;
  void OnVendorAdsShowClick(const std::string& placementId) override;
};

class VendorInterstitialWorker : public VendorFullScreenWorker<InterstitialWorkerBase> {
 public:
  static constexpr const char* DefaultPlacement = "Interstitial_Android";
  VendorInterstitialWorker(std::string placementId, int weight)
      : VendorFullScreenWorker(std::move(placementId), weight, DefaultPlacement) {}
  // Completed or skipped alike, an interstitial is done.
  void OnVendorAdsShowComplete(const std::string& placementId, Sdk::ShowCompletionState state) override;
};

class VendorRewardWorker : public VendorFullScreenWorker<RewardWorkerBase> {
 public:
  static constexpr const char* DefaultPlacement = "Rewarded_Android";
  VendorRewardWorker(std::string placementId, int weight)
      : VendorFullScreenWorker(std::move(placementId), weight, DefaultPlacement) {}
  // Earned only when completed, and for this worker's own placement.
  void OnVendorAdsShowComplete(const std::string& placementId, Sdk::ShowCompletionState state) override;
};
