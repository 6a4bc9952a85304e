#pragma once

#include <functional>
#include <string>

#include "ads/ads_types.h"
#include "backend/wire_records.h"

// The meta-game screens' calls into the layers around them: the adverts, the backend calls whose results
// change what a screen shows (the wheel spin, the task claim, a purchase), the purchase manager, the sign-in
// flows and the start-up root. Each call has a default: the real layer where the screens can reach it, else
// the fallback its comment names. The root fills in what lives above the screens; tests put stand-ins in
// place.
struct MetaLinks {
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;

  // Adverts. Empty: KvAdsManager.
  static inline std::function<void(Action success, std::function<void(KvAdError)> fail)> showRewardAd;
  static inline std::function<void()> showInterstitialAd;

  // Backend. Empty: NetManager.
  static inline std::function<void(std::function<void(ReqLuckReward)>, std::function<void(std::string)>)>
      spinWheel;
  static inline std::function<void(TaskItemData, Action, Action)> claimTask;
  static inline std::function<void(GoodsRef, std::function<void(GoodsRef)>, Action)> buyGoods;

  // Purchase manager (IAPManager). Empty: the store is not ready, and buying or restoring fails with the
  // store-not-ready text.
  static inline std::function<bool()> iapIsInitialized;
  static inline std::function<void(const std::string& productId, TextAction, TextAction)> iapBuyProductByID;
  static inline std::function<void(TextAction, TextAction)> iapRestorePurchases;

  // Sign-in flows (LoginController). Empty: the sign-in fails at once.
  static inline std::function<void(Action succ, Action fail)> loginGoogle;
  static inline std::function<void(Action succ, Action fail)> loginApple;

  // Start-up root (GameRoot). cancelAndroid empty: account deletion is offered. isIPhone empty: false.
  static inline std::function<bool()> cancelAndroid;
  static inline std::function<bool()> isIPhone;
  // Runs start-up again from device authentication (GameRoot.nextInit).
  static inline std::function<void()> nextInit;
  // The root's uiPopupState: Store while the shop has been opened over the current screen. Empty: a
  // value kept here.
  static inline std::function<void()> setUiPopupStateStore;
  static inline std::function<bool()> uiPopupStateIsStore;
  // The shop was left during a level: the level controller's isPause is cleared.
  static inline std::function<void()> unpauseLevel;

  // The calls as the screens make them.
  static void ShowRewardAd(Action success, std::function<void(KvAdError)> fail);
  static void ShowInterstitialAd();
  // After every second use of a paid reward (an even use counter) an interstitial follows, unless the
  // player owns ad removal.
  static void InterstitialOnEvenUse(int useCount);
  static void SpinWheel(std::function<void(ReqLuckReward)> success, std::function<void(std::string)> fail);
  static void ClaimTask(TaskItemData task, Action success, Action fail);
  static void BuyGoods(GoodsRef goods, std::function<void(GoodsRef)> success, Action fail);
  static bool IapIsInitialized();
  static void IapBuyProductByID(const std::string& productId, TextAction success, TextAction fail);
  static void IapRestorePurchases(TextAction success, TextAction fail);
  static void LoginGoogle(Action succ, Action fail);
  static void LoginApple(Action succ, Action fail);
  static bool CancelAndroid() { return cancelAndroid ? cancelAndroid() : true; }
  static bool IsIPhone() { return isIPhone ? isIPhone() : false; }
  static void NextInit();
  static void SetUiPopupStateStore();
  static bool UiPopupStateIsStore();
  static void UnpauseLevel();

  // The request lock (ReqLoading), skipped when the scene has none.
  static void RequestLock(bool on);

  // Forgets every link, for a test that boots a fresh game.
  static void Reset();

  static inline bool fallbackStoreState = false;
};
