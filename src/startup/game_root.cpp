/*
 * Brings the game up and ties its services together. Awake claims the instance, copies the
 * settings' switches, connects the hooks and initialises the managers in a fixed order; Start then
 * brings in the loading scene, authenticates the device and, once that has succeeded, sends the
 * start-up requests. Replies and waits advance LoadingFillBar::ReqIndex in whatever order they
 * finish. Callbacks handed to the backend client reach the root through handles, so a late reply
 * finds out whether it still exists.
 */
#include "startup/game_root.h"

#include <mutex>

#include <fmt/format.h>

#include "ads/kv_ads_manager.h"
#include "backend/net_manager.h"
#include "backend/time_manager.h"
#include "backend/user_manager.h"
#include "client_kit/kv_signin_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/evt_svc.h"
#include "foundation/global_state.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"
#include "foundation/root_link.h"
#include "foundation/sound_mgr.h"
#include "foundation/ui_mgr.h"
#include "platform/services.h"
#include "startup/android_manager.h"
#include "startup/deeplink_manager.h"
#include "startup/iap_manager.h"
#include "startup/loading_fill_bar.h"

QB_COMPONENT(GameRoot);

namespace {

GameRoot::Boot& BootSlot() {
  static GameRoot::Boot boot;
  return boot;
}

std::mutex& InstanceLock() {
  static std::mutex lock;
  return lock;
}

constexpr const char* kHasWinKey = "haswin";
constexpr const char* kMarketPackage = "com.android.vending";

void Step(int index) {
  // The bar advances by count, not by step number: index only labels the log line, so replies may
  // come in any order. A full start adds 11 from here, the ten steps and the one in AfterAuth.
  LoadingFillBar::ReqIndex += 1;
  LogManager::Log_Detail(fmt::format("[test] ReqIndex {} ", index));
}

}  // namespace

void GameRoot::SetBoot(Boot boot) {
  BootSlot() = std::move(boot);
}

const GameRoot::Boot& GameRoot::boot() {
  return BootSlot();
}

GameRoot* GameRoot::Instance() {
  // Awake sets the instance, so the search serves a call made before that. The test is repeated
  // under the lock so that a caller who waited there uses what the previous one found. Without an
  // engine the result is null.
  if (!instance_) {
    std::lock_guard lock(InstanceLock());
    if (!instance_ && engine::Engine::TryGet())
      instance_ = engine::Eng().scenes().FindObjectOfType<GameRoot>(true);
  }
  return instance_.get();
}

void GameRoot::Configure(engine::Fields& fields) {
  fields.Ref("netManager", netManager);
  fields.Ref("userManager", userManager);
  fields.Ref("soundMgr", soundMgr);
  fields.Ref("redPointMgr", redPointMgr);
  fields.Get("Cancel_Android", Cancel_Android);
  fields.Get("isOpenShop", isOpenShop);
  fields.Get("isTest", isTest);
  fields.Get("isStandAlone", isStandAlone);
  fields.Get("ShowBtnReBug_Android", ShowBtnReBug_Android);
}

void GameRoot::Awake() {
  // Set before ConnectFoundation, whose hooks find the root through instance_.
  instance_ = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
  // The switches are the settings', not the scene's: one settings file serves every build.
  if (const platform::Services* services = boot().services) {
    isDebug = services->settings.isDebug;
    isDebug_Detail = services->settings.isDebug_Detail;
    isDebug_AD_Detail = services->settings.isDebug_AD_Detail;
    isLocal = services->settings.isLocal;
  }
  ConnectFoundation();
  Init();
}

void GameRoot::ConnectFoundation() {
  // Passes on the switches that Awake has just copied, so the copying has to come first.
  LogManager::SetSwitches({true, isDebug, isDebug_Detail, isDebug_AD_Detail});
  RootLink::rootExists = [] { return instance_.get() != nullptr; };
  // Looks the root up on each call and reports 0 while there is no root or no user manager.
  RedPointMgr::accountStatus = [] {
    GameRoot* root = instance_.get();
    return root && root->userManager ? root->userManager->status() : 0;
  };
  const Boot& b = boot();
  KvSigninManager::SetProviders(b.googleSignIn, b.appleSignIn,
                                b.services ? b.services->settings.googleClientId : std::string());
  LoadingFillBar::sceneOverride = b.sceneOverride.value_or("");
}

