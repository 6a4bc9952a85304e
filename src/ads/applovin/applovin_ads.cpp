/*
 * Hands the SDK key to AppLovin MAX and starts it, then waits for the SDK's initialized event,
 * which decides whether the caller's success or failure callback runs. After a successful start it
 * keeps app-open adverts coming, one load per hidden advert.
 */
#include "ads/applovin/applovin_ads.h"

#include "platform/ads/ad_sdks.h"

void ApplovinAds::Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) {
  AdsPlatformBase::Init(std::move(successCallBack), std::move(failCallBack));
  auto& sdk = platform::AdSdks::Applovin();
  // Subscribed before InitializeSdk, so that the start event finds its handler however soon it
  // comes.
  Subscribe(sdk.onSdkInitializedEvent, this, &ApplovinAds::OnSdkInitializedEvent);
  sdk.SetSdkKey(platformId);
  sdk.InitializeSdk();
}

void ApplovinAds::OnSdkInitializedEvent(const platform::ApplovinSdk::SdkConfiguration& configuration) {
  auto& sdk = platform::AdSdks::Applovin();
  if (configuration.isSuccessfullyInitialized) {
    // Once, however often the SDK reports its start: each hidden app-open advert asks for one more.
    sdk.onAppOpenAdHiddenEvent.RemoveOwner(this);
    Subscribe(sdk.onAppOpenAdHiddenEvent, this, &ApplovinAds::OnAppOpenDismissedEvent);
    if (initSuccessCallBack) initSuccessCallBack(AdsPlatform::Applovin);
  } else if (initFailCallBack) {
    initFailCallBack(AdsPlatform::Applovin);
  }
}

void ApplovinAds::OnAppOpenDismissedEvent(const std::string& adUnitId, const platform::ApplovinSdk::AdInfo&) {
  platform::AdSdks::Applovin().LoadAppOpenAd(adUnitId);
}
