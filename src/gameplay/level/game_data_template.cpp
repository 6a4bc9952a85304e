// The level controller's operations for the offline menus: the next-level chain behind the Space key,
// the pause, replay and hint popups, the coin-priced hint, the free hint, the doubled star progress and
// the reward box, and the store buttons.
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "foundation/prefs.h"
#include "gameplay/board/hint_generation.h"
#include "gameplay/board/init_map.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/level/gameplay_links.h"
#include "gameplay/level/level_access.h"
#include "gameplay/menus/ads_manager.h"
#include "gameplay/menus/level_selection_menu.h"
#include "gameplay/menus/main_menu.h"
#include "gameplay/menus/purchaser.h"
#include "gameplay/menus/rewarded.h"
#include "gameplay/piece/moving.h"
#include "gameplay/piece/player_controller.h"
#include "gameplay/sound/sound_manager.h"

namespace {
constexpr float kNextLevelDelay = 0.5f;

}  // namespace

// The chain runs from here through CheckRate to NextDone, either at once or after the player
// answers the rating popup.
void GameDataController::Next() {
  SoundManager::Play(SFX::clickSFX);
  CheckRate();
  Prefs::SetInt("ActiveShopAds", 0);
}

// Counts its calls until Rated is stored as 1. With rateFrequence at 5 and rate at 4, this call
// makes rate 5, which divides evenly, so the popup opens; from 5 to 6 the chain goes straight on.
// The test for a positive frequency also keeps the remainder from dividing by zero.
void GameDataController::CheckRate() {
  isRate = Prefs::GetInt("Rated", 0);
  if (isRate == 0) {
    rate += 1;
    Prefs::SetInt("Rate", rate);
    if (rateFrequence > 0 && rate % rateFrequence == 0) {
      Prefs::SetInt("Rate", 0);
      ShowRate();
      // NextDone is left to AcceptRate or CancelRate, or to ShowRate itself when there is no
      // popup. Falling through would advance the level twice.
      return;
    }
  }
  NextDone();
}

void GameDataController::ShowRate() {
  // Without a rating popup in the scene there is nothing to wait on.
  if (!Hud() || !Hud()->HasPopup(UIManager::Popup::Rate)) {
    NextDone();
    return;
  }
  SetTimeScale(0.0f);
  Unpause();
  Hud()->ShowPopupRate();
}

void GameDataController::AcceptRate() {
  MainMenu::OpenStorePage();
  Prefs::SetInt("Rated", 1);
  // NextDone starts the next level through a delayed call, which a time scale of 0 holds, so the
  // scale has to be back at 1 first.
  SetTimeScale(1.0f);
  Unpause();
  if (auto* hud = Hud()) hud->HidePopupRate();
  NextDone();
}

void GameDataController::CancelRate() {
  SetTimeScale(1.0f);
  Unpause();
  if (auto* hud = Hud()) hud->HidePopupRate();
  if (auto* m = PieceMoving()) m->isMoving = m->isWin = false;
  // Rated is not set here, so CheckRate goes on counting, now against the newly drawn interval.
  rateFrequence = engine::Eng().random().Range(5, 8);
  Prefs::SetInt("RateF", rateFrequence);
  NextDone();
}

void GameDataController::NextDone() {
  if (auto* hud = Hud()) hud->HideEndGame();
  coinInLevel = 0;
  // The key has to be built before CheckMaxLevel moves currentMode and currentLevel on; after it,
  // the mark would land on the next level instead of the one just played.
  Prefs::SetInt(LevelSelectionMenu::SelectableKey(currentMode, currentLevel), 1);
  CheckMaxLevel();
  ReLoadData();
  Invoke("InitGame", kNextLevelDelay, [this] { InitGame(); });
}

// Classic 99 goes to Classic 100, Classic 100 to Monster 1 and Ice 45 to Dark 1. Trap 100 wraps
// round to Tutorial 1, so the chain does not step from Trap into Time.
void GameDataController::CheckMaxLevel() {
  // The chain counts every mode but Ice to a hundred levels, the tutorial included.
  const int lastLevel = currentMode == Mode::Ice ? 45 : 100;
  if (currentLevel == lastLevel) {
    currentLevel = 1;
    currentMode =
        currentMode == Mode::Trap ? Mode::Tutorial : static_cast<Mode>(static_cast<int>(currentMode) + 1);
  } else {
    currentLevel += 1;
  }
  Prefs::SetInt("CurrentLevel", currentLevel);
  Prefs::SetInt("CurrentMode", static_cast<int>(currentMode));
}

