#include "ads/applovin/applovin_workers.h"

#include "platform/ads/ad_sdks.h"
#include "platform/ads/applovin_sdk.h"

namespace {

using Sdk = platform::ApplovinSdk;
using Info = Sdk::AdInfo;
using Error = Sdk::ErrorInfo;

Sdk& Max() {
  return platform::AdSdks::Applovin();
}

}  // namespace

// The handlers hear the format's events of every ad unit; with one entry per network there is one worker
// per format, so they do not look at the unit.

ApplovinBannerWorker::ApplovinBannerWorker(std::string placementId, int weight)
    : BannerWorkerBase(std::move(placementId), weight) {
  Max().CreateBanner(this->placementId, Sdk::BannerPosition::BottomCenter);
  Max().SetBannerBackgroundColor(this->placementId, engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
  Max().StopBannerAutoRefresh(this->placementId);
  Max().onBannerAdLoadedEvent.Add(this, [this](const std::string&, const Info&) { SetIsReady(true); });
  Max().onBannerAdLoadFailedEvent.Add(this, [this](const std::string&, const Error&) { LoadFailure(true); });
  Max().onBannerAdClickedEvent.Add(this, [](const std::string&, const Info&) {});
  Max().onBannerAdRevenuePaidEvent.Add(this, [](const std::string&, const Info&) {});
  Max().onBannerAdExpandedEvent.Add(this, [](const std::string&, const Info&) {});
  Max().onBannerAdCollapsedEvent.Add(this, [](const std::string&, const Info&) {});
}

bool ApplovinBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  Max().LoadBanner(placementId);
  Max().HideBanner(placementId);  // a loaded banner stays off screen until shown
  return true;
}

void ApplovinBannerWorker::ShowAd() {
  if (isReady()) Max().ShowBanner(placementId);
}

void ApplovinBannerWorker::HideAd() {
  Max().HideBanner(placementId);
  Pacing();
}

ApplovinInterstitialWorker::ApplovinInterstitialWorker(std::string placementId, int weight)
    : InterstitialWorkerBase(std::move(placementId), weight) {
  Max().onInterstitialLoadedEvent.Add(this, [this](const std::string&, const Info&) { SetIsReady(true); });
  Max().onInterstitialLoadFailedEvent.Add(this,
                                          [this](const std::string&, const Error&) { LoadFailure(true); });
  Max().onInterstitialAdFailedToDisplayEvent.Add(
      this, [this](const std::string&, const Error&, const Info&) { ShowFailure(true); });
  Max().onInterstitialHiddenEvent.Add(this, [this](const std::string&, const Info&) { AdDidClose(true); });
  Max().onInterstitialDisplayedEvent.Add(this, [](const std::string&, const Info&) {});
  Max().onInterstitialClickedEvent.Add(this, [](const std::string&, const Info&) {});
}

bool ApplovinInterstitialWorker::isReady() const {
  return Max().IsInterstitialReady(placementId);
}

bool ApplovinInterstitialWorker::Pacing() {
  if (!InterstitialWorkerBase::Pacing()) return false;
  Max().LoadInterstitial(placementId);
  return true;
}

void ApplovinInterstitialWorker::ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) {
  if (BeginShow(std::move(completeCallBack), std::move(failCallBack))) Max().ShowInterstitial(placementId);
}

ApplovinRewardWorker::ApplovinRewardWorker(std::string placementId, int weight)
    : RewardWorkerBase(std::move(placementId), weight) {
  Max().onRewardedAdLoadedEvent.Add(this, [this](const std::string&, const Info&) { SetIsReady(true); });
  Max().onRewardedAdLoadFailedEvent.Add(this,
                                        [this](const std::string&, const Error&) { LoadFailure(true); });
  Max().onRewardedAdFailedToDisplayEvent.Add(
      this, [this](const std::string&, const Error&, const Info&) { ShowFailure(true); });
  Max().onRewardedAdHiddenEvent.Add(this, [this](const std::string&, const Info&) { AdDidClose(true); });
  Max().onRewardedAdReceivedRewardEvent.Add(
      this, [this](const std::string&, const Sdk::Reward&, const Info&) { SetFinish(true); });
  Max().onRewardedAdDisplayedEvent.Add(this, [](const std::string&, const Info&) {});
  Max().onRewardedAdClickedEvent.Add(this, [](const std::string&, const Info&) {});
  Max().onRewardedAdRevenuePaidEvent.Add(this, [](const std::string&, const Info&) {});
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
