#pragma once

#include "ads/ads_platform_base.h"

// Starts Google Mobile Ads. The network counts as started once the SDK calls back, whatever it says.
class GoogleAds : public AdsPlatformBase {
 public:
  using AdsPlatformBase::AdsPlatformBase;
  AdsPlatform platform() const override { return AdsPlatform::Google; }
  void Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) override;
};
