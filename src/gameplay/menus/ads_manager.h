#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "platform/ads/google_ads_sdk.h"

// The offline menus' advert glue. It shows no advert of any kind; it keeps the dispatch that would turn a
// finished rewarded advert into the reward it was asked for ("TypeVideoAds"), but nothing reports one.
// The first instance is kept across scenes; a later copy removes its own object.
class AdsManager : public engine::Component {
 public:
  // What "TypeVideoAds" says a rewarded advert was for.
  enum VideoType { kShopHint = 1, kFreeHint = 2, kDoubleReward = 3, kHourlyBox = 4 };
  static constexpr int kShopHintCoins = 40;

  static AdsManager* instance() { return instance_.get(); }

  void Awake() override;
  void Update() override;

  static void ShowBanner() {}
  static void HideBanner() {}
  static bool IsAdsAvailable() { return false; }
  void Init() {}
  void LoadRewardBasedAd() {}
  void ShowRewardAdmob() {}
  void RequestInterstitial() {}
  void ShowInterstitial() {}
  void ShowVendorAds() {}
  void GameOver() {}
  // Loads a default request into the banner view and keeps it hidden; the view is never created.
  void RequestBanner() {
    if (!bannerView) return;
    bannerView->LoadAd(CreateAdRequest());
    bannerView->Hide();
  }
  static platform::GoogleAdsSdk::AdRequest CreateAdRequest() { return {}; }
  // Releases the reward that "TypeVideoAds" names.
  void SaveMe();
  // The vendor network's show result; only "finished" releases the reward.
  void HandleAdResult(const std::string& result);
  void HandleRewardBasedVideoRewarded() { isRewarded = true; }
  void dddd();
  // Counts "TurnAds" up to "FAds" and back to 0.
  void CheckAds();

  // Advert events that nothing subscribes to; each writes its line to the log.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad() {}
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  void HandleAdLoaded();
  void HandleAdFailedToLoad() {}
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad() {}
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleNativeExpressAdLoaded();
  void HandleNativeExpresseAdFailedToLoad() {}
  void HandleNativeExpressAdOpened();
  void HandleNativeExpressAdClosed();
  void HandleNativeExpressAdLeftApplication();

  std::unique_ptr<platform::GoogleAdsSdk::BannerView> bannerView;
  bool isPause = true;
  bool isRewarded = false;
  bool isVendorAdsRewarded = false;

 private:
  static inline engine::Handle<AdsManager> instance_;
};
