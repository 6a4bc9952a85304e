#pragma once

#include <string>

#include "ads/ads_platform_base.h"
#include "platform/ads/applovin_sdk.h"

// Starts AppLovin MAX with the application's SDK key. Once started, every app-open advert that the SDK
// hides is followed by a new one for its unit.
class ApplovinAds : public AdsPlatformBase {
 public:
  using AdsPlatformBase::AdsPlatformBase;
  AdsPlatform platform() const override { return AdsPlatform::Applovin; }
  void Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) override;

  void OnSdkInitializedEvent(const platform::ApplovinSdk::SdkConfiguration& configuration);
  void OnAppOpenDismissedEvent(const std::string& adUnitId, const platform::ApplovinSdk::AdInfo& info);
};
