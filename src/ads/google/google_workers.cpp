/*
 * Drives Google's adverts, which are objects held by the workers and not names looked up in the
 * SDK. A banner gets a new view for each request that the base lets through, while a full-screen
 * load goes through LoadInto, which fills the worker's slot and then subscribes the handlers to
 * the new object. Those handlers pass close and failure on to the base, which answers the request
 * stored by BeginShow.
 */
#include "ads/google/google_workers.h"

#include <type_traits>

#include "platform/ads/ad_sdks.h"

namespace {

using Sdk = platform::GoogleAdsSdk;

Sdk& Gma() {
  return platform::AdSdks::Google();
}

// Loads a new full-screen advert for `worker`'s unit. One that comes replaces the advert in `slot` and
// gets the worker's handlers through `subscribe`; none, or an error, counts as a failed load.
template <class Ad, class Worker>
void LoadInto(Worker* worker, const std::string& adUnitId, std::unique_ptr<Ad>& slot,
              void (Worker::*subscribe)()) {
  // The raw worker pointer and the reference to its own slot are valid for the same span, and
  // BindTo drops the call once the worker is gone.
  auto completed = BindTo(worker, [worker, &slot, subscribe](std::unique_ptr<Ad> ad,
                                                             const std::optional<Sdk::LoadAdError>& error) {
    if (!ad || error) return worker->LoadFailure(true);
    // Stored before subscribing, because SubscribeAd reaches the advert through the worker's
    // member.
    slot = std::move(ad);
    worker->SetIsReady(true);  // no effect: readiness is the advert's
    (worker->*subscribe)();
  });
  // The callback takes a pointer to Ad, so it fits just one of the two loaders, and the other
  // branch must not be compiled.
  if constexpr (std::is_same_v<Ad, Sdk::InterstitialAd>) {
    Gma().LoadInterstitialAd(adUnitId, Sdk::AdRequest{}, std::move(completed));
  } else {
    Gma().LoadRewardedAd(adUnitId, Sdk::AdRequest{}, std::move(completed));
  }
}

}  // namespace

GoogleBannerWorker::~GoogleBannerWorker() {
  DestroyView();
}

// Retiring a view frees the one retired before it. When HandleOnAdClosed destroys view A, A stays
// alive while its event finishes; the DestroyView inside Pacing then returns early, and A is freed
// when its successor B is destroyed.
void GoogleBannerWorker::DestroyView() {
  if (!bannerView) return;
  bannerView->Destroy();
  retiredView_ = std::move(bannerView);
}

bool GoogleBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  // Done after the base's check, so a refused request keeps the current view.
  DestroyView();
  bannerView = Gma().CreateBannerView(placementId, Sdk::AdSize::Banner, Sdk::AdPosition::Bottom);
  // Each new view has its own events, so the handlers are attached before LoadAd can raise any.
  Subscribe(bannerView->onBannerAdLoaded, this, &GoogleBannerWorker::HandleOnAdLoaded);
  Subscribe(bannerView->onBannerAdLoadFailed, this, &GoogleBannerWorker::HandleOnAdFailedToLoad);
  Subscribe(bannerView->onAdFullScreenContentOpened, this, &GoogleBannerWorker::HandleOnAdOpened);
  Subscribe(bannerView->onAdFullScreenContentClosed, this, &GoogleBannerWorker::HandleOnAdClosed);
  bannerView->LoadAd(Sdk::AdRequest{});
  bannerView->Hide();
  return true;
}

// The flag alone is not enough: HandleOnAdClosed destroys the view first, and a refused Pacing
// builds no other.
void GoogleBannerWorker::ShowAd() {
  if (isReady() && bannerView) bannerView->Show();
}

void GoogleBannerWorker::HideAd() {
  if (bannerView) bannerView->Hide();
}

void GoogleBannerWorker::HandleOnAdLoaded() {
  SetIsReady(true);
}

void GoogleBannerWorker::HandleOnAdFailedToLoad(const Sdk::LoadAdError&) {
  LoadFailure(true);
}

void GoogleBannerWorker::HandleOnAdOpened() {}

void GoogleBannerWorker::HandleOnAdClosed() {
  DestroyView();
  Pacing();
}

bool GoogleInterstitialWorker::Pacing() {
  if (!InterstitialWorkerBase::Pacing()) return false;
  LoadInto(this, placementId, interstitial, &GoogleInterstitialWorker::SubscribeAd);
  return true;
}

void GoogleInterstitialWorker::SubscribeAd() {
  using W = GoogleInterstitialWorker;
  Subscribe(interstitial->onAdFullScreenContentFailed, this, &W::OnAdFullScreenContentFailed);
  Subscribe(interstitial->onAdFullScreenContentClosed, this, &W::OnAdFullScreenContentClosed);
}

// The advert needs no null check here: BeginShow returns true for a ready worker, and isReady
// includes a non-null advert.
void GoogleInterstitialWorker::ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(completeCallBack), std::move(failCallBack))) interstitial->Show();
}

void GoogleInterstitialWorker::OnAdFullScreenContentFailed(const Sdk::AdError&) {
  ShowFailure(true);
}

void GoogleInterstitialWorker::OnAdFullScreenContentClosed() {
  AdDidClose(true);
}

bool GoogleRewardWorker::Pacing() {
  if (!RewardWorkerBase::Pacing()) return false;
  LoadInto(this, placementId, rewardedAd, &GoogleRewardWorker::SubscribeAd);
  return true;
}

void GoogleRewardWorker::SubscribeAd() {
  using W = GoogleRewardWorker;
  Subscribe(rewardedAd->onAdPaid, this, &W::OnAdPaid);
  Subscribe(rewardedAd->onAdFullScreenContentOpened, this, &W::OnAdFullScreenContentOpened);
  Subscribe(rewardedAd->onAdFullScreenContentFailed, this, &W::OnAdFullScreenContentFailed);
  Subscribe(rewardedAd->onAdFullScreenContentClosed, this, &W::OnAdFullScreenContentClosed);
}

void GoogleRewardWorker::ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(successCallBack), std::move(failCallBack)))
    rewardedAd->Show(Bind([this](const Sdk::Reward&) { SetFinish(true); }));
}

void GoogleRewardWorker::OnAdPaid(const Sdk::AdValue&) {}

void GoogleRewardWorker::OnAdFullScreenContentOpened() {}

void GoogleRewardWorker::OnAdFullScreenContentFailed(const Sdk::AdError&) {
  ShowFailure(true);
}

void GoogleRewardWorker::OnAdFullScreenContentClosed() {
  AdDidClose(true);
}
