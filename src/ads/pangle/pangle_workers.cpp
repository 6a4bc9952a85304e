#include "ads/pangle/pangle_workers.h"

#include "engine/engine.h"
#include "engine/routine.h"
#include "platform/ads/ad_sdks.h"

namespace {

using Sdk = platform::PangleSdk;

Sdk& Pangle() {
  return platform::AdSdks::Pangle();
}

template <class Ad>
std::unique_ptr<Ad> Create(const std::string& slotId);
template <>
std::unique_ptr<Sdk::InterstitialAd> Create(const std::string& slotId) {
  return Pangle().CreateInterstitialAd(slotId);
}
template <>
std::unique_ptr<Sdk::RewardedAd> Create(const std::string& slotId) {
  return Pangle().CreateRewardedAd(slotId);
}

engine::Routine AfterSeconds(float seconds, std::function<void()> call) {
  co_await engine::Seconds(seconds);
  call();
}

}  // namespace

bool PangleBannerWorker::Pacing() {
  if (!BannerWorkerBase::Pacing()) return false;
  bannerAd.Replace(Pangle().CreateBannerAd(placementId));
  bannerAd->onAdLoaded.Add(this, [this] { SetIsReady(true); });
  bannerAd->onAdLoadFailed.Add(this, [this](int, const std::string&) { LoadFailure(true); });
  bannerAd->onAdDismissed.Add(this, [this] { Pacing(); });
  bannerAd->onAdShowed.Add(this, [] {});
  bannerAd->onAdClicked.Add(this, [] {});
  bannerAd->Load(Sdk::BannerRequest{320, 50, Sdk::BannerPosition::Bottom});
  return true;
}

void PangleBannerWorker::ShowAd() {
  if (isReady() && bannerAd) bannerAd->Show();
}

void PangleBannerWorker::HideAd() {
  bannerAd.Destroy();
  SetIsReady(false);
  Pacing();
}

template <class Base, class Ad>
bool PangleFullScreenWorker<Base, Ad>::Pacing() {
  if (!Base::Pacing()) return false;
  ad_.Replace(Create<Ad>(this->placementId));
  ad_->onAdLoaded.Add(this, [this] { this->SetIsReady(true); });
  ad_->onAdLoadFailed.Add(this, [this](int, const std::string&) { this->LoadFailure(true); });
  ad_->onAdDismissed.Add(this, [this] { this->AdDidClose(true); });
  ad_->onAdShowed.Add(this, [this] { OnShowed(); });
  ad_->onAdClicked.Add(this, [] {});
  Register(*ad_.get());
  ad_->Load(Sdk::AdRequest{});
  return true;
}

template <class Base, class Ad>
void PangleFullScreenWorker<Base, Ad>::ShowAd(AdsDoneCallBack doneCallBack, AdsFailCallBack failCallBack) {
  if (!this->BeginShow(std::move(doneCallBack), std::move(failCallBack)) || !ad_) return;
  std::weak_ptr<AdShowRequest> request = this->lastRequest();
  ad_->Show();
  engine::Eng().routines().Start(
      nullptr, AfterSeconds(kShowTimeoutSeconds, this->Bind([this, request] { OnShowTimeout(request); })));
}

template <class Base, class Ad>
void PangleFullScreenWorker<Base, Ad>::OnShowTimeout(const std::weak_ptr<AdShowRequest>& request) {
  // Still the same showing, and it never appeared: fail it and request a fresh advert.
  auto current = request.lock();
  if (current && current == this->lastRequest() && this->isShowing() && !current->shown)
    this->ShowFailure(true);
}

void PangleInterstitialWorker::Register(Sdk::InterstitialAd& ad) {
  (void)ad;
}

void PangleRewardWorker::Register(Sdk::RewardedAd& ad) {
  ad.onUserEarnedReward.Add(this, [this] { SetFinish(true); });
  ad.onUserEarnedRewardFail.Add(this, [this](int, const std::string&) { SetFinish(false); });
}

template class PangleFullScreenWorker<InterstitialWorkerBase, Sdk::InterstitialAd>;
template class PangleFullScreenWorker<RewardWorkerBase, Sdk::RewardedAd>;