void GameRoot::OnDestroy() {
  // A root that is not the current instance leaves the hooks alone, as they serve the other one.
  // If the handle is already empty, the clearing goes ahead.
  if (instance_.get() != this && instance_) return;
  LogManager::SetSwitches({});
  RootLink::rootExists = {};
  RedPointMgr::accountStatus = {};
  KvSigninManager::SetProviders(nullptr, nullptr);
}

void GameRoot::Init() {
  // Registers the routes and takes over the launch link, which on a first start stays deferred
  // until AfterAuth calls SetActive.
  DeeplinkManager::Instance().Init();
  if (TimeManager* timeManager = TimeManager::Instance()) timeManager->Init();
  uiState = UIState::Loading;
  I18N::Instance().Init();
  startGameLoadCount = 0;
  platform::Services* services = boot().services;
  // The layer canvases come first, so that a message during start-up has somewhere to show; then the
  // backend client, which tells the language manager the device's language on a first start.
  UIMgr::GetInstance();
  if (netManager && services) {
    engine::Handle<GameRoot> self(this);
    NetManager::RootHooks hooks;
    hooks.getDevice = [self] { return self ? self->GetDevice() : std::string(); };
    hooks.addStartGameLoadCount = [self](int delta) {
      if (self) self->startGameLoadCount += delta;
    };
    netManager->Setup(services, userManager.get(), std::move(hooks), boot().popups);
  }
  LanguageMgr::Instance().InitMgr();
  androidManager = std::make_unique<AndroidManager>(services ? services->device.get() : nullptr,
                                                    services ? services->urlOpener.get() : nullptr);
  iosManager = std::make_unique<iOSDevice>();
  if (soundMgr) soundMgr->Init();
  if (userManager) userManager->Init();
  if (redPointMgr) redPointMgr->Init();
  AddEvent();
}

void GameRoot::AddEvent() {
  EvtSvc::AddListener(EvtID::EndPhyTimer, this, &GameRoot::OnEndPhyTimer);
  EvtSvc::AddListener(EvtID::ADChange, this, &GameRoot::OnADChange);
}

void GameRoot::OnEndPhyTimer() {
  NetManager::NetPhyStrengthRecovery();
}

void GameRoot::OnADChange() {
  StartRoutine(YNShowBottomAD());
}

void GameRoot::Start() {
  StartRoutine(StartUp());
  if (boot().referrer) DelayReqInstallReferrer(*boot().referrer);
}

engine::Routine GameRoot::StartUp() {
  // Additive loading puts the loading scene beside the scenes already up instead of replacing
  // them. The first request waits until it is there.
  auto load = engine::Eng().scenes().LoadSceneAsync(kLoadingScene, engine::LoadSceneMode::Additive);
  // A plain frame wait: a lambda holding the load inside the awaited expression trips the compiler's
  // handling of coroutine temporaries.
  while (!load->isDone()) co_await engine::NextFrame();
  Prefs::SetInt(kHasWinKey, 1);
  nextInit();
}

void GameRoot::nextInit() {
  // The run is opened before the first request that carries its address; StartUpDone closes it.
  startUp_.Begin();
  Step(1);
  engine::Handle<GameRoot> self(this);
  NetManager::AuthDevice(
      [self] {
        if (self) self->AfterAuth();
      },
      &startUp_);
}

