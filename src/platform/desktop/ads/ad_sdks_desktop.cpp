// On this machine every advert SDK is a front of the simulated advert source.
#include "platform/ads/ad_sdks.h"
#include "platform/desktop/ads/desktop_applovin_sdk.h"
#include "platform/desktop/ads/desktop_google_ads_sdk.h"
#include "platform/desktop/ads/desktop_iron_source_sdk.h"
#include "platform/desktop/ads/desktop_pangle_sdk.h"
#include "platform/desktop/ads/desktop_vendor_ads_sdk.h"
#include "platform/desktop/ads/simulated_ad_source.h"

namespace platform::AdSdks {

ApplovinSdk& Applovin() {
  return SimulatedAdSource::Get().applovin();
}
GoogleAdsSdk& Google() {
  return SimulatedAdSource::Get().google();
}
IronSourceSdk& IronSource() {
  return SimulatedAdSource::Get().ironSource();
}
PangleSdk& Pangle() {
  return SimulatedAdSource::Get().pangle();
}
VendorAdsSdk& Vendor() {
  return SimulatedAdSource::Get().vendor();
}

}  // namespace platform::AdSdks
