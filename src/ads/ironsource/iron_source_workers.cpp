/*
 * Runs ironSource's banner, interstitial and rewarded video through one SDK object, whose events
 * belong to the SDK and not to a single advert. Each constructor subscribes its handlers, so later
 * loads need no new subscriptions. Pacing asks the base first and then loads; ShowAd puts the
 * advert on screen. The banner relies on the ready flag that its loaded event sets, while the two
 * full-screen workers ask the SDK. Those two hand their callbacks to BeginShow, and the close and
 * show-failure handlers report the end of the show to the base.
 */
#include "ads/ironsource/iron_source_workers.h"

#include "platform/ads/ad_sdks.h"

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

// The handlers are attached here and not in Pacing, because the events sit on the SDK object:
// subscribing again at each load would make one event run a handler several times.
IronSourceBannerWorker::IronSourceBannerWorker(std::string placementId, int weight)
    : BannerWorkerBase(std::move(placementId), weight) {
  using W = IronSourceBannerWorker;
  Subscribe(Iron().onBannerAdLoadedEvent, this, &W::BannerOnAdLoadedEvent);
  Subscribe(Iron().onBannerAdLoadFailedEvent, this, &W::BannerOnAdLoadFailedEvent);
  Subscribe(Iron().onBannerAdClickedEvent, this, &W::BannerOnAdClickedEvent);
  Subscribe(Iron().onBannerAdScreenPresentedEvent, this, &W::BannerOnAdScreenPresentedEvent);
  Subscribe(Iron().onBannerAdScreenDismissedEvent, this, &W::BannerOnAdScreenDismissedEvent);
  Subscribe(Iron().onBannerAdLeftApplicationEvent, this, &W::BannerOnAdLeftApplicationEvent);
}

// The base decides first whether a request may go out. When it refuses, the SDK is not touched and
// the caller gets false; true means that a load was started, not that a banner has arrived.
bool IronSourceBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  Iron().LoadBanner(Sdk::BannerSize::Banner, Sdk::BannerPosition::Bottom);
  // ironSource puts a banner on screen as soon as it has loaded, so it is hidden straight after
  // the request and stays out of sight until ShowAd displays it.
  Iron().HideBanner();
  return true;
}

// Before the loaded event has set the ready flag this does nothing, and the request is not
// remembered: a banner that loads later stays hidden until the next call.
void IronSourceBannerWorker::ShowAd() {
  if (isReady()) Iron().DisplayBanner();
}

// The ready flag stays as it is, since the SDK keeps the loaded banner. A later ShowAd can
// therefore display it at once.
void IronSourceBannerWorker::HideAd() {
  Iron().HideBanner();
}

void IronSourceBannerWorker::BannerOnAdLoadedEvent(const Info&) {
  SetIsReady(true);
}
void IronSourceBannerWorker::BannerOnAdLoadFailedEvent(const Error&) {}
void IronSourceBannerWorker::BannerOnAdClickedEvent(const Info&) {}
void IronSourceBannerWorker::BannerOnAdScreenPresentedEvent(const Info&) {}
void IronSourceBannerWorker::BannerOnAdScreenDismissedEvent(const Info&) {}
void IronSourceBannerWorker::BannerOnAdLeftApplicationEvent(const Info&) {}

// As with the banner, the SDK-wide events are subscribed once for the worker's life. The closed
// and show-failed handlers matter most, as they end a show that ShowAd began.
IronSourceInterstitialWorker::IronSourceInterstitialWorker(std::string placementId, int weight)
    : InterstitialWorkerBase(std::move(placementId), weight) {
  using W = IronSourceInterstitialWorker;
  Subscribe(Iron().onInterstitialAdReadyEvent, this, &W::InterstitialOnAdReadyEvent);
  Subscribe(Iron().onInterstitialAdShowFailedEvent, this, &W::InterstitialOnAdShowFailedEvent);
  Subscribe(Iron().onInterstitialAdClosedEvent, this, &W::InterstitialOnAdClosedEvent);
  Subscribe(Iron().onInterstitialAdLoadFailedEvent, this, &W::InterstitialOnAdLoadFailed);
  Subscribe(Iron().onInterstitialAdOpenedEvent, this, &W::InterstitialOnAdOpenedEvent);
  Subscribe(Iron().onInterstitialAdShowSucceededEvent, this, &W::InterstitialOnAdShowSucceededEvent);
  Subscribe(Iron().onInterstitialAdClickedEvent, this, &W::InterstitialOnAdClickedEvent);
}

