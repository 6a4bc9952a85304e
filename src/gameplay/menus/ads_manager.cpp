/*
 * Pays out the reward named by the "TypeVideoAds" preference. SaveMe is reached in two ways:
 * HandleRewardBasedVideoRewarded raises isRewarded for the next Update to consume, while
 * HandleAdResult calls it directly. The screen that offers a reward must therefore write the
 * preference before either path runs. The other advert events are logged, and some interstitial
 * ones also set isPause.
 */
#include "gameplay/menus/ads_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/prefs.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/menus/ad_reward.h"

QB_COMPONENT(AdsManager);

namespace {
void Received(const char* event) {
  engine::Log::Info(std::string(event) + " event received");
}
}  // namespace

void AdsManager::Awake() {
  // A second copy returns before touching instance_, so the handle and the object kept across
  // scenes stay those of the first.
  if (instance_) {
    node().Destroy();
    return;
  }
  instance_ = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

void AdsManager::Update() {
  if (!isRewarded) return;
  // Lowered before the payout, so one raised flag pays once and not again on each frame.
  isRewarded = false;
  SaveMe();
}

void AdsManager::SaveMe() {
  // The preference is read at payout and left as it is. An absent value reads as 0, which matches
  // no case and pays nothing.
  switch (Prefs::GetInt("TypeVideoAds", 0)) {
    case kShopHint:
      if (auto* game = GameDataController::Instance())
        game->StartRoutine(game->ShowRewardBox2(kShopHintCoins));
      break;
    case kFreeHint:
      if (auto* game = GameDataController::Instance()) game->AcceptFreeHint();
      break;
    case kDoubleReward:
      if (auto* game = GameDataController::Instance()) game->DoneX2Reward();
      break;
    case kHourlyBox:
      // This manager outlives scene changes, so the box is looked up at payout instead of being
      // held in a field.
      if (auto* box = engine::Eng().scenes().FindObjectOfType<AdReward>(true)) box->OnOpenReward();
      break;
    default:
      break;
  }
}

void AdsManager::HandleAdResult(const std::string& result) {
  if (result == "finished") SaveMe();
}

void AdsManager::dddd() {
  if (auto* hud = UIManager::Instance()) hud->HideShop();
}

void AdsManager::CheckAds() {
  int turn = Prefs::GetInt("TurnAds", 0) + 1;
  // With the default limit of 3 the stored turn runs 1, 2, 0, 1. Comparing with >= also brings the
  // turn back to 0 when "FAds" has dropped below the stored count.
  if (turn >= Prefs::GetInt("FAds", 3)) turn = 0;
  Prefs::SetInt("TurnAds", turn);
}

void AdsManager::HandleRewardBasedVideoLoaded() {
  Received("HandleRewardBasedVideoLoaded");
}
void AdsManager::HandleRewardBasedVideoOpened() {
  Received("HandleRewardBasedVideoOpened");
}
void AdsManager::HandleRewardBasedVideoStarted() {
  Received("HandleRewardBasedVideoStarted");
}
void AdsManager::HandleRewardBasedVideoClosed() {
  Received("HandleRewardBasedVideoClosed");
}
void AdsManager::HandleRewardBasedVideoLeftApplication() {
  Received("HandleRewardBasedVideoLeftApplication");
}
void AdsManager::HandleAdLoaded() {
  Received("HandleAdLoaded");
}
void AdsManager::HandleAdOpened() {
  Received("HandleAdOpened");
}
void AdsManager::HandleAdClosed() {
  Received("HandleAdClosed");
}
void AdsManager::HandleAdLeftApplication() {
  Received("HandleAdLeftApplication");
}
void AdsManager::HandleInterstitialLoaded() {
  Received("HandleInterstitialLoaded");
}
void AdsManager::HandleInterstitialOpened() {
  Received("HandleInterstitialOpened");
  // Opening an interstitial and leaving the application both raise isPause; among these handlers,
  // closing the interstitial is what lowers it.
  isPause = true;
}
void AdsManager::HandleInterstitialClosed() {
  Received("HandleInterstitialClosed");
  isPause = false;
}
void AdsManager::HandleInterstitialLeftApplication() {
  Received("HandleInterstitialLeftApplication");
  isPause = true;
}
void AdsManager::HandleNativeExpressAdLoaded() {
  Received("HandleNativeExpressAdAdLoaded");
}
void AdsManager::HandleNativeExpressAdOpened() {
  Received("HandleNativeExpressAdAdOpened");
}
void AdsManager::HandleNativeExpressAdClosed() {
  Received("HandleNativeExpressAdAdClosed");
}
void AdsManager::HandleNativeExpressAdLeftApplication() {
  Received("HandleNativeExpressAdAdLeftApplication");
}
