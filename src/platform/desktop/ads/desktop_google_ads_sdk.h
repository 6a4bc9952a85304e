#pragma once

#include "platform/ads/google_ads_sdk.h"

namespace platform {

class SimulatedAdSource;

// Google Mobile Ads on this machine: its advert objects draw their outcomes and pictures from the source.
class DesktopGoogleAdsSdk : public GoogleAdsSdk {
 public:
  explicit DesktopGoogleAdsSdk(SimulatedAdSource& source) : source_(source) {}
  void ResetRun() {}

  void Initialize(std::function<void(InitializationStatus)> completed) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> completed) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<RewardedAd> completed) override;

 private:
  SimulatedAdSource& source_;
};

}  // namespace platform
