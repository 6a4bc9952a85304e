#pragma once

#include <set>
#include <string>

#include "platform/ads/vendor_ads_sdk.h"

namespace platform {

class SimulatedAdSource;

// The vendor's advert network on this machine: loaded placements kept here, outcomes and pictures from
// the source. Listeners are reached through their tokens, so a destroyed one hears nothing.
class DesktopVendorAdsSdk : public VendorAdsSdk {
 public:
  explicit DesktopVendorAdsSdk(SimulatedAdSource& source) : source_(source) {}
  void ResetRun();

  bool IsInitialized() const override { return initialized_; }
  bool IsSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode, InitializationListener* listener) override;
  void SetBannerPosition(BannerPosition position) override { (void)position; }
  void LoadBanner(const std::string& placementId, const BannerLoadOptions& options) override;
  bool IsBannerLoaded() const override { return bannerLoaded_; }
  void ShowBanner(const std::string& placementId, const BannerOptions& options) override;
  void HideBanner(bool destroy) override;
  void Load(const std::string& placementId, LoadListener* listener) override;
  void Show(const std::string& placementId, ShowListener* listener) override;

 private:
  SimulatedAdSource& source_;
  bool initialized_ = false;
  bool initializing_ = false;
  bool bannerLoaded_ = false;
  std::set<std::string> loaded_;
};

}  // namespace platform
