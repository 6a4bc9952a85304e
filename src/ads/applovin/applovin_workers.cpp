/*
 * Turns the MAX calls and events of three advert formats into the steps of the shared workers.
 * Each constructor subscribes its worker to the SDK's events, and Pacing then asks for an advert
 * once the base class agrees. Load failures go to LoadFailure, while the end of a full-screen show
 * goes to AdDidClose or ShowFailure, which answer the request that BeginShow stored. The banner
 * relies on the base's ready flag, whereas the interstitial and rewarded workers ask the SDK by ad
 * unit.
 */
#include "ads/applovin/applovin_workers.h"

#include "platform/ads/ad_sdks.h"

namespace {

using Sdk = platform::ApplovinSdk;
using Info = Sdk::AdInfo;
using Error = Sdk::ErrorInfo;

Sdk& Max() {
  return platform::AdSdks::Applovin();
}

}  // namespace

ApplovinBannerWorker::ApplovinBannerWorker(std::string placementId, int weight)
    : BannerWorkerBase(std::move(placementId), weight) {
  // The member is named through this because the constructor's parameter of the same name has been
  // moved from by now.
  Max().CreateBanner(this->placementId, Sdk::BannerPosition::BottomCenter);
  Max().SetBannerBackgroundColor(this->placementId, engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
  // With auto-refresh off, MAX does not swap the advert by itself, and a new one comes through
  // Pacing.
  Max().StopBannerAutoRefresh(this->placementId);
  Subscribe(Max().onBannerAdLoadedEvent, this, &ApplovinBannerWorker::OnBannerAdLoadedEvent);
  Subscribe(Max().onBannerAdLoadFailedEvent, this, &ApplovinBannerWorker::OnBannerAdLoadFailedEvent);
  Subscribe(Max().onBannerAdClickedEvent, this, &ApplovinBannerWorker::OnBannerAdClickedEvent);
  Subscribe(Max().onBannerAdRevenuePaidEvent, this, &ApplovinBannerWorker::OnBannerAdRevenuePaidEvent);
  Subscribe(Max().onBannerAdExpandedEvent, this, &ApplovinBannerWorker::OnBannerAdExpandedEvent);
  Subscribe(Max().onBannerAdCollapsedEvent, this, &ApplovinBannerWorker::OnBannerAdCollapsedEvent);
}

// The base goes first because it can refuse and because it clears the ready flag: cleared after
// LoadBanner, it could wipe out the result of a load that ended at once.
bool ApplovinBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  Max().LoadBanner(placementId);
  Max().HideBanner(placementId);  // a loaded banner stays off screen until shown
  return true;
}

void ApplovinBannerWorker::ShowAd() {
  if (isReady()) Max().ShowBanner(placementId);
}

// The banner leaves the screen even when Pacing then refuses. When it agrees, the ready flag
// drops, so ShowAd does nothing until the fresh banner's loaded event.
void ApplovinBannerWorker::HideAd() {
  Max().HideBanner(placementId);
  Pacing();
}

void ApplovinBannerWorker::OnBannerAdLoadedEvent(const std::string&, const Info&) {
  SetIsReady(true);
}
void ApplovinBannerWorker::OnBannerAdLoadFailedEvent(const std::string&, const Error&) {
  LoadFailure(true);
}
void ApplovinBannerWorker::OnBannerAdClickedEvent(const std::string&, const Info&) {}
void ApplovinBannerWorker::OnBannerAdRevenuePaidEvent(const std::string&, const Info&) {}
void ApplovinBannerWorker::OnBannerAdExpandedEvent(const std::string&, const Info&) {}
void ApplovinBannerWorker::OnBannerAdCollapsedEvent(const std::string&, const Info&) {}

ApplovinInterstitialWorker::ApplovinInterstitialWorker(std::string placementId, int weight)
    : InterstitialWorkerBase(std::move(placementId), weight) {
  using W = ApplovinInterstitialWorker;
  Subscribe(Max().onInterstitialLoadedEvent, this, &W::OnInterstitialLoadedEvent);
  Subscribe(Max().onInterstitialLoadFailedEvent, this, &W::OnInterstitialLoadFailedEvent);
  Subscribe(Max().onInterstitialAdFailedToDisplayEvent, this, &W::OnInterstitialAdFailedToDisplayEvent);
  Subscribe(Max().onInterstitialHiddenEvent, this, &W::OnInterstitialHiddenEvent);
  Subscribe(Max().onInterstitialDisplayedEvent, this, &W::OnInterstitialDisplayedEvent);
  Subscribe(Max().onInterstitialClickedEvent, this, &W::OnInterstitialClickedEvent);
}

