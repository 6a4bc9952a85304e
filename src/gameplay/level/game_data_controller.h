#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "gameplay/level/level.h"

namespace engine {
class ParticleSystem;
}
class HintGeneration;
class Moving;
class PlayerController;
class Rewarded;

// The level controller: the state of the level in play and what starts, restarts, pauses, wins and
// helps it. The home screen starts a level here; the status bar's buttons, the hazards and the movement
// call in; it calls the board, the HUD, the backend and the popups.
class GameDataController : public engine::Component {
 public:
  static constexpr int kHintCoinPrice = 100;
  static constexpr int kTimeHintBonus = 10;
  static constexpr int kTickSeconds = 5;
  // The delayed restart after a kill.
  static constexpr const char* kKillRestart = "ResetGame";
  static constexpr float kKillRestartDelay = 0.5f;

  static GameDataController* Instance() { return instance_.get(); }

  void Configure(engine::Fields& fields) override;
  void Awake() override { instance_ = this; }
  void Start() override;
  void Update() override;

  // In the game's flow.
  void InitGame();
  void ReLoadData();
  void Replay();
  void Pause();
  void CheckTickToc();
  // The level's pause, which only this controller writes. The player pauses the level with a panel over
  // it (the settings panel, the shop, an in-level popup) until the player resumes it; the level halts
  // itself at a win, a kill, time-up or an exit until it starts or restarts. Either holds the piece, the
  // clock and the hazards, and a restart lifts only the level's own halt.
  bool isPause() const { return halted_ || playerPaused_; }
  // What becomes of game time with the player's pause: the offline menus' popups stop it and run it
  // again, the hint button's shop runs it, and the meta-game's panels leave it as it is.
  enum class GameTime { kLeave, kStop, kRun };
  // Whether the Time mode's tick sound follows the player's pause (CheckTickToc: silent while paused,
  // ticking again in the last seconds), as it does everywhere but in a few of the offline menus' popups.
  enum class Tick { kFollow, kLeave };
  // The player's pause and its end: the pause flag, game time and the tick sound, together.
  void PauseByPlayer(GameTime gameTime = GameTime::kLeave, Tick tick = Tick::kFollow);
  void ResumeByPlayer(GameTime gameTime = GameTime::kLeave, Tick tick = Tick::kFollow);
  // A monster or a shuriken has caught the piece: the level halts, the piece goes, and the level restarts
  // shortly after.
  void PieceKilled();
  // A confirmed exit from the level: game time runs, and the level halts until the next start.
  void Leave();
  void KvConfirmUseHint();
  void KvAcceptHint();
  void KvHintUse();
  void ShowWinGame();
  void CheckScreenSize();
  void AddCoinInLevel(int c);
  void UpdateCoin();
  void SaveData(int levelStar, float levelStarProgress);
  void ResetLevelTimeMode();
  // What a hint does now, by mode: kNothing in the tutorial, kRefused when there is nothing to show.
  enum class HintEffect {
    kNothing,
    kRefused,
    kNextPortion,
    kRemoveMonster,
    kRemoveTrap,
    kWidenDark,
    kAddTime
  };
  HintEffect HintEffectNow() const;
  // Whether a hint would show anything now; a hint that would not is refused before anything is spent.
  bool HintHasEffect() const {
    const HintEffect e = HintEffectNow();
    return e != HintEffect::kNothing && e != HintEffect::kRefused;
  }
  // A level that cannot be read or played: the tips box and the home screen.
  void LevelUnplayable(const std::string& reason);

  // The offline menus' operations.
  void Next();
  void CheckRate();
  void ShowRate();
  void AcceptRate();
  void CancelRate();
  void NextDone();
  void CheckMaxLevel();
  void ReplayWhenPause();
  void Resume();
  void BackHome();
  void ConfirmReplay();
  void AcceptReplay();
  void CancelReplay();
  void ConfirmUseHint();
  void AcceptHint();
  void CancelHint();
  void HintUse();
  void Addcoin(int c);
  void KvUseProp(int c) { Addcoin(c); }
  void ShopHide();
  void HideWinEffect();
  void SetExpDefault(Mode mode);
  void SetInforEnd();
  void BuyHint(int hint);
  void AddHint(int) {}
  void RemoveAds();
  void ShowFreeGif();
  void AcceptFreeHint();
  void CancelFreeHint();
  void ShowVideo();
  void FreeHintInShop();
  void X2Reward();
  void DoneX2Reward();
  // The reward popup with `coin` coins, 15 frames from now.
  void ShowRewardBox(int coin) { StartRoutine(ShowRewardBox2(coin)); }
  engine::Routine ShowRewardBox2(int coin);
  void SetTimeMode();
  void SetListEnemies(std::vector<engine::Handle<engine::Object>> list) { listEnemies = std::move(list); }
  void SetListTraps(std::vector<engine::Handle<engine::Object>> list) { listTraps = std::move(list); }

  engine::Object* Player() const { return player_.get(); }
  bool haswin() const { return Haswin; }
  void SetHaswin(bool won);

  int coin = 200;
  int coinInLevel = 0;
  int time = 0;
  int timeDefault = 0;
  int currentLevel = 1;
  Mode currentMode = Mode::Classic;
  int levelStar = 1;
  float levelStarProgress = 0.0f, levelStarExp = 0.0f, levelExp = 0.0f;
  float levelStarExpDefault = 100.0f;
  int rate = 0, rateFrequence = 3, isRate = 0;
  bool isWinn = false;
  bool Haswin = true;
  bool isHintGenerating = false;
  float screenRatio = 0.5625f;
  std::vector<engine::Handle<engine::Object>> listEnemies, listTraps;
  std::vector<int> propIdList{10002};
  std::vector<std::string> pricesHints;

 private:
  HintGeneration* Hints() const;
  Moving* PieceMoving() const;
  PlayerController* PieceController() const;
  void WinGame();
  // The Time mode's countdown, and starting a fresh one (the one before it ends).
  engine::Routine TimeCountDown(int run);
  void StartTimeCountDown();
  void TickClock();
  void TimeUp();
  void RemoveLastHazard(std::vector<engine::Handle<engine::Object>>& list, engine::ParticleSystem* effect);
  bool InTimeMode() const { return currentMode == Mode::Time; }
  // A start of the level, and the offline menus' own operations, lift both pauses.
  void Unpause() { halted_ = playerPaused_ = false; }
  void SetPlayerPause(bool paused, GameTime gameTime, Tick tick);

  static inline engine::Handle<GameDataController> instance_;
  engine::Handle<engine::Object> player_, winEffect_, timeText_, timePos_, timePos2_;
  engine::Handle<engine::ParticleSystem> enemyDieEffect_, trapDieEffect_;
  engine::Handle<Rewarded> rewarded_;
  bool levelStarted_ = false;  // a level has been started and its board built
  bool halted_ = true;         // the level's own pause: no level started yet, won, killed, timed out, left
  bool playerPaused_ = false;  // the player's pause
  float clockSeconds_ = 0.0f;  // game time gathered toward the Time mode's next second
  int clockRun_ = 0;           // the countdown that is counting; older ones end
};
