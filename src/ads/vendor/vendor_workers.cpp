/*
 * Loads and shows banners, interstitials and rewarded ads through the vendor SDK. Pacing lets the
 * base class decide whether a load may start, then passes the placement to the SDK. Results come
 * back through callbacks: bound functions for the banner, listener methods for the full-screen
 * workers, which turn them into the base's ready, failure and close calls. The banner keeps no
 * ready flag and asks the SDK each time.
 */
#include "ads/vendor/vendor_workers.h"

#include "platform/ads/ad_sdks.h"

namespace {

using Sdk = platform::VendorAdsSdk;

Sdk& Vendor() {
  return platform::AdSdks::Vendor();
}

// An empty id selects the worker's default, so a banner made with no id uses Banner_Android; any
// other id passes through unchanged.
std::string OrDefault(std::string placementId, const char* fallback) {
  return placementId.empty() ? std::string(fallback) : std::move(placementId);
}

}  // namespace

VendorBannerWorker::VendorBannerWorker(std::string placementId, int weight)
    : BannerWorkerBase(OrDefault(std::move(placementId), DefaultPlacement), weight) {
  Vendor().SetBannerPosition(Sdk::BannerPosition::BottomCenter);
  loadOptions.loadCallback = Bind([this] { OnBannerLoaded(); });
  loadOptions.errorCallback = Bind([this](const std::string& message) { OnBannerError(message); });
  showOptions.clickCallback = Bind([this] { OnBannerClicked(); });
  showOptions.hideCallback = Bind([this] { OnBannerHidden(); });
  showOptions.showCallback = Bind([this] { OnBannerShown(); });
}

bool VendorBannerWorker::isReady() const {
  return Vendor().IsBannerLoaded();
}

bool VendorBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  Vendor().LoadBanner(placementId, loadOptions);
  return true;
}

void VendorBannerWorker::ShowAd() {
  if (isReady()) Vendor().ShowBanner(placementId, showOptions);
}

void VendorBannerWorker::HideAd() {
  Vendor().HideBanner(false);
}

// Readiness is the SDK's, so the loaded notification has nothing to set.
void VendorBannerWorker::OnBannerLoaded() {
  SetIsReady(true);
}
// Not counted: this banner never rests, and asks for nothing more.
void VendorBannerWorker::OnBannerError(const std::string&) {}
void VendorBannerWorker::OnBannerClicked() {}
void VendorBannerWorker::OnBannerHidden() {}
void VendorBannerWorker::OnBannerShown() {}

template <class Base>
VendorFullScreenWorker<Base>::VendorFullScreenWorker(std::string placementId, int weight,
                                                     const char* defaultPlacement)
    : Base(OrDefault(std::move(placementId), defaultPlacement), weight) {}

template <class Base>
bool VendorFullScreenWorker<Base>::Pacing() {
  if (!Base::Pacing()) return false;
  // The worker hands itself over as listener, so it must stay alive for as long as the SDK may
  // call it back.
  Vendor().Load(this->placementId, this);
  return true;
}

template <class Base>
void VendorFullScreenWorker<Base>::ShowAd(AdsDoneCallBack doneCallBack, AdsFailCallBack failCallBack) {
  if (this->BeginShow(std::move(doneCallBack), std::move(failCallBack)))
    Vendor().Show(this->placementId, this);
}

template <class Base>
void VendorFullScreenWorker<Base>::OnVendorAdsAdLoaded(const std::string&) {
  // Unlike the banner, these workers do not override SetIsReady with an empty body, so this call
  // reaches the base.
  this->SetIsReady(true);
}

template <class Base>
void VendorFullScreenWorker<Base>::OnVendorAdsFailedToLoad(const std::string&, Sdk::LoadError,
                                                           const std::string&) {
  this->LoadFailure(true);
}

template <class Base>
void VendorFullScreenWorker<Base>::OnVendorAdsShowFailure(const std::string&, Sdk::ShowError,
                                                          const std::string&) {
  this->ShowFailure(true);
}

template <class Base>
void VendorFullScreenWorker<Base>::OnVendorAdsShowStart(const std::string&) {}

template <class Base>
void VendorFullScreenWorker<Base>::OnVendorAdsShowClick(const std::string&) {}

// The template's methods are defined in this source file, so both bases must be instantiated here
// for other sources to link; a new base needs its own line.
template class VendorFullScreenWorker<InterstitialWorkerBase>;
template class VendorFullScreenWorker<RewardWorkerBase>;

void VendorInterstitialWorker::OnVendorAdsShowComplete(const std::string&, Sdk::ShowCompletionState) {
  AdDidClose(true);
}

void VendorRewardWorker::OnVendorAdsShowComplete(const std::string& placement,
                                                 Sdk::ShowCompletionState state) {
  // The result is set before AdDidClose reports the end. The parameter is called placement so that
  // placementId still means the worker's own member; another placement or state gives false, yet
  // the ad still closes.
  SetFinish(placement == placementId && state == Sdk::ShowCompletionState::Completed);
  AdDidClose(true);
}
