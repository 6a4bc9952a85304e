#pragma once

namespace platform {

class ApplovinSdk;
class GoogleAdsSdk;
class IronSourceSdk;
class PangleSdk;
class VendorAdsSdk;

// The advert SDKs of this machine. Each lives as long as the process; on the desktop all five are thin
// fronts of one simulated advert source.
namespace AdSdks {
ApplovinSdk& Applovin();
GoogleAdsSdk& Google();
IronSourceSdk& IronSource();
PangleSdk& Pangle();
VendorAdsSdk& Vendor();
}  // namespace AdSdks

}  // namespace platform
