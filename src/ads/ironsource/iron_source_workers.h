/*
 * Declares one worker per ironSource advert format, each fitting the SDK to the base of that
 * format. The overrides are what the mediation calls, and the handlers below them have the
 * parameter lists of the SDK events they are subscribed to. Readiness splits the classes: the
 * banner keeps the base's flag, while the other two replace both the query and the setter.
 */
#pragma once

#include "ads/ads_worker_base.h"
#include "platform/ads/iron_source_sdk.h"

// ironSource's one banner: loaded once, hidden and shown again without reloading. Load failures are not
// counted, so it never rests.
class IronSourceBannerWorker : public BannerWorkerBase {
 public:
  using Sdk = platform::IronSourceSdk;
  IronSourceBannerWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::IronSource; }
  // Returns false when the base refuses the request. Otherwise it loads the banner and hides it,
  // so loading alone shows nothing to the player.
  bool Pacing() override;
  void ShowAd() override;
  void HideAd() override;

  void BannerOnAdLoadedEvent(const Sdk::AdInfo& info);
  void BannerOnAdLoadFailedEvent(const Sdk::Error& error);
  void BannerOnAdClickedEvent(const Sdk::AdInfo& info);
  void BannerOnAdScreenPresentedEvent(const Sdk::AdInfo& info);
  void BannerOnAdScreenDismissedEvent(const Sdk::AdInfo& info);
  void BannerOnAdLeftApplicationEvent(const Sdk::AdInfo& info);
};

// ironSource's interstitial. It is loaded once; afterwards the SDK's own readiness decides.
class IronSourceInterstitialWorker : public InterstitialWorkerBase {
 public:
  using Sdk = platform::IronSourceSdk;
  IronSourceInterstitialWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::IronSource; }
  // Goes together with the empty SetIsReady below: the query asks the SDK, so a stored flag would
  // have no reader here.
  bool isReady() const override;
  // Discards the value on purpose. A handler may still call it, but it cannot make the worker look
  // ready when the SDK says otherwise.
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) override;

  void InterstitialOnAdReadyEvent(const Sdk::AdInfo& info);
  void InterstitialOnAdLoadFailed(const Sdk::Error& error);
  void InterstitialOnAdOpenedEvent(const Sdk::AdInfo& info);
  void InterstitialOnAdClosedEvent(const Sdk::AdInfo& info);
  void InterstitialOnAdShowSucceededEvent(const Sdk::AdInfo& info);
  void InterstitialOnAdShowFailedEvent(const Sdk::Error& error, const Sdk::AdInfo& info);
  void InterstitialOnAdClickedEvent(const Sdk::AdInfo& info);
};

// ironSource's rewarded video, handled like its interstitial.
class IronSourceRewardWorker : public RewardWorkerBase {
 public:
  using Sdk = platform::IronSourceSdk;
  IronSourceRewardWorker(std::string placementId, int weight);
  AdsPlatform platform() const override { return AdsPlatform::IronSource; }
  bool isReady() const override;
  // Empty for the same reason as the interstitial's: isReady reads the SDK's availability, and a
  // second, stored answer could go stale.
  void SetIsReady(bool) override {}
  bool Pacing() override;
  void ShowAd(AdsDoneCallBack successCallBack, AdsFailCallBack failCallBack) override;

  void RewardedVideoOnAdAvailable(const Sdk::AdInfo& info);
  void RewardedVideoLoadFailedEvent(const Sdk::Error& error);
  void RewardedVideoOnAdOpenedEvent(const Sdk::AdInfo& info);
  void RewardedVideoOnAdClosedEvent(const Sdk::AdInfo& info);
  void RewardedVideoOnAdShowFailedEvent(const Sdk::Error& error, const Sdk::AdInfo& info);
  // Its Placement argument comes first, so the signature differs from the other handlers; it has
  // to match the SDK's event to be subscribed.
  void RewardedVideoOnAdRewardedEvent(const Sdk::Placement& placement, const Sdk::AdInfo& info);
  void RewardedVideoOnAdClickedEvent(const Sdk::Placement& placement, const Sdk::AdInfo& info);
};
