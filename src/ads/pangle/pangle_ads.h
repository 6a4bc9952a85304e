#pragma once

#include <string>

#include "ads/ads_platform_base.h"

// Starts Pangle with the application's app id and name.
class PangleAds : public AdsPlatformBase {
 public:
  using AdsPlatformBase::AdsPlatformBase;
  AdsPlatform platform() const override { return AdsPlatform::Pangle; }
  void Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) override;

  void OnInitFinished(bool result, int code, const std::string& message);
};
