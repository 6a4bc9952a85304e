#include "ads/google/google_workers.h"

#include "platform/ads/ad_sdks.h"

namespace {

using Sdk = platform::GoogleAdsSdk;

Sdk& Gma() {
  return platform::AdSdks::Google();
}

}  // namespace

GoogleBannerWorker::~GoogleBannerWorker() {
  DestroyView();
}

void GoogleBannerWorker::DestroyView() {
  if (!bannerView) return;
  bannerView->Destroy();
  retiredView_ = std::move(bannerView);
}

bool GoogleBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  DestroyView();
  bannerView = Gma().CreateBannerView(placementId, Sdk::AdSize::Banner, Sdk::AdPosition::Bottom);
  bannerView->onBannerAdLoaded.Add(this, [this] { SetIsReady(true); });
  bannerView->onBannerAdLoadFailed.Add(this, [this](const Sdk::LoadAdError&) { LoadFailure(true); });
  bannerView->onAdFullScreenContentOpened.Add(this, [] {});
  // The player came back from the banner's page: the banner is gone, and a new one loads hidden.
  bannerView->onAdFullScreenContentClosed.Add(this, [this] {
    DestroyView();
    Pacing();
  });
  bannerView->LoadAd(Sdk::AdRequest{});
  bannerView->Hide();
  return true;
}

void GoogleBannerWorker::ShowAd() {
  if (isReady() && bannerView) bannerView->Show();
}

void GoogleBannerWorker::HideAd() {
  if (bannerView) bannerView->Hide();
}

bool GoogleInterstitialWorker::Pacing() {
  if (!InterstitialWorkerBase::Pacing()) return false;
  Gma().LoadInterstitialAd(
      placementId, Sdk::AdRequest{},
      Bind([this](std::unique_ptr<Sdk::InterstitialAd> ad, const std::optional<Sdk::LoadAdError>& error) {
        if (!ad || error) return LoadFailure(true);
        interstitial = std::move(ad);
        SetIsReady(true);
        interstitial->onAdFullScreenContentFailed.Add(this,
                                                      [this](const Sdk::AdError&) { ShowFailure(true); });
        interstitial->onAdFullScreenContentClosed.Add(this, [this] { AdDidClose(true); });
      }));
  return true;
}

void GoogleInterstitialWorker::ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(completeCallBack), std::move(failCallBack))) interstitial->Show();
}

bool GoogleRewardWorker::Pacing() {
  if (!RewardWorkerBase::Pacing()) return false;
  Gma().LoadRewardedAd(
      placementId, Sdk::AdRequest{},
      Bind([this](std::unique_ptr<Sdk::RewardedAd> ad, const std::optional<Sdk::LoadAdError>& error) {
        if (!ad || error) return LoadFailure(true);
        rewardedAd = std::move(ad);
        SetIsReady(true);
        rewardedAd->onAdPaid.Add(this, [](const Sdk::AdValue&) {});
        rewardedAd->onAdFullScreenContentOpened.Add(this, [] {});
        rewardedAd->onAdFullScreenContentFailed.Add(this, [this](const Sdk::AdError&) { ShowFailure(true); });
        rewardedAd->onAdFullScreenContentClosed.Add(this, [this] { AdDidClose(true); });
      }));
  return true;
}

void GoogleRewardWorker::ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(successCallBack), std::move(failCallBack)))
    rewardedAd->Show(Bind([this](const Sdk::Reward&) { SetFinish(true); }));
}
