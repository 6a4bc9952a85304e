#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/net_manager.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace platform {
struct Services;
class BillingService;
class GoogleSignIn;
class AppleSignIn;
}  // namespace platform
class UserManager;
class SoundMgr;
class RedPointMgr;
class AndroidManager;
class iOSDevice;
struct StoreInfo;

// The first object of the game's own logic and the process-wide holder of its services. When it wakes
// it initialises the services; when it starts it opens the loading scene, authenticates the device,
// sends the start-up reads, releases a held deep link and waits for the advert mediation, leaving the
// rest to the loading bar. The same run from authentication on (nextInit) follows a sign-in or an
// account deletion.
class GameRoot : public engine::Component {
 public:
  enum class UIState { Loading = 0, Home = 1, Play = 2 };
  enum class UIPopupState { Null = 0, Store = 1 };

  // What the application hands to the root before the first scene: its services and switches, the
  // phone services that start-up hands on, and what the command line brought.
  struct Boot {
    platform::Services* services = nullptr;
    platform::BillingService* billing = nullptr;
    platform::GoogleSignIn* googleSignIn = nullptr;
    platform::AppleSignIn* appleSignIn = nullptr;
    // The link the game was launched with; empty when none.
    std::string launchLink;
    // The install-referral text, as the store delivers it on first launch.
    std::optional<std::string> referrer;
    // Opened in place of the first playable scene once start-up is through.
    std::optional<std::string> sceneOverride;
    // Where the backend client shows its messages; empty: the game's popups.
    std::shared_ptr<NetManager::Popups> popups;
  };
  static void SetBoot(Boot boot);
  static const Boot& boot();

  static GameRoot* Instance();

  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init();
  // Device authentication, then the start-up reads and the advert wait.
  void nextInit();
  // The loading bar is through and hands over to the first screen.
  void StartUpDone();
  std::string GetDevice();
  // Entry of the install-referral text; it is reported once the device has a player token.
  void DelayReqInstallReferrer(std::string callbackData);
  void AddEvent();
  engine::Routine YNShowBottomAD();
  // Opens the application's page in the store app.
  void SetLike();
  void IOSATT_Show() {}

  bool isGame() const { return startGameLoadCount > 6; }

  engine::Handle<NetManager> netManager;
  engine::Handle<UserManager> userManager;
  engine::Handle<SoundMgr> soundMgr;
  engine::Handle<RedPointMgr> redPointMgr;
  std::unique_ptr<AndroidManager> androidManager;
  std::unique_ptr<iOSDevice> iosManager;

  bool isDebug = false;
  bool isDebug_Detail = false;
  bool isDebug_AD_Detail = false;
  bool isLocal = true;
  // The account panel offers account deletion.
  bool Cancel_Android = true;
  // Build switches the scene carries; the game reads none of them.
  bool isOpenShop = true;
  bool isTest = false;
  bool isStandAlone = false;
  bool ShowBtnReBug_Android = false;

  int startGameLoadCount = 0;
  UIState uiState = UIState::Loading;
  UIPopupState uiPopupState = UIPopupState::Null;

  static constexpr const char* kLoadingScene = "Loading";
  static constexpr float kAdWaitSeconds = 20.0f;

 private:
  engine::Routine StartUp();
  engine::Routine WaitForIap(std::shared_ptr<StoreInfo> storeInfo);
  engine::Routine WaitForAds();
  engine::Routine ReportReferrer(std::string callbackData);
  // The reads sent once the device is authenticated.
  void AfterAuth();
  void OnEndPhyTimer();
  void OnADChange();
  void ConnectFoundation();

  static inline engine::Handle<GameRoot> instance_;
  // Begun by nextInit, ended when the loading bar hands over (StartUpDone).
  NetManager::StartUpRun startUp_;
};