void GameDataController::ReplayWhenPause() {
  SoundManager::Play(SFX::clickSFX);
  SetTimeScale(1.0f);
  Unpause();
  time = timeDefault;
  if (currentMode == Mode::Time) {
    if (auto* hud = Hud()) hud->SetTimeText(time);
    CheckTickToc();
  }
  if (auto* hud = Hud()) hud->HidePauseMenu();
  if (auto* c = PieceController()) c->InitLine();
  if (auto* h = Hints()) h->InitLine();
  // Only the skin comes from the profile. Mode and level are the controller's own, since
  // CheckMaxLevel may have moved them past the ones the profile holds.
  if (auto* map = InitMap::Instance())
    map->Init(GameplayLinks::CurrentProfile().characterIdx, currentMode, currentLevel);
}

void GameDataController::Resume() {
  SoundManager::Play(SFX::clickSFX);
  ResumeByPlayer(GameTime::kRun);
  if (auto* hud = Hud()) hud->HidePauseMenu();
}

void GameDataController::BackHome() {
  SoundManager::Play(SFX::clickSFX);
  if (auto* sound = SoundManager::Instance()) sound->StopSFX();
  Leave();
  Prefs::SetInt("BackHome", 1);
}

void GameDataController::ConfirmReplay() {
  PauseByPlayer(GameTime::kStop);
  if (auto* hud = Hud()) hud->ShowPopupConfirmReplay();
}

void GameDataController::AcceptReplay() {
  // The restart sets the tick.
  ResumeByPlayer(GameTime::kRun, Tick::kLeave);
  if (auto* hud = Hud()) hud->HidePopupConfirmReplay();
  Replay();
}

void GameDataController::CancelReplay() {
  ResumeByPlayer(GameTime::kRun);
  if (auto* m = PieceMoving()) m->isWin = false;
  if (auto* hud = Hud()) hud->HidePopupConfirmReplay();
}

// With enough coins the hint is used at once, without a question. Otherwise the shop opens over a
// stopped game, and ShopHide sets it running again.
void GameDataController::ConfirmUseHint() {
  if (coin >= kHintCoinPrice) {
    HintUse();
    return;
  }
  PauseByPlayer(GameTime::kStop);
  if (auto* hud = Hud()) hud->ShowShop(pricesHints);
}

void GameDataController::AcceptHint() {
  HintUse();
}

void GameDataController::CancelHint() {
  ResumeByPlayer(GameTime::kRun, Tick::kLeave);
  if (auto* hud = Hud()) hud->HidePopupConfirmHint();
  if (auto* m = PieceMoving()) m->isWin = false;
}

// The coin-priced hint: the same effects as the prop hint, charged where each has something to show.
void GameDataController::HintUse() {
  if (!HintHasEffect()) {
    SoundManager::Play(SFX::errorMove);
    return;
  }
  // A negative amount takes coins away. Addcoin ends in ShopHide, so paying also resumes the game
  // and closes the shop before the hint is applied.
  Addcoin(-kHintCoinPrice);
  KvHintUse();
}

void GameDataController::Addcoin(int c) {
  // The sum starts from the saved balance, not the member, which is then brought into line with
  // it. With nothing saved yet, Addcoin(50) gives 200 + 50 = 250.
  coin = Prefs::GetInt("Coin", 200) + c;
  if (auto* hud = Hud()) hud->SetCoinText(coin);
  Prefs::SetInt("Coin", coin);
  ShopHide();
}

void GameDataController::ShopHide() {
  SoundManager::Play(SFX::clickSFX);
  ResumeByPlayer(GameTime::kRun);
  if (auto* hud = Hud()) hud->HideShop();
}

