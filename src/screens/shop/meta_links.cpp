/*
 * Routes the screens' calls through replaceable static links. A filled link takes over the call
 * together with its callbacks; an empty one leaves it to a default, which is a manager, an
 * immediate failure, a locally kept value or nothing at all. The links are shared by the whole
 * program, so setting one changes the call for every screen until Reset empties it.
 */
#include "screens/shop/meta_links.h"

#include "ads/kv_ads_manager.h"
#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"

namespace {

// Calling an empty std::function throws std::bad_function_call, so optional callbacks and links
// without a default go through this check.
void Run(const std::function<void()>& call) {
  if (call) call();
}

}  // namespace

void MetaLinks::ShowRewardAd(Action success, std::function<void(KvAdError)> fail) {
  // The return ends the method after the link has run. That matters because the callbacks have
  // been moved into it and must not be handed on a second time.
  if (showRewardAd) return showRewardAd(std::move(success), std::move(fail));
  KvAdsManager::ShowRewardAd(std::move(success), std::move(fail));
}

void MetaLinks::ShowInterstitialAd() {
  if (showInterstitialAd) return showInterstitialAd();
  KvAdsManager::ShowInterstitialAd({}, {});
}

void MetaLinks::InterstitialOnEvenUse(int useCount) {
  UserManager* user = UserManager::instance();
  // Ad removal is checked before the counter. Without a user manager the player counts as not
  // owning it.
  if (user && user->isNoAds()) return;
  // Uses 1 and 3 show nothing, 2 and 4 go on to the interstitial; 0 counts as even too.
  if (useCount % 2 != 0) return;
  ShowInterstitialAd();
}

void MetaLinks::SpinWheel(std::function<void(ReqLuckReward)> success, std::function<void(std::string)> fail) {
  if (spinWheel) return spinWheel(std::move(success), std::move(fail));
  if (NetManager* net = NetManager::Active())
    return net->GetLuckyDrawReward(std::move(success), std::move(fail));
  // With neither a link nor an active manager the failure is reported at once with an empty text,
  // so the caller isn't left waiting for an answer.
  if (fail) fail(std::string());
}

void MetaLinks::ClaimTask(TaskItemData task, Action success, Action fail) {
  if (claimTask) return claimTask(std::move(task), std::move(success), std::move(fail));
  // The request itself is a static call, so the active manager is looked up only to find out
  // whether there is one; without it the claim fails at once.
  if (!NetManager::Active()) return Run(fail);
  NetManager::GetTaskReward2(std::move(task), std::move(success), std::move(fail));
}

void MetaLinks::BuyGoods(GoodsRef goods, std::function<void(GoodsRef)> success, Action fail) {
  if (buyGoods) return buyGoods(std::move(goods), std::move(success), std::move(fail));
  // Fails at once without an active manager, which lets a caller holding the request lock release
  // it in its fail callback.
  if (!NetManager::Active()) return Run(fail);
  NetManager::BuyGoods(std::move(goods), std::move(success), std::move(fail));
}

bool MetaLinks::IapIsInitialized() {
  return iapIsInitialized ? iapIsInitialized() : false;
}

void MetaLinks::IapBuyProductByID(const std::string& productId, TextAction success, TextAction fail) {
  if (iapBuyProductByID) return iapBuyProductByID(productId, std::move(success), std::move(fail));
  // The text handed over is already translated, so a caller can show it as it is.
  if (fail) fail(I18N::Instance().GetString(TextKey::kStoreNotReady));
}

void MetaLinks::IapRestorePurchases(TextAction success, TextAction fail) {
  if (iapRestorePurchases) return iapRestorePurchases(std::move(success), std::move(fail));
  if (fail) fail(I18N::Instance().GetString(TextKey::kStoreNotReady));
}

void MetaLinks::LoginGoogle(Action succ, Action fail) {
  if (loginGoogle) return loginGoogle(std::move(succ), std::move(fail));
  Run(fail);
}

void MetaLinks::LoginApple(Action succ, Action fail) {
  if (loginApple) return loginApple(std::move(succ), std::move(fail));
  Run(fail);
}

void MetaLinks::NextInit() {
  Run(nextInit);
}

void MetaLinks::SetUiPopupStateStore() {
  if (setUiPopupStateStore) return setUiPopupStateStore();
  // The flag stands in for the root's state, and UiPopupStateIsStore reads it back. Both store
  // links should be filled together, or the setter and the getter would use different places.
  fallbackStoreState = true;
}

bool MetaLinks::UiPopupStateIsStore() {
  return uiPopupStateIsStore ? uiPopupStateIsStore() : fallbackStoreState;
}

void MetaLinks::UnpauseLevel() {
  Run(unpauseLevel);
}

void MetaLinks::RequestLock(bool on) {
  // The lock is looked up on each call and no pointer is kept, so a scene change can't leave a
  // stale one here.
  if (ReqLoading* lock = ReqLoading::instance()) lock->SetIsShow(on);
}

// A link added to the struct needs a line here as well, since static members keep their value from
// one booted game to the next.
void MetaLinks::Reset() {
  showRewardAd = {};
  showInterstitialAd = {};
  spinWheel = {};
  claimTask = {};
  buyGoods = {};
  iapIsInitialized = {};
  iapBuyProductByID = {};
  iapRestorePurchases = {};
  loginGoogle = {};
  loginApple = {};
  cancelAndroid = {};
  isIPhone = {};
  nextInit = {};
  setUiPopupStateStore = {};
  uiPopupStateIsStore = {};
  unpauseLevel = {};
  fallbackStoreState = false;
}
