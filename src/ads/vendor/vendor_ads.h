#pragma once

#include "ads/ads_platform_base.h"
#include "platform/ads/vendor_ads_sdk.h"

// Starts the engine vendor's advert network with the game id; it is its own initialisation listener.
class VendorAds : public AdsPlatformBase, public platform::VendorAdsSdk::InitializationListener {
 public:
  using AdsPlatformBase::AdsPlatformBase;
  AdsPlatform platform() const override { return AdsPlatform::Vendor; }
  void Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) override;

  void OnInitializationComplete() override;
  void OnInitializationFailed(platform::VendorAdsSdk::InitializationError error,
                              const std::string& message) override;
};
