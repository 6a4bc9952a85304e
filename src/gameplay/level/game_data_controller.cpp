/*
 * Drives a level from its start to a win, kill, time-up, restart or exit. InitGame reads the
 * player's profile, builds the board and then has ReLoadData reset the per-level state; Replay
 * rebuilds the same level and goes through ReLoadData too. Two flags, halted_ and playerPaused_,
 * together form the pause that the countdown, the tick sound and the win check read. A hint goes
 * from KvConfirmUseHint to KvAcceptHint, which spends a prop at the backend, and on to KvHintUse.
 * Delayed restarts are scheduled by name so that a new start can cancel them.
 */
#include "gameplay/level/game_data_controller.h"

#include <fmt/format.h>

#include "backend/net_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "foundation/global_ui.h"
#include "foundation/prefs.h"
#include "foundation/ui_mgr.h"
#include "gameplay/board/hint_generation.h"
#include "gameplay/board/init_map.h"
#include "gameplay/hud/ui_main_direct.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/level/gameplay_links.h"
#include "gameplay/level/level_access.h"
#include "gameplay/level/loadmap.h"
#include "gameplay/menus/rewarded.h"
#include "gameplay/piece/moving.h"
#include "gameplay/piece/player_controller.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(GameDataController);

namespace {
constexpr float kWinEffectSeconds = 5.0f;
constexpr float kTimeUpRestart = 1.0f;

// The home panel is shown even when the scene has no UIMainDirect to hide the game view.
void BackToHome() {
  if (auto* views = engine::Eng().scenes().FindObjectOfType<UIMainDirect>()) views->HideGame();
  UIMgr::GetInstance().ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
}
}  // namespace

void GameDataController::Configure(engine::Fields& fields) {
  fields.Ref("Player", player_);
  fields.Ref("winEffect", winEffect_);
  fields.Ref("enemyDieEffect", enemyDieEffect_);
  fields.Ref("trapDieEffect", trapDieEffect_);
  fields.Ref("timeText", timeText_);
  fields.Ref("timePos", timePos_);
  fields.Ref("timePos2", timePos2_);
  fields.Ref("rewarded", rewarded_);
  fields.Get("pricesHints", pricesHints);
  std::vector<float> ids;
  // The list of props is replaced only when the scene sets the field; otherwise the header's
  // default stays. The numbers arrive as floats and are cut to ints.
  if (fields.Get("propIdList", ids)) {
    propIdList.clear();
    for (float id : ids) propIdList.push_back(static_cast<int>(id));
  }
}

void GameDataController::Start() {
  // Halted until InitGame or a restart lifts it, so nothing that reads isPause() runs before a
  // board exists.
  halted_ = true;
  playerPaused_ = false;
  Haswin = Prefs::GetInt("haswin", 1) == 1;
}

void GameDataController::SetHaswin(bool won) {
  Haswin = won;
  Prefs::SetInt("haswin", won ? 1 : 0);
}

// Null while there is no board or the board has no hint line, so callers test the result each
// time.
HintGeneration* GameDataController::Hints() const {
  auto* map = InitMap::Instance();
  return map && map->hintLine() ? map->hintLine()->GetComponent<HintGeneration>() : nullptr;
}

Moving* GameDataController::PieceMoving() const {
  return player_ ? player_->GetComponent<Moving>() : nullptr;
}

PlayerController* GameDataController::PieceController() const {
  return player_ ? player_->GetComponent<PlayerController>() : nullptr;
}

void GameDataController::Update() {
  if (engine::Eng().input().spaceDown()) Next();
}

void GameDataController::StartTimeCountDown() {
  clockSeconds_ = 0.0f;
  // The raised number makes an older countdown end: with clockRun_ going from 3 to 4, the routine
  // holding 3 finds the mismatch on its next frame and returns. Without it, each restart would add
  // one more countdown and time would run too fast.
  StartRoutine(TimeCountDown(++clockRun_));
}

