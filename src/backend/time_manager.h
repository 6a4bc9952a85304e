#pragma once

#include <memory>

#include "engine/component.h"

class TaskTimer;

// The game's four one-second countdowns: the lucky-wheel cooldown, the account-deletion warning, the
// stamina recovery and the chest cooldown. They run on the wall-clock task timer, ticked every frame, so
// they go on while the game's time scale is 0. Screens read the fields below every frame.
class TimeManager : public engine::Component {
 public:
  static constexpr float kSpinCooldown = 20.0f;
  static constexpr int kLoginWarnSeconds = 15;

  // The scene's countdown host, looked up in the loaded scenes on first use.
  static TimeManager* Instance();
  TimeManager();
  ~TimeManager() override;
  void Awake() override;
  void Update() override;

  // Called by the start-up root while it initialises.
  void Init();

  void StartSpinTimer(float seconds);
  void StartCancelTimer(int seconds);
  void StartPhyCDTimer(int seconds);
  void StartChestCDTimer(int seconds);
  // Stops the chest countdown when the player's chest cooldown is 0 or less.
  void Judge_StopChestCDTimer();

  // Stamina seconds left; setting exactly 0 asks the backend for stamina recovery.
  float cd_PhyStr() const { return cd_PhyStr_; }
  void SetCd_PhyStr(float value);
  // Sets the stamina seconds without asking for recovery (the player state's zero countdown).
  void SetCdPhyStrQuietly(float value) { cd_PhyStr_ = value; }

  float remainingTime_LuckyDraw = kSpinCooldown;
  bool isCD_LuckyDraw = false;
  int timerId_LuckyDraw = -1;
  int logiWarnCountdownn = 0;
  bool cd_StartLogiWarnCountdownn = false;
  int timerId_LoginWarn = -1;
  bool Start_CD_PhyStr = false;
  int Task_CdPhy = -1;
  int cd_Chest = 0;
  bool Start_cd_Chest = false;
  int cd_Chest_Task = -1;

  TaskTimer* pt() const { return pt_.get(); }

 private:
  int Restart(int& taskId, void (TimeManager::*tick)());
  void Stop(int& taskId);
  void TickSpin();
  void TickCancel();
  void TickPhy();
  void TickChest();
  void OnEndPhyTimer();
  void OnStartLogiWarnCountdownn();

  static inline engine::Handle<TimeManager> instance_;
  std::unique_ptr<TaskTimer> pt_;
  float cd_PhyStr_ = 0.0f;
};
