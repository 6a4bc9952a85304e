/*
 * Runs Pangle's adverts, where each request makes a new advert object that carries its own events.
 * Pacing asks the base, puts the new object in the slot, attaches the handlers and loads; the
 * handlers then report loading, showing and closing to the base. The two full-screen formats share
 * Request and Show through a template and differ in their SubscribeAd. Show also starts a timer
 * tied to the current show request, which fails the show if the advert has not appeared in time.
 */
#include "ads/pangle/pangle_workers.h"

#include <type_traits>

#include "engine/engine.h"
#include "engine/routine.h"
#include "platform/ads/ad_sdks.h"

namespace {

using Sdk = platform::PangleSdk;

Sdk& Pangle() {
  return platform::AdSdks::Pangle();
}

// Both parameters are taken by value because the coroutine outlives the call that starts it: its
// frame must own the function until the wait is over.
engine::Routine AfterSeconds(float seconds, std::function<void()> call) {
  co_await engine::Seconds(seconds);
  call();
}

}  // namespace

bool PangleBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  using W = PangleBannerWorker;
  // Happens after the base has agreed, since Replace destroys the advert held so far; a refused
  // request keeps it.
  bannerAd.Replace(Pangle().CreateBannerAd(placementId));
  // The handlers belong to this advert object, so they are attached anew for each request, and
  // before Load so that no early event is missed.
  Subscribe(bannerAd->onAdLoaded, this, &W::OnAdsBannerLoadSuccess);
  Subscribe(bannerAd->onAdLoadFailed, this, &W::OnAdsBannerLoadFail);
  Subscribe(bannerAd->onAdDismissed, this, &W::OnAdsBannerShowDismissed);
  Subscribe(bannerAd->onAdShowed, this, &W::OnAdsBannerShowSuccess);
  Subscribe(bannerAd->onAdClicked, this, &W::OnAdsBannerClicked);
  bannerAd->Load(Sdk::BannerRequest{320, 50, Sdk::BannerPosition::Bottom});
  return true;
}

void PangleBannerWorker::ShowAd() {
  if (isReady() && bannerAd) bannerAd->Show();
}

// The order matters: the flag is cleared before Pacing, so if the base refuses the new request,
// the worker is left not ready with an empty slot and ShowAd does nothing.
void PangleBannerWorker::HideAd() {
  bannerAd.Destroy();
  SetIsReady(false);
  Pacing();
}

void PangleBannerWorker::OnAdsBannerLoadSuccess() {
  SetIsReady(true);
}
void PangleBannerWorker::OnAdsBannerLoadFail(int, const std::string&) {
  LoadFailure(true);
}
void PangleBannerWorker::OnAdsBannerShowSuccess() {}
void PangleBannerWorker::OnAdsBannerClicked() {}
void PangleBannerWorker::OnAdsBannerShowDismissed() {
  Pacing();
}

template <class Base, class Ad>
bool PangleFullScreenWorker<Base, Ad>::Request(PangleAdSlot<Ad>& slot) {
  if (!Base::Pacing()) return false;
  // Ad is known at compile time, and if constexpr drops the other branch. A plain if would not
  // compile, as each Create call returns a different type of pointer.
  if constexpr (std::is_same_v<Ad, Sdk::InterstitialAd>) {
    slot.Replace(Pangle().CreateInterstitialAd(this->placementId));
  } else {
    slot.Replace(Pangle().CreateRewardedAd(this->placementId));
  }
  SubscribeAd(*slot.get());
  slot->Load(Sdk::AdRequest{});
  return true;
}

template <class Base, class Ad>
void PangleFullScreenWorker<Base, Ad>::Show(PangleAdSlot<Ad>& slot, AdsDoneCallBack doneCallBack,
                                            AdsFailCallBack failCallBack) {
  if (!this->BeginShow(std::move(doneCallBack), std::move(failCallBack)) || !slot) return;
  // Taken before Show, so events raised by the call cannot change which request the timer watches.
  // The pointer is weak, so the waiting timer does not keep a finished request alive.
  std::weak_ptr<AdShowRequest> request = this->lastRequest();
  slot->Show();
  engine::Eng().routines().Start(
      nullptr, AfterSeconds(kShowTimeoutSeconds, this->Bind([this, request] { OnShowTimeout(request); })));
}

