#include "screens/common/meta_links.h"

#include "ads/kv_ads_manager.h"
#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "foundation/global_ui.h"

namespace {

void Run(const std::function<void()>& call) {
  if (call) call();
}

}  // namespace

void MetaLinks::ShowRewardAd(Action success, std::function<void(KvAdError)> fail) {
  if (showRewardAd) return showRewardAd(std::move(success), std::move(fail));
  KvAdsManager::ShowRewardAd(std::move(success), std::move(fail));
}

void MetaLinks::ShowInterstitialAd() {
  if (showInterstitialAd) return showInterstitialAd();
  KvAdsManager::ShowInterstitialAd({}, {});
}

void MetaLinks::InterstitialOnEvenUse(int useCount) {
  UserManager* user = UserManager::instance();
  if (user && user->isNoAds()) return;
  // Counts 2 and 4 lead to an advert, 1 and 3 do not; 0 is even and would also show one.
  if (useCount % 2 != 0) return;
  ShowInterstitialAd();
}

void MetaLinks::SpinWheel(std::function<void(ReqLuckReward)> success, std::function<void(std::string)> fail) {
  if (spinWheel) return spinWheel(std::move(success), std::move(fail));
  if (NetManager* net = NetManager::Active())
    return net->GetLuckyDrawReward(std::move(success), std::move(fail));
  // The empty string means there is no server message to show, so a caller must cope with a blank
  // reason.
  if (fail) fail(std::string());
}

void MetaLinks::ClaimTask(TaskItemData task, Action success, Action fail) {
  if (claimTask) return claimTask(std::move(task), std::move(success), std::move(fail));
  // Fails before the callbacks are moved from, so the caller gets its answer inside this call.
  if (!NetManager::Active()) return Run(fail);
  NetManager::GetTaskReward2(std::move(task), std::move(success), std::move(fail));
}

void MetaLinks::BuyGoods(GoodsRef goods, std::function<void(GoodsRef)> success, Action fail) {
  if (buyGoods) return buyGoods(std::move(goods), std::move(success), std::move(fail));
  if (!NetManager::Active()) return Run(fail);
  NetManager::BuyGoods(std::move(goods), std::move(success), std::move(fail));
}

void MetaLinks::RequestLock(bool on) {
  if (ReqLoading* lock = ReqLoading::instance()) lock->SetIsShow(on);
}

void MetaLinks::Reset() {
  showRewardAd = {};
  showInterstitialAd = {};
  spinWheel = {};
  claimTask = {};
  buyGoods = {};
}