// The Time mode's countdown: one count for each second of play while a Time level is in play. It stands
// while the level is paused or won and goes on where it stood, so exactly one count goes on however
// often the level is paused and resumed; a level start or restart begins a fresh one.
engine::Routine GameDataController::TimeCountDown(int run) {
  for (;;) {
    co_await engine::NextFrame();
    if (run != clockRun_ || !InTimeMode() || !levelStarted_) co_return;
    // Going back to the await skips the sum below, so paused frames add nothing, and the part of a
    // second already gathered is kept.
    if (isPause() || isWinn) continue;
    clockSeconds_ += engine::Eng().time().deltaTime();
    // A long frame can owe several seconds: 0.4 gathered plus a frame of 2.3 gives two ticks and
    // leaves 0.7. The pause is tested again because TickClock can reach TimeUp, which halts the
    // level; another tick would then run TimeUp twice.
    while (clockSeconds_ >= 1.0f && !isPause()) {
      clockSeconds_ -= 1.0f;
      TickClock();
    }
  }
}

// One second of the Time mode's countdown.
void GameDataController::TickClock() {
  if (time > 0) time -= 1;
  if (auto* hud = Hud()) hud->SetTimeText(time);
  auto* sound = SoundManager::Instance();
  // Above the last seconds this silences ticking left over from before a time hint: at 3 seconds a
  // hint gives 13, and the next tick, at 12, stops the sound. At exactly 5 the tick sound is
  // started once, not again for every second after.
  if (time > kTickSeconds && sound) sound->StopSFX();
  if (time == kTickSeconds) SoundManager::Play(SFX::timetick);
  if (time <= 0) TimeUp();
}

void GameDataController::TimeUp() {
  halted_ = true;
  if (auto* sound = SoundManager::Instance()) sound->StopSFX();
  SoundManager::Play(SFX::lose);
  if (auto* hud = Hud()) hud->ShowTimeUpMenu();
  // Scheduled by name so that InitGame can cancel it; otherwise a time-up in one level could
  // restart the next one.
  Invoke("ResetLevelTimeMode", kTimeUpRestart, [this] { ResetLevelTimeMode(); });
}

void GameDataController::ResetLevelTimeMode() {
  halted_ = false;
  isWinn = false;
  if (auto* m = PieceMoving()) m->isMoving = m->isWin = false;
  if (auto* hud = Hud()) hud->HideTimeUpMenu();
  Replay();
}

void GameDataController::InitGame() {
  if (GameplayLinks::setUiStatePlay) GameplayLinks::setUiStatePlay();
  Unpause();
  isWinn = false;
  // Stored as not won at the start, so the stored value stays 0 until WinGame sets it, even if the
  // game is closed halfway.
  SetHaswin(false);
  if (auto* hints = Hints()) hints->InitLine();
  const GameplayLinks::Profile profile = GameplayLinks::CurrentProfile();
  currentLevel = profile.level;
  currentMode = static_cast<Mode>(profile.mode);
  CancelInvoke("ResetLevelTimeMode");
  // A kill in the level left behind must not restart this one, nor leave the piece hidden.
  CancelInvoke(kKillRestart);
  if (player_) player_->SetActive(true);
  levelStarted_ =
      InitMap::Instance() && InitMap::Instance()->Init(profile.characterIdx, currentMode, currentLevel);
  // With levelStarted_ false, a countdown still running from an earlier level ends on its next
  // frame, and the rest of the setup is skipped.
  if (!levelStarted_) return;
  if (auto* controller = PieceController()) controller->InitLine();
  if (!InTimeMode() && GameplayLinks::hideTimeText) GameplayLinks::hideTimeText();
  if (!InTimeMode())
    if (auto* hud = Hud()) hud->HideTimeText();
  coinInLevel = 0;
  ReLoadData();
}

