#include "ads/applovin/applovin_ads.h"

#include "platform/ads/ad_sdks.h"
#include "platform/ads/applovin_sdk.h"

void ApplovinAds::Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) {
  AdsPlatformBase::Init(std::move(successCallBack), std::move(failCallBack));
  auto& sdk = platform::AdSdks::Applovin();
  sdk.onSdkInitializedEvent.Add(this, [this](platform::ApplovinSdk::SdkConfiguration configuration) {
    auto& sdk = platform::AdSdks::Applovin();
    if (configuration.isSuccessfullyInitialized) {
      sdk.onAppOpenAdHiddenEvent.Add(
          this, [this](const std::string& adUnitId, const platform::ApplovinSdk::AdInfo&) {
            OnAppOpenDismissedEvent(adUnitId);
          });
      if (initSuccessCallBack) initSuccessCallBack(AdsPlatform::Applovin);
    } else if (initFailCallBack) {
      initFailCallBack(AdsPlatform::Applovin);
    }
  });
  sdk.SetSdkKey(platformId);
  sdk.InitializeSdk();
}

void ApplovinAds::OnAppOpenDismissedEvent(const std::string& adUnitId) {
  platform::AdSdks::Applovin().LoadAppOpenAd(adUnitId);
}
