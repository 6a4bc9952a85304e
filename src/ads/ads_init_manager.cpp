/*
 * Builds an initialiser for each configured network that has a factory, starts them, and counts
 * their answers until the last one is in. SetUp begins a round by clearing the previous one;
 * successes and failures both end in CheckLoadFinish, which hands the networks that succeeded to
 * the callback once per round.
 */
#include "ads/ads_init_manager.h"

#include "ads/applovin/applovin_ads.h"
#include "ads/google/google_ads.h"
#include "ads/ironsource/iron_source_ads.h"
#include "ads/pangle/pangle_ads.h"
#include "ads/vendor/vendor_ads.h"
#include "engine/log.h"

namespace {

template <class T>
AdsInitManager::Factory Make() {
  return [](const std::string& platformId, bool debugMode) {
    return std::make_unique<T>(platformId, debugMode);
  };
}

}  // namespace

const std::map<AdsPlatform, AdsInitManager::Factory>& AdsInitManager::platformMap() {
  // Built on the first call and shared afterwards. A platform without an entry, such as FaceBook,
  // is passed over by SetUp.
  static const std::map<AdsPlatform, Factory> map = {
      {AdsPlatform::Google, Make<GoogleAds>()},         {AdsPlatform::Pangle, Make<PangleAds>()},
      {AdsPlatform::Vendor, Make<VendorAds>()},         {AdsPlatform::Applovin, Make<ApplovinAds>()},
      {AdsPlatform::IronSource, Make<IronSourceAds>()},
  };
  return map;
}

void AdsInitManager::SetUp(const std::vector<AdsConfig>& configs, bool debugMode,
                           FinishCallBack loadFinisCallBack) {
  loadedCount_ = 0;
  loadPlatforms_.clear();
  successPlatforms_.clear();
  finished_ = false;
  loadFinisCallBack_ = std::move(loadFinisCallBack);

  // All initialisers are created before the first Init. CheckLoadFinish compares against the size
  // of this list, so a network answering inside its Init would otherwise end the round while the
  // list was still growing.
  for (const auto& config : configs) {
    auto found = platformMap().find(config.platform);
    if (found == platformMap().end()) continue;
    loadPlatforms_.push_back(found->second(config.platformId, debugMode));
  }
  // With nobody to answer, the round has to be ended here, or the callback would never run.
  if (loadPlatforms_.empty()) {
    finished_ = true;
    if (loadFinisCallBack_) loadFinisCallBack_(successPlatforms_);
    return;
  }
  // Each initialiser is heard once: a second answer from the same SDK would otherwise count twice and
  // rebuild every worker list.
  for (auto& loadPlatform : loadPlatforms_) {
    // Both callbacks of one initialiser share this flag, so a failure after a success is dropped
    // too.
    auto answered = std::make_shared<bool>(false);
    auto once = [this, answered](void (AdsInitManager::*receive)(AdsPlatform)) {
      return [this, answered, receive](AdsPlatform platform) {
        if (*answered) {
          engine::Log::Warning(std::string("advert network answered twice: ") + AdsPlatformName(platform));
          return;
        }
        *answered = true;
        (this->*receive)(platform);
      };
    };
    loadPlatform->Init(once(&AdsInitManager::PlatformInitSuccess), once(&AdsInitManager::PlatformInitFail));
  }
}

void AdsInitManager::PlatformInitSuccess(AdsPlatform platform) {
  ++loadedCount_;
  // Kept in the order of the answers, which need not be that of the configuration.
  successPlatforms_.push_back(platform);
  CheckLoadFinish();
}

void AdsInitManager::PlatformInitFail(AdsPlatform platform) {
  (void)platform;
  ++loadedCount_;
  CheckLoadFinish();
}

void AdsInitManager::CheckLoadFinish() {
  // With three initialisers the first two answers return here and the third goes on; `finished_`
  // stops a later call from reporting again.
  if (finished_ || loadedCount_ < static_cast<int>(loadPlatforms_.size())) return;
  finished_ = true;
  if (loadFinisCallBack_) loadFinisCallBack_(successPlatforms_);
}
