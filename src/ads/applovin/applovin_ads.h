#pragma once

#include "ads/ads_platform_base.h"

// Starts AppLovin MAX with the application's SDK key.
class ApplovinAds : public AdsPlatformBase {
 public:
  using AdsPlatformBase::AdsPlatformBase;
  AdsPlatform platform() const override { return AdsPlatform::Applovin; }
  void Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) override;

 private:
  void OnAppOpenDismissedEvent(const std::string& adUnitId);
};
