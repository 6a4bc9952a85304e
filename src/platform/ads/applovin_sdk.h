/*
 * Declares the abstract front through which the mediation drives AppLovin adverts. Apart from the
 * ready queries, the calls return nothing; their outcomes come back through the public signals, so
 * listeners should be attached before the call whose result they need. The usual order is key,
 * initialisation, its event, then load, ready check and show for each ad unit.
 */
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/signal.h"

namespace platform {

// The AppLovin MAX advert SDK, as far as the mediation uses it. Events belong to a whole format and carry
// the ad-unit id; they arrive on the frame loop, on a later frame than the call that caused them.
class ApplovinSdk {
 public:
  struct SdkConfiguration {
    // Stays false unless the implementation sets it, so a default configuration reads as a failed
    // start.
    bool isSuccessfullyInitialized = false;
  };
  struct AdInfo {
    std::string adUnitId;
    std::string networkName;
  };
  struct ErrorInfo {
    int code = 0;
    std::string message;
  };
  struct Reward {
    std::string label;
    int amount = 0;
  };
  enum class BannerPosition { TopCenter, BottomCenter };

  virtual ~ApplovinSdk() = default;

  // Must come before InitializeSdk, which uses the key.
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void InitializeSdk() = 0;

  virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;

  // Comes before the other banner calls for the same ad unit, which act on the banner made here.
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
  // After this the banner no longer renews itself, and a fresh advert has to be asked for with
  // LoadBanner.
  virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;
  virtual void LoadBanner(const std::string& adUnitId) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  // Ask just before showing. A loaded advert is used up by one showing, so the next needs another
  // load.
  virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  engine::Signal<SdkConfiguration> onSdkInitializedEvent;
  engine::Signal<std::string, AdInfo> onAppOpenAdHiddenEvent;

  engine::Signal<std::string, AdInfo> onBannerAdLoadedEvent;
  engine::Signal<std::string, ErrorInfo> onBannerAdLoadFailedEvent;
  engine::Signal<std::string, AdInfo> onBannerAdClickedEvent;
  engine::Signal<std::string, AdInfo> onBannerAdRevenuePaidEvent;
  engine::Signal<std::string, AdInfo> onBannerAdExpandedEvent;
  engine::Signal<std::string, AdInfo> onBannerAdCollapsedEvent;

  engine::Signal<std::string, AdInfo> onInterstitialLoadedEvent;
  engine::Signal<std::string, ErrorInfo> onInterstitialLoadFailedEvent;
  // Carries both the error and the advert, since one was already loaded; a failed load has only
  // the error to report.
  engine::Signal<std::string, ErrorInfo, AdInfo> onInterstitialAdFailedToDisplayEvent;
  engine::Signal<std::string, AdInfo> onInterstitialHiddenEvent;
  engine::Signal<std::string, AdInfo> onInterstitialDisplayedEvent;
  engine::Signal<std::string, AdInfo> onInterstitialClickedEvent;

  engine::Signal<std::string, AdInfo> onRewardedAdLoadedEvent;
  engine::Signal<std::string, ErrorInfo> onRewardedAdLoadFailedEvent;
  engine::Signal<std::string, ErrorInfo, AdInfo> onRewardedAdFailedToDisplayEvent;
  engine::Signal<std::string, AdInfo> onRewardedAdHiddenEvent;
  // The reward is earned on this event, not on the hidden one, which also follows an advert closed
  // early.
  engine::Signal<std::string, Reward, AdInfo> onRewardedAdReceivedRewardEvent;
  engine::Signal<std::string, AdInfo> onRewardedAdDisplayedEvent;
  engine::Signal<std::string, AdInfo> onRewardedAdClickedEvent;
  engine::Signal<std::string, AdInfo> onRewardedAdRevenuePaidEvent;
};

}  // namespace platform