void GameDataController::ReLoadData() {
  halted_ = isWinn = isHintGenerating = false;
  auto* hud = Hud();
  if (hud) hud->SetLevelText(currentMode, currentLevel);
  // The balance is read from the prefs again on each start and restart, 200 when none is stored.
  coin = Prefs::GetInt("Coin", 200);
  if (hud) hud->SetCoinText(coin);
  auto* map = InitMap::Instance();
  if (InTimeMode() && map) {
    // timeDefault keeps the level's full time, so Replay can show it before the board is rebuilt.
    time = timeDefault = map->GetTime();
    if (hud) hud->SetTimeText(time);
    StartTimeCountDown();
  }
  if (auto* hints = Hints(); hints && map) hints->SetHintCount(map->GethintCount());
  if (auto* m = PieceMoving()) m->isMoving = m->isWin = false;
}

void GameDataController::Replay() {
  // A restart already under way replaces the one a kill has scheduled.
  CancelInvoke(kKillRestart);
  SoundManager::Play(SFX::clickSFX);
  // A popup that stopped game time may have led here; without this the restarted level would stand
  // still.
  SetTimeScale(1.0f);
  coinInLevel = 0;
  time = timeDefault;
  clockSeconds_ = 0.0f;
  if (InTimeMode()) {
    if (auto* hud = Hud()) hud->SetTimeText(time);
    // Time is already back at timeDefault, so the tick sounds only if the level is not paused and
    // lasts 5 seconds or less. During a pause this stops the sound instead.
    CheckTickToc();
  }
  // Cleared before the board is built: if LevelUnplayable is called during a failed Init, its halt
  // stands, since the early return skips ReLoadData.
  halted_ = false;
  if (auto* map = InitMap::Instance();
      !map || !map->Init(GameplayLinks::CurrentProfile().characterIdx, currentMode, currentLevel)) {
    levelStarted_ = false;
    return;
  }
  levelStarted_ = true;
  ReLoadData();
  if (auto* controller = PieceController()) controller->InitLine();
  if (auto* hints = Hints()) hints->InitLine();
}

void GameDataController::Pause() {
  SoundManager::Play(SFX::Click);
  // The defaults leave game time running as it was; the level is held by isPause() alone.
  PauseByPlayer();
  UIMgr::GetInstance().ShowPanel<BasePanel>("SettingPanel", E_UI_Layer::Top);
}

void GameDataController::PieceKilled() {
  // Halting at once keeps the countdown from ticking and ShowWinGame from counting a win during
  // the half second before the restart.
  halted_ = true;
  if (player_) player_->SetActive(false);
  // The restart is this controller's: the hazard may be gone (a new board, a hint) before it is due.
  Invoke(kKillRestart, kKillRestartDelay, [this] {
    if (player_) player_->SetActive(true);
    Replay();
  });
}

void GameDataController::PauseByPlayer(GameTime gameTime, Tick tick) {
  SetPlayerPause(true, gameTime, tick);
}

void GameDataController::ResumeByPlayer(GameTime gameTime, Tick tick) {
  SetPlayerPause(false, gameTime, tick);
}

void GameDataController::SetPlayerPause(bool paused, GameTime gameTime, Tick tick) {
  if (gameTime != GameTime::kLeave) SetTimeScale(gameTime == GameTime::kStop ? 0.0f : 1.0f);
  // Set before CheckTickToc, which reads isPause(). A resume while the level is halted still
  // leaves the tick silent, because halted_ is not touched here.
  playerPaused_ = paused;
  if (tick == Tick::kFollow) CheckTickToc();
}

void GameDataController::Leave() {
  SetTimeScale(1.0f);
  // levelStarted_ stays as it was, so a Time countdown idles behind the halt until the next start
  // replaces or ends it.
  halted_ = true;
  playerPaused_ = false;
  isWinn = false;
}

void GameDataController::CheckTickToc() {
  if (!InTimeMode()) return;
  if (isPause()) {
    if (auto* sound = SoundManager::Instance()) sound->StopSFX();
  } else if (time <= kTickSeconds) {
    SoundManager::Play(SFX::timetick);
  }
}

