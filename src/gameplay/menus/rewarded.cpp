/*
 * Pays out a coin reward and sends the new balance to the screen that led here. Active stores the
 * coins and runs OpenReward, which picks one target from two stored flags: "UnlockedCoin" leads to
 * the unlock popup, otherwise RefreshTotalHint uses "ShopHome" to choose between the main menu and
 * the running level. Each flag is cleared as it is used, so it steers a single refresh.
 */
#include "gameplay/menus/rewarded.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render/particle_system.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/text.h"
#include "foundation/prefs.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/menus/leaderboard_controller.h"
#include "gameplay/menus/main_menu.h"
#include "gameplay/menus/unlock_mode.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(Rewarded);

void PlayEffect(engine::Object* effect) {
  if (!effect) return;
  effect->SetActive(true);
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
    particles->Play();
  else if (auto* animator = effect->GetComponent<engine::Animator>())
    animator->Play(animator->currentState());
}

void Rewarded::Configure(engine::Fields& fields) {
  fields.Refs("fireworks", fireworks_);
  fields.Ref("ani", ani_);
  fields.Ref("totalCoinText", totalCoinText_);
  fields.Ref("coinRewardText", coinRewardText_);
  fields.Get("totalRewardedHint", totalRewardedHint);
}

void Rewarded::Active(const std::string&, int c) {
  node().SetActive(true);
  if (totalCoinText_) totalCoinText_->SetText("You have claimed " + std::to_string(c));
  if (coinRewardText_) coinRewardText_->SetText("");
  // The balance is saved before OpenReward because the unlock popup refreshed there reads "Coin"
  // back. With nothing stored yet, a reward of 50 gives 200 + 50 = 250.
  Prefs::SetInt("Coin", Prefs::GetInt("Coin", 200) + c);
  OpenReward();
}

void Rewarded::OpenReward() {
  if (ani_) ani_->SetTrigger("Open");
  if (Prefs::GetInt("UnlockedCoin", 0) == 1) {
    Prefs::SetInt("UnlockedCoin", 0);
    // Passing the popup its own modeIndex keeps the mode the player was about to buy and redraws
    // its texts with the new balance.
    if (auto* unlock = engine::Eng().scenes().FindObjectOfType<UnlockMode>(true))
      unlock->SetInfor(unlock->modeIndex);
    return;
  }
  RefreshTotalHint();
}

void Rewarded::RefreshTotalHint() {
  if (Prefs::GetInt("ShopHome", 0) != 1) {
    if (auto* game = GameDataController::Instance()) game->UpdateCoin();
    return;
  }
  Prefs::SetInt("ShopHome", 0);
  if (auto* menu = engine::Eng().scenes().FindObjectOfType<MainMenu>(true)) menu->SetCoinText();
}

void Rewarded::FireWork() {
  for (auto& f : fireworks_) PlayEffect(f.get());
  SoundManager::Play(SFX::getNewHint);
}

void Rewarded::Deactive() {
  node().SetActive(false);
}

void Rewarded::LoginLeaderboard() {
  if (auto* board = LeaderboardController::instance()) board->Init();
}
