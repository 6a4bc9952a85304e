/*
 * Starts the vendor's network with this object as the listener, and forwards the outcome to the
 * base's success or failure callback.
 */
#include "ads/vendor/vendor_ads.h"

#include "platform/ads/ad_sdks.h"

void VendorAds::Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) {
  AdsPlatformBase::Init(std::move(successCallBack), std::move(failCallBack));
  auto& sdk = platform::AdSdks::Vendor();
  // On an unsupported device Initialize is not called, so no listener call would follow; the
  // failure callback therefore runs inside Init.
  if (!sdk.IsInitialized() && sdk.IsSupported()) {
    sdk.Initialize(platformId, debugMode, this);
  } else if (initFailCallBack) {
    initFailCallBack(AdsPlatform::Vendor);
  }
}

void VendorAds::OnInitializationComplete() {
  if (initSuccessCallBack) initSuccessCallBack(AdsPlatform::Vendor);
}

void VendorAds::OnInitializationFailed(platform::VendorAdsSdk::InitializationError, const std::string&) {
  if (initFailCallBack) initFailCallBack(AdsPlatform::Vendor);
}