// Changes nothing, so it can be asked both before a prop is spent and again when the hint is
// carried out. One hazard still active anywhere in the list is enough; handles whose object is
// gone are passed over.
GameDataController::HintEffect GameDataController::HintEffectNow() const {
  auto anyShown = [](const std::vector<engine::Handle<engine::Object>>& list) {
    for (auto& o : list)
      if (o && o->activeSelf()) return true;
    return false;
  };
  switch (currentMode) {
    case Mode::Classic:
    case Mode::Ice:
      // A second hint is refused while the current portion is still being drawn up.
      return isHintGenerating ? HintEffect::kRefused : HintEffect::kNextPortion;
    case Mode::Monster:
      return anyShown(listEnemies) ? HintEffect::kRemoveMonster : HintEffect::kRefused;
    case Mode::Trap:
      return anyShown(listTraps) ? HintEffect::kRemoveTrap : HintEffect::kRefused;
    case Mode::Dark:
      return HintEffect::kWidenDark;
    case Mode::Time:
      return HintEffect::kAddTime;
    case Mode::Tutorial:
      break;
  }
  return HintEffect::kNothing;
}

void GameDataController::KvConfirmUseHint() {
  // Nothing to show: refuse before a prop is spent or the shop is offered.
  if (!HintHasEffect()) {
    SoundManager::Play(SFX::errorMove);
    return;
  }
  if (GameplayLinks::CurrentProfile().suggestPropNum > 0) {
    KvAcceptHint();
    return;
  }
  // kRun sets the time scale to 1 while playerPaused_ holds the level, so the shop opens over a
  // level that stands but with game time running.
  PauseByPlayer(GameTime::kRun);
  // Over the level's status bar, as the pause's settings panel is, so that its buttons wait for the shop.
  UIMgr::GetInstance().ShowPanel<BasePanel>("ShopPanel", E_UI_Layer::Top);
}

void GameDataController::KvAcceptHint() {
  NetManager* net = NetManager::Active();
  if (!net) {
    engine::Log::Warning("hint: no backend client to spend the prop");
    return;
  }
  // The reply has applied the new prop counts before the hint is shown; a refusal shows nothing.
  StartRoutine(net->ReqUseProps(propIdList, Bind([this](const std::optional<std::string>&) { KvHintUse(); }),
                                [](const std::optional<std::string>&) {}));
}

// Removes the last hazard still active, first dropping entries at the end that are gone or hidden.
// With A and B active and C hidden, C is dropped, B is hidden and dropped, and A remains for the
// next hint.
void GameDataController::RemoveLastHazard(std::vector<engine::Handle<engine::Object>>& list,
                                          engine::ParticleSystem* effect) {
  while (!list.empty() && !(list.back() && list.back()->activeSelf())) list.pop_back();
  if (list.empty()) return;
  engine::Object* last = list.back().get();
  if (effect) {
    // The shared effect is moved to the hazard before it plays, so the burst appears where the
    // hazard stood.
    effect->node().SetWorldPosition(last->WorldPosition());
    effect->Play();
  }
  SoundManager::Play(SFX::enemiDie);
  last->SetActive(false);
  list.pop_back();
}

void GameDataController::KvHintUse() {
  // Decided afresh, since the level may have changed while the backend request was under way.
  switch (HintEffectNow()) {
    case HintEffect::kNothing:
      return;
    case HintEffect::kRefused:
      SoundManager::Play(SFX::errorMove);
      return;
    case HintEffect::kNextPortion:
      SoundManager::Play(SFX::usehint);
      if (auto* hints = Hints()) hints->UseOneHint();
      return;
    case HintEffect::kRemoveMonster:
      RemoveLastHazard(listEnemies, enemyDieEffect_.get());
      return;
    case HintEffect::kRemoveTrap:
      RemoveLastHazard(listTraps, trapDieEffect_.get());
      return;
    case HintEffect::kWidenDark:
      SoundManager::Play(SFX::usehint);
      if (auto* controller = PieceController()) controller->UseHint();
      return;
    case HintEffect::kAddTime:
      // Only the running time grows; a restart takes the full time from the board again, without
      // the bonus. The HUD is given the new total, not the 10 seconds added.
      time += kTimeHintBonus;
      SoundManager::Play(SFX::enemiDie);
      if (auto* hud = Hud()) hud->TimeTextBonus(time);
      return;
  }
}