// Asks the SDK at each call, so the answer follows its state even after an advert was used up,
// with no flag to reset here.
bool IronSourceInterstitialWorker::isReady() const {
  return Iron().IsInterstitialReady();
}

bool IronSourceInterstitialWorker::Pacing() {
  if (!InterstitialWorkerBase::Pacing()) return false;
  Iron().LoadInterstitial();
  return true;
}

// BeginShow takes over both callbacks and must come before the SDK call, so that an event raised
// by the show finds them in place. If it returns false, nothing is shown.
void IronSourceInterstitialWorker::ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(completeCallBack), std::move(failCallBack))) Iron().ShowInterstitial();
}

// Readiness is the SDK's, so the ready event has nothing to set.
void IronSourceInterstitialWorker::InterstitialOnAdReadyEvent(const Info&) {
  SetIsReady(true);
}
void IronSourceInterstitialWorker::InterstitialOnAdLoadFailed(const Error&) {}
void IronSourceInterstitialWorker::InterstitialOnAdOpenedEvent(const Info&) {}
// Ends the show in the base. With kPacing false the close does not lead to a new LoadInterstitial.
void IronSourceInterstitialWorker::InterstitialOnAdClosedEvent(const Info&) {
  AdDidClose(kPacing);
}
void IronSourceInterstitialWorker::InterstitialOnAdShowSucceededEvent(const Info&) {}
// The error details are dropped; the base just learns that the show failed, again without asking
// for another load.
void IronSourceInterstitialWorker::InterstitialOnAdShowFailedEvent(const Error&, const Info&) {
  ShowFailure(kPacing);
}
void IronSourceInterstitialWorker::InterstitialOnAdClickedEvent(const Info&) {}

// Same scheme as the interstitial, with one more event that matters: the rewarded event, which
// arrives separately from the close.
IronSourceRewardWorker::IronSourceRewardWorker(std::string placementId, int weight)
    : RewardWorkerBase(std::move(placementId), weight) {
  using W = IronSourceRewardWorker;
  Subscribe(Iron().onRewardedVideoAdAvailableEvent, this, &W::RewardedVideoOnAdAvailable);
  Subscribe(Iron().onRewardedVideoAdShowFailedEvent, this, &W::RewardedVideoOnAdShowFailedEvent);
  Subscribe(Iron().onRewardedVideoAdClosedEvent, this, &W::RewardedVideoOnAdClosedEvent);
  Subscribe(Iron().onRewardedVideoAdRewardedEvent, this, &W::RewardedVideoOnAdRewardedEvent);
  Subscribe(Iron().onRewardedVideoAdLoadFailedEvent, this, &W::RewardedVideoLoadFailedEvent);
  Subscribe(Iron().onRewardedVideoAdOpenedEvent, this, &W::RewardedVideoOnAdOpenedEvent);
  Subscribe(Iron().onRewardedVideoAdClickedEvent, this, &W::RewardedVideoOnAdClickedEvent);
}

bool IronSourceRewardWorker::isReady() const {
  return Iron().IsRewardedVideoAvailable();
}

// LoadRewardedVideo is reached only after the base has agreed, so a refused request leaves the
// SDK's present advert alone.
bool IronSourceRewardWorker::Pacing() {
  if (!RewardWorkerBase::Pacing()) return false;
  Iron().LoadRewardedVideo();
  return true;
}

// The callbacks go to BeginShow before the video starts; a refusal there means the SDK is not
// called.
void IronSourceRewardWorker::ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(successCallBack), std::move(failCallBack))) Iron().ShowRewardedVideo();
}

// Readiness is the SDK's, so the available event has nothing to set.
void IronSourceRewardWorker::RewardedVideoOnAdAvailable(const Info&) {
  SetIsReady(true);
}
void IronSourceRewardWorker::RewardedVideoLoadFailedEvent(const Error&) {}
void IronSourceRewardWorker::RewardedVideoOnAdOpenedEvent(const Info&) {}
void IronSourceRewardWorker::RewardedVideoOnAdClosedEvent(const Info&) {
  AdDidClose(kPacing);
}
void IronSourceRewardWorker::RewardedVideoOnAdShowFailedEvent(const Error&, const Info&) {
  ShowFailure(kPacing);
}
// Records that the reward was earned but does not end the show, which is left to the closed
// handler. The placement's own reward data is not used.
void IronSourceRewardWorker::RewardedVideoOnAdRewardedEvent(const Sdk::Placement&, const Info&) {
  SetFinish(true);
}
void IronSourceRewardWorker::RewardedVideoOnAdClickedEvent(const Sdk::Placement&, const Info&) {}