template <class Base, class Ad>
void PangleFullScreenWorker<Base, Ad>::OnShowTimeout(const std::weak_ptr<AdShowRequest>& request) {
  // Still the same showing, and it never appeared: fail it and request a fresh advert.
  auto current = request.lock();
  // Each test rules out a late timer. If show A starts at 0 s and closes, and B starts at 6 s, A's
  // timer at 10 s finds that A is no longer the last request and leaves B alone; B is judged by
  // its own timer at 16 s.
  if (current && current == this->lastRequest() && this->isShowing() && !current->shown)
    this->ShowFailure(true);
}

// The template bodies live in this file, so both versions are instantiated here for the inline
// overrides in the header to link against.
template class PangleFullScreenWorker<InterstitialWorkerBase, Sdk::InterstitialAd>;
template class PangleFullScreenWorker<RewardWorkerBase, Sdk::RewardedAd>;

void PangleInterstitialWorker::SubscribeAd(Sdk::InterstitialAd& ad) {
  using W = PangleInterstitialWorker;
  Subscribe(ad.onAdLoaded, this, &W::OnAdsInterstitialLoadSuccess);
  Subscribe(ad.onAdLoadFailed, this, &W::OnAdsInterstitialLoadFail);
  Subscribe(ad.onAdDismissed, this, &W::OnAdsInterstitialDismissed);
  Subscribe(ad.onAdShowed, this, &W::OnAdsInterstitialShow);
  Subscribe(ad.onAdClicked, this, &W::OnAdsInterstitialClick);
}

void PangleInterstitialWorker::OnAdsInterstitialLoadSuccess() {
  SetIsReady(true);
}
void PangleInterstitialWorker::OnAdsInterstitialLoadFail(int, const std::string&) {
  LoadFailure(true);
}
// Marks the current request as shown, which stops its timer from failing it, however long the
// advert then stays open.
void PangleInterstitialWorker::OnAdsInterstitialShow() {
  MarkShown();
}
void PangleInterstitialWorker::OnAdsInterstitialClick() {}
void PangleInterstitialWorker::OnAdsInterstitialDismissed() {
  AdDidClose(true);
}

// Besides the events of the interstitial, this attaches the two reward results, which both write
// the same finish flag.
void PangleRewardWorker::SubscribeAd(Sdk::RewardedAd& ad) {
  using W = PangleRewardWorker;
  Subscribe(ad.onAdLoaded, this, &W::OnAdsRewardLoadSuccess);
  Subscribe(ad.onAdLoadFailed, this, &W::OnAdsRewardLoadFail);
  Subscribe(ad.onAdDismissed, this, &W::OnAdsRewardDismissed);
  Subscribe(ad.onUserEarnedReward, this, &W::OnAdsUserEarnedReward);
  Subscribe(ad.onUserEarnedRewardFail, this, &W::OnAdsUserEarnedRewardFail);
  Subscribe(ad.onAdShowed, this, &W::OnAdsRewardShow);
  Subscribe(ad.onAdClicked, this, &W::OnAdsRewardClicked);
}

void PangleRewardWorker::OnAdsRewardLoadSuccess() {
  SetIsReady(true);
}
void PangleRewardWorker::OnAdsRewardLoadFail(int, const std::string&) {
  LoadFailure(true);
}
void PangleRewardWorker::OnAdsRewardShow() {
  MarkShown();
}
void PangleRewardWorker::OnAdsRewardClicked() {}
// Closing reports the end of the show and passes true, so that the base asks for the next advert.
void PangleRewardWorker::OnAdsRewardDismissed() {
  AdDidClose(true);
}
void PangleRewardWorker::OnAdsUserEarnedReward() {
  SetFinish(true);
}
// The last reward event wins: earned and then failed leaves false, failed and then earned leaves
// true.
void PangleRewardWorker::OnAdsUserEarnedRewardFail(int, const std::string&) {
  SetFinish(false);
}
