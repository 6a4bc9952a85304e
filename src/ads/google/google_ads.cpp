/*
 * Starts Google Mobile Ads and reports success when the SDK calls back, ignoring the status; the
 * callback is bound to this object's lifetime.
 */
#include "ads/google/google_ads.h"

#include "platform/ads/ad_sdks.h"
#include "platform/ads/google_ads_sdk.h"

void GoogleAds::Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) {
  AdsPlatformBase::Init(std::move(successCallBack), std::move(failCallBack));
  platform::AdSdks::Google().Initialize(BindTo(this, [this](platform::GoogleAdsSdk::InitializationStatus) {
    if (initSuccessCallBack) initSuccessCallBack(AdsPlatform::Google);
  }));
}
