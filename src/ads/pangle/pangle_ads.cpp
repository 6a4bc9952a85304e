#include "ads/pangle/pangle_ads.h"

#include "platform/ads/ad_sdks.h"
#include "platform/ads/pangle_sdk.h"

void PangleAds::Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) {
  AdsPlatformBase::Init(std::move(successCallBack), std::move(failCallBack));
  auto& sdk = platform::AdSdks::Pangle();
  sdk.onInitFinished.Add(this, [this](bool result, int, const std::string&) {
    if (result) {
      if (initSuccessCallBack) initSuccessCallBack(AdsPlatform::Pangle);
    } else if (initFailCallBack) {
      initFailCallBack(AdsPlatform::Pangle);
    }
  });
  platform::PangleSdk::InitConfig config;
  config.appId = platformId;
  config.debugLog = debugMode;
  config.userData = {{"app_name", kProductName}};
  sdk.Init(config);
}
