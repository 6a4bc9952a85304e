/*
 * Starts Pangle and turns its single finished event into the success or failure callback, dropping
 * the code and message.
 */
#include "ads/pangle/pangle_ads.h"

#include "platform/ads/ad_sdks.h"
#include "platform/ads/pangle_sdk.h"
#include "platform/device.h"

void PangleAds::Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) {
  AdsPlatformBase::Init(std::move(successCallBack), std::move(failCallBack));
  auto& sdk = platform::AdSdks::Pangle();
  // Subscribed before Init is called, so that a result reported during the call is not lost.
  Subscribe(sdk.onInitFinished, this, &PangleAds::OnInitFinished);
  platform::PangleSdk::InitConfig config;
  config.appId = platformId;
  config.debugLog = debugMode;
  // Without a device the name is sent as an empty string.
  config.userData = {{"app_name", device ? device->productName() : std::string()}};
  sdk.Init(config);
}

void PangleAds::OnInitFinished(bool result, int, const std::string&) {
  if (result) {
    if (initSuccessCallBack) initSuccessCallBack(AdsPlatform::Pangle);
  } else if (initFailCallBack) {
    initFailCallBack(AdsPlatform::Pangle);
  }
}
