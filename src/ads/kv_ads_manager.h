#pragma once

#include <vector>

#include "ads/ads_init_manager.h"
#include "ads/ads_manager_base.h"
#include "ads/kv_ads_data.h"
#include "engine/component.h"
#include "engine/handle.h"

// The front of the advert mediation, kept across scene loads: starts the networks of the settings asset
// and shows banner, interstitial and rewarded adverts through the workers of those that started. The rest
// of the game uses only its four static operations.
class KvAdsManager : public engine::Component {
 public:
  static KvAdsManager* Instance() { return instance_.get(); }

  // The banner worker whose banner is now on screen, or none.
  static BannerWorkerBase* ShowBannerAd();
  static void HideBannerAd();
  // Exactly one of the two callbacks runs per request (a missing one is skipped): success once the
  // reward is earned, or failure with the reason.
  static void ShowRewardAd(AdsDoneCallBack successCallback, AdsFailCallBack failCallBack);
  static void ShowInterstitialAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack);

  void Awake() override;
  void OnDestroy() override;

  bool bannerBlock() const { return bannerManager.block; }
  void SetBannerBlock(bool block) { bannerManager.block = block; }
  bool rewardBlock() const { return rewardManager.block; }
  void SetRewardBlock(bool block) { rewardManager.block = block; }
  bool interstitialBlock() const { return interstitialManager.block; }
  void SetInterstitialBlock(bool block) { interstitialManager.block = block; }
  BannerWorkerBase* showingBannerWorker() const { return showingBannerWorker_.get(); }

  bool weightMode = true;
  AdsInitManager initManager;
  BannerWorkerManager bannerManager;
  RewardWorkerManager rewardManager;
  InterstitialWorkerManager interstitialManager;

 private:
  void Init();
  void OnPlatformsReady(const std::vector<AdsPlatform>& successPlatforms);
  template <class Manager>
  auto Fetch(const Manager& manager) const {
    return weightMode ? manager.FetchWorkerByWeight() : manager.FetchWorkerByOrder();
  }

  static inline engine::Handle<KvAdsManager> instance_;
  std::vector<AdsConfig> configs_;
  engine::Handle<BannerWorkerBase> showingBannerWorker_;
};
