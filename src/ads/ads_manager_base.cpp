/*
 * Supplies what the worker manager templates need for each advert format: a table from network to
 * worker factory, and the random draw used to pick a worker. AdsWorkerManager::SetUp looks each
 * configured network up in the table of its format and skips those without an entry, so a network
 * can be offered in one format and left out of another.
 */
#include "ads/ads_manager_base.h"

#include "ads/applovin/applovin_workers.h"
#include "ads/google/google_workers.h"
#include "ads/ironsource/iron_source_workers.h"
#include "ads/pangle/pangle_workers.h"
#include "ads/vendor/vendor_workers.h"
#include "engine/engine.h"

namespace {

// `T` has to derive from `Base` and take a placement id and a weight; the returned pointer then
// converts to the base type.
template <class Base, class T>
typename AdsWorkerManager<Base>::Factory Make() {
  return [](const std::string& placementId, int weight) { return std::make_unique<T>(placementId, weight); };
}

}  // namespace

// FetchWorkerByWeight calls this with the size of a list it found not empty, so `count` is at
// least 1. Ready workers of weight 2 and 1 fill three places: indexes 0 and 1 give the first, 2
// the second.
int AdsRandomIndex(int count) {
  return engine::Eng().random().Range(0, count);
}

const std::map<AdsPlatform, BannerWorkerManager::Factory>& BannerWorkerManager::workerMap() const {
  using B = BannerWorkerBase;
  static const std::map<AdsPlatform, Factory> map = {
      {AdsPlatform::Google, Make<B, GoogleBannerWorker>()},
      {AdsPlatform::Pangle, Make<B, PangleBannerWorker>()},
      {AdsPlatform::Vendor, Make<B, VendorBannerWorker>()},
      {AdsPlatform::Applovin, Make<B, ApplovinBannerWorker>()},
      {AdsPlatform::IronSource, Make<B, IronSourceBannerWorker>()},
  };
  return map;
}

const std::map<AdsPlatform, InterstitialWorkerManager::Factory>& InterstitialWorkerManager::workerMap()
    const {
  using B = InterstitialWorkerBase;
  static const std::map<AdsPlatform, Factory> map = {
      {AdsPlatform::Google, Make<B, GoogleInterstitialWorker>()},
      {AdsPlatform::Pangle, Make<B, PangleInterstitialWorker>()},
      {AdsPlatform::Vendor, Make<B, VendorInterstitialWorker>()},
      {AdsPlatform::Applovin, Make<B, ApplovinInterstitialWorker>()},
      {AdsPlatform::IronSource, Make<B, IronSourceInterstitialWorker>()},
  };
  return map;
}

// As with the other two tables, the map is built on the first call and shared by all managers of
// the format.
const std::map<AdsPlatform, RewardWorkerManager::Factory>& RewardWorkerManager::workerMap() const {
  using B = RewardWorkerBase;
  static const std::map<AdsPlatform, Factory> map = {
      {AdsPlatform::Google, Make<B, GoogleRewardWorker>()},
      {AdsPlatform::Pangle, Make<B, PangleRewardWorker>()},
      {AdsPlatform::Vendor, Make<B, VendorRewardWorker>()},
      {AdsPlatform::Applovin, Make<B, ApplovinRewardWorker>()},
      {AdsPlatform::IronSource, Make<B, IronSourceRewardWorker>()},
  };
  return map;
}
