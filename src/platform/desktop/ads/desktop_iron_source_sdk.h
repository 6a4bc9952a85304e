#pragma once

#include "platform/ads/iron_source_sdk.h"

namespace platform {

class SimulatedAdSource;

// ironSource on this machine. Like the real SDK it keeps its own inventory: after a full-screen advert
// closes it loads the next one itself and reports it ready.
class DesktopIronSourceSdk : public IronSourceSdk {
 public:
  explicit DesktopIronSourceSdk(SimulatedAdSource& source) : source_(source) {}
  void ResetRun();

  void ValidateIntegration() override {}
  void Init(const std::string& appKey) override;
  void SetAdaptersDebug(bool enabled) override { adaptersDebug_ = enabled; }
  void OnApplicationPause(bool paused) override { paused_ = paused; }
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override { return interstitialReady_; }
  void ShowInterstitial() override;
  void LoadRewardedVideo() override;
  bool IsRewardedVideoAvailable() override { return rewardedAvailable_; }
  void ShowRewardedVideo() override;

  bool paused() const { return paused_; }

 private:
  SimulatedAdSource& source_;
  bool adaptersDebug_ = false;
  bool paused_ = false;
  bool bannerLoaded_ = false;
  bool interstitialReady_ = false;
  bool rewardedAvailable_ = false;
};

}  // namespace platform
