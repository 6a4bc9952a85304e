#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/applovin_sdk.h"

namespace platform {

class SimulatedAdSource;

// AppLovin MAX on this machine: ad units' readiness kept here, outcomes and pictures from the source.
class DesktopApplovinSdk : public ApplovinSdk {
 public:
  explicit DesktopApplovinSdk(SimulatedAdSource& source) : source_(source) {}
  void ResetRun();

  void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
  void InitializeSdk() override;
  void LoadAppOpenAd(const std::string& adUnitId) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
  void StopBannerAutoRefresh(const std::string& adUnitId) override;
  void LoadBanner(const std::string& adUnitId) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) override {
    return readyInterstitials_.count(adUnitId) > 0;
  }
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) override { return readyRewarded_.count(adUnitId) > 0; }
  void ShowRewardedAd(const std::string& adUnitId) override;

  // The player closes an app-open advert that the SDK put up by itself; its hidden event follows on the
  // next frame.
  void DismissAppOpenAd(const std::string& adUnitId);
  // The ad units of the app-open adverts asked for so far, in order.
  const std::vector<std::string>& appOpenLoads() const { return appOpenLoads_; }

 private:
  SimulatedAdSource& source_;
  std::string sdkKey_;
  bool initialized_ = false;
  std::set<std::string> createdBanners_;
  std::set<std::string> loadedBanners_;
  std::set<std::string> readyInterstitials_;
  std::set<std::string> readyRewarded_;
  std::vector<std::string> appOpenLoads_;
};

}  // namespace platform
