#pragma once

#include "platform/ads/pangle_sdk.h"

namespace platform {

class SimulatedAdSource;

// Pangle on this machine: its advert objects draw outcomes and pictures from the source. A show that
// fails is silent, as the SDK has no event for it.
class DesktopPangleSdk : public PangleSdk {
 public:
  explicit DesktopPangleSdk(SimulatedAdSource& source) : source_(source) {}
  void ResetRun() { lastConfig_ = {}; }

  void Init(const InitConfig& config) override;
  std::unique_ptr<BannerAd> CreateBannerAd(const std::string& slotId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& slotId) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& slotId) override;

  const InitConfig& lastConfig() const { return lastConfig_; }

 private:
  SimulatedAdSource& source_;
  InitConfig lastConfig_;
};

}  // namespace platform
