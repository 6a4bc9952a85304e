/*
 * Starts the advert networks of the settings and routes show requests to a worker. Awake makes the
 * first instance the shared one and calls Init, which hands the active configs to initManager; its
 * answer reaches OnPlatformsReady, which fills the three worker managers. From then on the static
 * operations find the instance, check the format's block flag, fetch a worker by weight or by
 * order and let it show.
 */
#include "ads/kv_ads_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/global_state.h"
#include "foundation/log_manager.h"

QB_COMPONENT(KvAdsManager);

// A later instance destroys its own node, unless it shares that node with the first one:
// destroying it would then take the live manager down too. In both cases it returns before Init,
// so the networks are not started twice.
void KvAdsManager::Awake() {
  if (instance_ && instance_.get() != this) {
    if (&instance_->node() != &node()) node().Destroy();
    return;
  }
  instance_ = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
  Init();
}

// The check matters for duplicates: when one is destroyed, the shared instance must stay
// registered.
void KvAdsManager::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void KvAdsManager::Init() {
  auto data = AdsDataHelper::AdsData();
  if (!data) return;  // ADState stays Null: every show request answers NoAd
  weightMode = data->weightMode;
  configs_ = data->AndroidAdsConfigs();
  // Runs after the list was cut to one entry per network, so an inactive first entry switches its
  // network off even if a later entry is active.
  std::erase_if(configs_, [](const AdsConfig& c) { return !c.active; });
  initManager.SetUp(configs_, data->debugMode, Bind([this](const std::vector<AdsPlatform>& successPlatforms) {
                      OnPlatformsReady(successPlatforms);
                    }));
}

// Walks the configs and not the successes, which keeps the order of the settings: with A, B, C
// configured and C, A reported, the managers get A, C.
void KvAdsManager::OnPlatformsReady(const std::vector<AdsPlatform>& successPlatforms) {
  std::vector<AdsConfig> working;
  for (const auto& config : configs_)
    if (std::find(successPlatforms.begin(), successPlatforms.end(), config.platform) !=
        successPlatforms.end())
      working.push_back(config);
  bannerManager.SetUp(working);
  rewardManager.SetUp(working);
  interstitialManager.SetUp(working);
  // Set last, so that code seeing Inited finds all three managers already set up.
  GlobalState::ADState = ::ADState::Inited;
}

BannerWorkerBase* KvAdsManager::ShowBannerAd() {
  LogManager::Log_Detail("显示横幅广告1");
  KvAdsManager* self = Instance();
  if (!self || self->bannerManager.block) return nullptr;
  // The old banner is hidden before the fetch, as HideAd may change a worker's readiness; Pangle's
  // does. If no worker is found afterwards, no banner is left on screen.
  if (auto* showing = self->showingBannerWorker_.get()) {
    showing->HideAd();
    self->showingBannerWorker_.reset();
  }
  BannerWorkerBase* chosen = self->Fetch(self->bannerManager);
  if (!chosen) return nullptr;
  self->showingBannerWorker_ = chosen;
  chosen->ShowAd();
  return chosen;
}

void KvAdsManager::HideBannerAd() {
  KvAdsManager* self = Instance();
  if (!self) return;
  if (auto* showing = self->showingBannerWorker_.get()) {
    showing->HideAd();
    self->showingBannerWorker_.reset();
  }
}

// No instance, a block and no available worker all end as NoAd. The callbacks are moved only once
// a worker is chosen, so failCallBack is still intact for that answer.
void KvAdsManager::ShowRewardAd(AdsDoneCallBack successCallback, AdsFailCallBack failCallBack) {
  LogManager::Log_Detail("显示了奖励广告");
  KvAdsManager* self = Instance();
  RewardWorkerBase* chosen = self && !self->rewardManager.block ? self->Fetch(self->rewardManager) : nullptr;
  if (!chosen) return RunAdCallBack(failCallBack, KvAdError::NoAd);
  chosen->ShowAd(std::move(successCallback), std::move(failCallBack));
}

void KvAdsManager::ShowInterstitialAd(AdsDoneCallBack completeCallBack, AdsFailCallBack failCallBack) {
  LogManager::Log_Detail("显示了插页广告");
  KvAdsManager* self = Instance();
  InterstitialWorkerBase* chosen =
      self && !self->interstitialManager.block ? self->Fetch(self->interstitialManager) : nullptr;
  if (!chosen) return RunAdCallBack(failCallBack, KvAdError::NoAd);
  chosen->ShowAd(std::move(completeCallBack), std::move(failCallBack));
}