void GameDataController::SetExpDefault(Mode mode) {
  switch (mode) {
    case Mode::Classic:
      levelExp = 50;
      break;
    case Mode::Monster:
      levelExp = 75;
      break;
    case Mode::Tutorial:
      // levelExp keeps the value it had before.
      break;
    default:
      levelExp = 100;
  }
}

void GameDataController::SetInforEnd() {
  SetExpDefault(currentMode);
  levelStar = Prefs::GetInt("LevelStar", 1);
  levelStarProgress = Prefs::GetFloat("LevelStarProgress", 0.0f);
  // The goal grows by 25 with each star level: level 1 gives levelStarExpDefault itself, level 3
  // gives it plus 75 - 25 = 50.
  levelStarExp = levelStarExpDefault + 25.0f * static_cast<float>(levelStar) - 25.0f;
}

void GameDataController::BuyHint(int hint) {
  SoundManager::Play(SFX::clickSFX);
  if (auto* store = Purchaser::Instance()) store->BuyHints(hint);
}

void GameDataController::RemoveAds() {
  SoundManager::Play(SFX::clickSFX);
  if (auto* store = Purchaser::Instance()) store->BuyRemoveAds();
}

void GameDataController::ShowFreeGif() {
  // Leaves before the pause, which would otherwise have no popup to end it.
  if (isWinn) return;
  PauseByPlayer(GameTime::kStop, Tick::kLeave);
  if (auto* hud = Hud()) hud->ShowPopupFreeHint();
}

void GameDataController::AcceptFreeHint() {
  ResumeByPlayer(GameTime::kRun, Tick::kLeave);
  if (auto* hud = Hud()) {
    hud->HidePopupFreeHint();
    hud->HintCompletedAnim();
  }
}

void GameDataController::CancelFreeHint() {
  ResumeByPlayer(GameTime::kRun, Tick::kLeave);
  if (auto* hud = Hud()) hud->HidePopupFreeHint();
  if (auto* m = PieceMoving()) m->isWin = false;
}

void GameDataController::ShowVideo() {
  // ShowVideo, FreeHintInShop and X2Reward share this key, so the last one called decides which
  // reward type is on record.
  Prefs::SetInt("TypeVideoAds", AdsManager::kFreeHint);
}

void GameDataController::FreeHintInShop() {
  SoundManager::Play(SFX::clickSFX);
  Prefs::SetInt("TypeVideoAds", AdsManager::kShopHint);
  // Stays at 1 until Next sets it back to 0.
  Prefs::SetInt("ActiveShopAds", 1);
  if (auto* hud = Hud())
    if (auto* button = hud->buttonFreeHintInShop()) button->SetInteractable(false);
}

void GameDataController::X2Reward() {
  SoundManager::Play(SFX::clickSFX);
  Prefs::SetInt("TypeVideoAds", AdsManager::kDoubleReward);
}

// Works out the goal from the saved star level as SetInforEnd does, but passes levelExp as it
// stands, for instance 75 after SetExpDefault has run for Monster.
void GameDataController::DoneX2Reward() {
  levelStar = Prefs::GetInt("LevelStar", 1);
  levelStarProgress = Prefs::GetFloat("LevelStarProgress", 0.0f);
  levelStarExp = levelStarExpDefault + 25.0f * static_cast<float>(levelStar) - 25.0f;
  if (auto* hud = Hud()) hud->DoubleReward(levelStar, levelStarProgress, levelStarExp, levelExp, false);
}

engine::Routine GameDataController::ShowRewardBox2(int coin) {
  for (int i = 0; i < Rewarded::kBoxDelayFrames; ++i) co_await engine::NextFrame();
  // Tested after the wait, as the box may have gone during those frames. The coin here is the
  // parameter, which hides the member of that name, so the balance is not touched.
  if (rewarded_) rewarded_->Active("Congratulation!", coin);
}

void GameDataController::SetTimeMode() {
  // timeDefault is set along with time because ReplayWhenPause restarts the clock from it. Without
  // a map both keep their earlier values.
  if (auto* map = InitMap::Instance()) time = timeDefault = map->GetTime();
  if (auto* hud = Hud()) hud->SetTimeText(time);
  StartTimeCountDown();
}