void GameRoot::AfterAuth() {
  // Counts the authentication's success; Step(1) was counted when the request was about to be
  // sent.
  LoadingFillBar::ReqIndex += 1;
  engine::Handle<GameRoot> self(this);
  // No failure callbacks: as the start-up's requests, the backend client offers each of them again
  // until it succeeds, and a read that never succeeds holds the loading bar.
  const NetManager::StartUpRun* run = &startUp_;
  netManager->GetLuckyDrawInfo([](const std::shared_ptr<LuckyDrawPanelData>&) { Step(2); }, run);
  NetManager::GetTaskInfo([](const std::shared_ptr<AllTask>&) { Step(3); }, run);
  netManager->GetWebBgf([] { Step(4); }, run);
  netManager->GetActivationInfo([](const std::shared_ptr<ActivationInfo>&) { Step(5); }, run);
  NetManager::GetStoreInfo(
      [self](std::shared_ptr<StoreInfo> storeInfo) {
        Step(6);
        // The wait for the store is started on the root as its owner, so it is skipped if the root
        // has gone, while step 6 is counted either way.
        if (self) engine::Eng().routines().Start(self.get(), self->WaitForIap(std::move(storeInfo)));
      },
      {}, run);
  NetManager::GetBoxCoolingTime([](const std::string&) { Step(7); }, run);
  netManager->GetPropsNum([](const std::optional<std::string>&) { Step(8); }, {}, run);
  NetManager::GetRoleList([] { Step(9); }, {}, run);
  // Releases a link held since Init, now that the device is authenticated. It does not wait for
  // the requests above to be answered.
  DeeplinkManager::Instance().SetActive();
  StartRoutine(WaitForAds());
}

void GameRoot::StartUpDone() {
  startUp_.End();
}

engine::Routine GameRoot::WaitForIap(std::shared_ptr<StoreInfo> storeInfo) {
  auto storeReady = [] { return IAPManager::Instance() != nullptr; };
  co_await engine::Until(storeReady);
  // A null store reply still initialises the purchases, with an empty goods list.
  IAPManager::Instance()->Init(storeInfo ? storeInfo->iapGoods : std::vector<GoodsRef>{});
}

engine::Routine GameRoot::WaitForAds() {
  // The limit is fixed on entry and the wait ends when the adverts are ready or the time is up, so
  // adverts that never initialise cannot hold back step 10. The 1e-9 absorbs rounding: a clock
  // that lands a hair below the limit counts as having reached it.
  const double limit = engine::Eng().time().time() + kAdWaitSeconds;
  auto adsReadyOrLate = [limit] {
    return GlobalState::ADState == ::ADState::Inited || engine::Eng().time().time() >= limit - 1e-9;
  };
  co_await engine::Until(adsReadyOrLate);
  Step(10);
}

engine::Routine GameRoot::YNShowBottomAD() {
  LogManager::Log_Detail("[AD] 1");
  auto adsReady = [] { return GlobalState::ADState == ::ADState::Inited; };
  co_await engine::Until(adsReady);
  LogManager::Log("[AD] 2");
  auto homeReached = [] { return GlobalState::gameState == GameState::HOME; };
  co_await engine::Until(homeReached);
  // Read after both waits, so that a no-ads state gained in the meantime hides the banner.
  // Otherwise showing it is tried once a second until ShowBannerAd reports success.
  const bool noAds = userManager && userManager->isNoAds();
  LogManager::Log(fmt::format("[AD] 3 {0}", noAds));
  if (noAds) {
    LogManager::Log("[AD] 广告隐藏横幅函数成功调用");
    KvAdsManager::HideBannerAd();
    co_return;
  }
  while (!KvAdsManager::ShowBannerAd()) co_await engine::Seconds(1.0f);
  LogManager::Log("[AD] 广告显示横幅函数成功调用");
}

std::string GameRoot::GetDevice() {
  return androidManager ? androidManager->GetDevice() : std::string();
}

void GameRoot::DelayReqInstallReferrer(std::string callbackData) {
  LogManager::Log_Detail("[test] GameRoot->InitInstallReferrer 3");
  StartRoutine(ReportReferrer(std::move(callbackData)));
}

engine::Routine GameRoot::ReportReferrer(std::string callbackData) {
  // An empty token counts as not signed in. The routine has its own copy of the referrer data,
  // which must last through this wait.
  auto signedIn = [this] { return userManager && !userManager->Token().empty(); };
  co_await engine::Until(signedIn);
  LogManager::Log_Detail("[test] GameRoot->InitInstallReferrer 4");
  if (netManager) netManager->ReqInstallReferrerAsync2(callbackData);
  LogManager::Log_Detail("[test] GameRoot->InitInstallReferrer 5");
}

void GameRoot::SetLike() {
  const platform::Services* services = boot().services;
  if (!androidManager || !services) return;
  // The application id comes from the device when there is one, otherwise from the settings.
  androidManager->JumpAndroidMarketShop(
      services->device ? services->device->applicationId() : services->settings.applicationId,
      kMarketPackage);
}