void GameDataController::ShowWinGame() {
  // A halted level cannot be won, so a kill or time-up that came first stands, and a second call
  // after a win does nothing because WinGame halts the level.
  if (isPause()) return;
  WinGame();
}

void GameDataController::WinGame() {
  // Stopped before the win sound starts, so that the ticking ends and the win sound is not cut
  // off.
  if (auto* sound = SoundManager::Instance()) sound->StopSFX();
  SoundManager::Play(SFX::win);
  halted_ = true;
  isWinn = true;
  SetHaswin(true);
  if (NetManager::Active()) {
    NetManager::ReqClearanceReward(
        1,
        [](int gold, int diamond) {
          if (auto* ui = GlobalUI::instance()) ui->ShowVictory(gold, diamond, {}, [] {});
        },
        [] { BackToHome(); });
  } else {
    engine::Log::Warning("win: no backend client to ask for the clearance reward");
  }
  if (winEffect_) {
    // Activated before its particle systems are played; the named call hides it again after 5
    // seconds.
    winEffect_->SetActive(true);
    for (auto* burst : winEffect_->GetComponentsInChildren<engine::ParticleSystem>()) burst->Play();
    Invoke("HideWinEffect", kWinEffectSeconds, [this] { HideWinEffect(); });
  }
}

void GameDataController::HideWinEffect() {
  if (winEffect_) winEffect_->SetActive(false);
}

void GameDataController::LevelUnplayable(const std::string& reason) {
  (void)reason;  // logged by the board with the file's name
  halted_ = true;
  // Ends a running countdown on its next frame, while the halt holds everything else that reads
  // isPause().
  levelStarted_ = false;
  if (auto* ui = GlobalUI::instance()) ui->ShowTips(TipsType::Null, Loadmap::kUnplayableText);
  BackToHome();
}

void GameDataController::CheckScreenSize() {
  // Width over height picks the band: 0.45 gives camera size 5.6 and timePos_; 0.5625 gives 4.9
  // and leaves the time text where it is; 0.6 gives 4.5 and timePos2_; 0.75 keeps the camera's
  // size and uses timePos2_.
  screenRatio = engine::kCanvasSize.x / engine::kCanvasSize.y;
  auto* camera = engine::Camera::main();
  auto moveTime = [&](const engine::Handle<engine::Object>& to) {
    if (timeText_ && to) timeText_->transform().localPosition = to->transform().localPosition;
  };
  if (screenRatio < 0.55f) {
    if (camera) camera->orthographicSize = 5.6f;
    moveTime(timePos_);
  } else if (screenRatio < 0.57f) {
    if (camera) camera->orthographicSize = 4.9f;
  } else {
    if (screenRatio < 0.63f && camera) camera->orthographicSize = 4.5f;
    moveTime(timePos2_);
  }
  rateFrequence = Prefs::GetInt("RateF", 3);
  // A stored value other than 3 only serves as a switch: the frequence itself is then drawn at
  // random.
  if (rateFrequence != 3) rateFrequence = engine::Eng().random().Range(5, 8);
}

void GameDataController::AddCoinInLevel(int c) {
  coin += c;
  // Integer division drops the remainder: 25 coins add 25 to coin but 2 to coinInLevel, and fewer
  // than 10 add nothing to it.
  coinInLevel += c / 10;
  if (auto* hud = Hud()) {
    hud->IconCoinAnim();
    hud->AddCoinAnim(c);
  }
}

void GameDataController::UpdateCoin() {
  // Replaces the count in memory with the stored one, so a change to coin that has not been stored
  // is lost here.
  coin = Prefs::GetInt("Coin", 200);
  if (auto* hud = Hud()) hud->SetCoinText(coin);
}

// Stores its arguments only; the levelStar and levelStarProgress fields are left for the caller to
// update.
void GameDataController::SaveData(int star, float progress) {
  Prefs::SetInt("LevelStar", star);
  Prefs::SetFloat("LevelStarProgress", progress);
}
