#pragma once

#include <functional>
#include <string>

#include "ads/ads_types.h"
#include "backend/wire_records.h"

// The meta-game screens' calls whose outcome decides what a screen shows next: a rewarded advert, and
// the backend calls that grant something (the wheel spin, the task claim, buying a good). Each goes to
// the real layer unless a test has put a stand-in in place, so that a screen's reaction to a chosen
// outcome can be checked without a server. Also the request lock and the interstitial that follows
// every second paid reward, which several screens share.
struct MetaLinks {
  using Action = std::function<void()>;

  // Stand-ins; empty: KvAdsManager and NetManager.
  static inline std::function<void(Action success, std::function<void(KvAdError)> fail)> showRewardAd;
  static inline std::function<void()> showInterstitialAd;
  static inline std::function<void(std::function<void(ReqLuckReward)>, std::function<void(std::string)>)>
      spinWheel;
  static inline std::function<void(TaskItemData, Action, Action)> claimTask;
  static inline std::function<void(GoodsRef, std::function<void(GoodsRef)>, Action)> buyGoods;

  // The calls as the screens make them.
  static void ShowRewardAd(Action success, std::function<void(KvAdError)> fail);
  static void ShowInterstitialAd();
  // After every second use of a paid reward (an even use counter) an interstitial follows, unless the
  // player owns ad removal.
  static void InterstitialOnEvenUse(int useCount);
  static void SpinWheel(std::function<void(ReqLuckReward)> success, std::function<void(std::string)> fail);
  static void ClaimTask(TaskItemData task, Action success, Action fail);
  static void BuyGoods(GoodsRef goods, std::function<void(GoodsRef)> success, Action fail);

  // The request lock (ReqLoading), skipped when the scene has none.
  static void RequestLock(bool on);

  // Forgets every stand-in.
  static void Reset();
};
