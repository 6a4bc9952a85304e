#include "ads/ironsource/iron_source_workers.h"

#include "platform/ads/ad_sdks.h"
#include "platform/ads/iron_source_sdk.h"

namespace {

using Sdk = platform::IronSourceSdk;
using Info = Sdk::AdInfo;
using Error = Sdk::Error;

Sdk& Iron() {
  return platform::AdSdks::IronSource();
}

// This network hands `false` to the base: a close or a show failure requests nothing, and load failures
// are not counted.
constexpr bool kPacing = false;

}  // namespace

IronSourceBannerWorker::IronSourceBannerWorker(std::string placementId, int weight)
    : BannerWorkerBase(std::move(placementId), weight) {
  Iron().onBannerAdLoadedEvent.Add(this, [this](const Info&) { SetIsReady(true); });
  Iron().onBannerAdLoadFailedEvent.Add(this, [](const Error&) {});
  Iron().onBannerAdClickedEvent.Add(this, [](const Info&) {});
  Iron().onBannerAdScreenPresentedEvent.Add(this, [](const Info&) {});
  Iron().onBannerAdScreenDismissedEvent.Add(this, [](const Info&) {});
  Iron().onBannerAdLeftApplicationEvent.Add(this, [](const Info&) {});
}

bool IronSourceBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  Iron().LoadBanner(Sdk::BannerSize::Banner, Sdk::BannerPosition::Bottom);
  Iron().HideBanner();
  return true;
}

void IronSourceBannerWorker::ShowAd() {
  if (isReady()) Iron().DisplayBanner();
}

void IronSourceBannerWorker::HideAd() {
  Iron().HideBanner();
}

IronSourceInterstitialWorker::IronSourceInterstitialWorker(std::string placementId, int weight)
    : InterstitialWorkerBase(std::move(placementId), weight) {
  Iron().onInterstitialAdReadyEvent.Add(this, [this](const Info&) { SetIsReady(true); });
  Iron().onInterstitialAdShowFailedEvent.Add(this,
                                             [this](const Error&, const Info&) { ShowFailure(kPacing); });
  Iron().onInterstitialAdClosedEvent.Add(this, [this](const Info&) { AdDidClose(kPacing); });
  Iron().onInterstitialAdLoadFailedEvent.Add(this, [](const Error&) {});
  Iron().onInterstitialAdOpenedEvent.Add(this, [](const Info&) {});
  Iron().onInterstitialAdShowSucceededEvent.Add(this, [](const Info&) {});
  Iron().onInterstitialAdClickedEvent.Add(this, [](const Info&) {});
}

bool IronSourceInterstitialWorker::isReady() const {
  return Iron().IsInterstitialReady();
}

bool IronSourceInterstitialWorker::Pacing() {
  if (!InterstitialWorkerBase::Pacing()) return false;
  Iron().LoadInterstitial();
  return true;
}

void IronSourceInterstitialWorker::ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(completeCallBack), std::move(failCallBack))) Iron().ShowInterstitial();
}

IronSourceRewardWorker::IronSourceRewardWorker(std::string placementId, int weight)
    : RewardWorkerBase(std::move(placementId), weight) {
  Iron().onRewardedVideoAdAvailableEvent.Add(this, [this](const Info&) { SetIsReady(true); });
  Iron().onRewardedVideoAdShowFailedEvent.Add(this,
                                              [this](const Error&, const Info&) { ShowFailure(kPacing); });
  Iron().onRewardedVideoAdClosedEvent.Add(this, [this](const Info&) { AdDidClose(kPacing); });
  Iron().onRewardedVideoAdRewardedEvent.Add(this,
                                            [this](const Sdk::Placement&, const Info&) { SetFinish(true); });
  Iron().onRewardedVideoAdLoadFailedEvent.Add(this, [](const Error&) {});
  Iron().onRewardedVideoAdOpenedEvent.Add(this, [](const Info&) {});
  Iron().onRewardedVideoAdClickedEvent.Add(this, [](const Sdk::Placement&, const Info&) {});
}

bool IronSourceRewardWorker::isReady() const {
  return Iron().IsRewardedVideoAvailable();
}

bool IronSourceRewardWorker::Pacing() {
  if (!RewardWorkerBase::Pacing()) return false;
  Iron().LoadRewardedVideo();
  return true;
}

void IronSourceRewardWorker::ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(successCallBack), std::move(failCallBack))) Iron().ShowRewardedVideo();
}