// Asked afresh on each call, so an advert that the SDK no longer holds stops counting as ready
// without any event here.
bool ApplovinInterstitialWorker::isReady() const {
  return Max().IsInterstitialReady(placementId);
}

// The base's mark of not ready has no effect here, since SetIsReady is empty; what counts is its
// refusal.
bool ApplovinInterstitialWorker::Pacing() {
  if (!InterstitialWorkerBase::Pacing()) return false;
  Max().LoadInterstitial(placementId);
  return true;
}

// BeginShow stores the request before the SDK is told to show, so a hidden or failed event finds
// one to answer. On false it has already answered NotReady, and nothing is shown.
void ApplovinInterstitialWorker::ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(completeCallBack), std::move(failCallBack))) Max().ShowInterstitial(placementId);
}

// Readiness is the SDK's, so the loaded event has nothing to set.
void ApplovinInterstitialWorker::OnInterstitialLoadedEvent(const std::string&, const Info&) {
  SetIsReady(true);
}
void ApplovinInterstitialWorker::OnInterstitialLoadFailedEvent(const std::string&, const Error&) {
  LoadFailure(true);
}
void ApplovinInterstitialWorker::OnInterstitialDisplayedEvent(const std::string&, const Info&) {}
void ApplovinInterstitialWorker::OnInterstitialAdFailedToDisplayEvent(const std::string&, const Error&,
                                                                      const Info&) {
  ShowFailure(true);
}
void ApplovinInterstitialWorker::OnInterstitialClickedEvent(const std::string&, const Info&) {}
void ApplovinInterstitialWorker::OnInterstitialHiddenEvent(const std::string&, const Info&) {
  AdDidClose(true);
}

ApplovinRewardWorker::ApplovinRewardWorker(std::string placementId, int weight)
    : RewardWorkerBase(std::move(placementId), weight) {
  using W = ApplovinRewardWorker;
  Subscribe(Max().onRewardedAdLoadedEvent, this, &W::OnRewardedAdLoadedEvent);
  Subscribe(Max().onRewardedAdLoadFailedEvent, this, &W::OnRewardedAdLoadFailedEvent);
  Subscribe(Max().onRewardedAdFailedToDisplayEvent, this, &W::OnRewardedAdFailedToDisplayEvent);
  Subscribe(Max().onRewardedAdHiddenEvent, this, &W::OnRewardedAdHiddenEvent);
  Subscribe(Max().onRewardedAdReceivedRewardEvent, this, &W::OnRewardedAdReceivedRewardEvent);
  Subscribe(Max().onRewardedAdDisplayedEvent, this, &W::OnRewardedAdDisplayedEvent);
  Subscribe(Max().onRewardedAdClickedEvent, this, &W::OnRewardedAdClickedEvent);
  Subscribe(Max().onRewardedAdRevenuePaidEvent, this, &W::OnRewardedAdRevenuePaidEvent);
}

bool ApplovinRewardWorker::isReady() const {
  return Max().IsRewardedAdReady(placementId);
}

bool ApplovinRewardWorker::Pacing() {
  if (!RewardWorkerBase::Pacing()) return false;
  Max().LoadRewardedAd(placementId);
  return true;
}

void ApplovinRewardWorker::ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(successCallBack), std::move(failCallBack))) Max().ShowRewardedAd(placementId);
}

void ApplovinRewardWorker::OnRewardedAdLoadedEvent(const std::string&, const Info&) {
  SetIsReady(true);
}
void ApplovinRewardWorker::OnRewardedAdLoadFailedEvent(const std::string&, const Error&) {
  LoadFailure(true);
}
void ApplovinRewardWorker::OnRewardedAdDisplayedEvent(const std::string&, const Info&) {}
void ApplovinRewardWorker::OnRewardedAdFailedToDisplayEvent(const std::string&, const Error&, const Info&) {
  ShowFailure(true);
}
void ApplovinRewardWorker::OnRewardedAdClickedEvent(const std::string&, const Info&) {}
// The hidden event does not settle the result yet: whether the advert earned its reward is looked
// at when the delayed answer is given.
void ApplovinRewardWorker::OnRewardedAdHiddenEvent(const std::string&, const Info&) {
  AdDidClose(true);
}
// May come before or after the hidden event. With CallBackDelay at 500, a reward arriving 200
// after the close, in the same unit, still turns the answer into done, while one at 600 is too
// late.
void ApplovinRewardWorker::OnRewardedAdReceivedRewardEvent(const std::string&, const Sdk::Reward&,
                                                           const Info&) {
  SetFinish(true);
}
void ApplovinRewardWorker::OnRewardedAdRevenuePaidEvent(const std::string&, const Info&) {}
