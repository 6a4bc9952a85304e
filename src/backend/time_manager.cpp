/*
 * Four countdown fields are kept here and stepped by repeating one-second tasks of a single
 * TaskTimer, which Update drives. Starting a countdown sets its seconds and flag, then Restart
 * replaces its task. A tick steps the value down to 0, and the tick after that deletes the task
 * and clears the flag. The stamina countdown also asks the backend for recovery through
 * SetCd_PhyStr, and the chest one can be ended early from the player state.
 */
#include "backend/time_manager.h"

#include <mutex>

#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/evt_svc.h"
#include "foundation/log_manager.h"
#include "foundation/task_timer.h"

QB_COMPONENT(TimeManager);

namespace {
std::mutex lookupLock;
}

// Returns null while no engine runs or no loaded scene holds the component, so callers test the
// result. The handle is tested again under the lock because another caller may have filled it
// while this one waited.
TimeManager* TimeManager::Instance() {
  if (auto* found = instance_.get()) return found;
  std::lock_guard<std::mutex> guard(lookupLock);
  if (!instance_) {
    if (auto* engine = engine::Engine::TryGet())
      instance_ = engine->scenes().FindObjectOfType<TimeManager>(true);
  }
  return instance_.get();
}

// Constructor and destructor are defined here because the header only forward-declares TaskTimer,
// and unique_ptr needs the full type to delete it.
TimeManager::TimeManager() = default;
TimeManager::~TimeManager() = default;

void TimeManager::Awake() {
  instance_ = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

void TimeManager::Init() {
  pt_ = std::make_unique<TaskTimer>(0, [] { return engine::Eng().clock().NowMs(); });
  pt_->SetLog([](const std::string& message) { LogManager::Log_Detail("TaskTimer  info::" + message); });
  EvtSvc::AddListener(EvtID::EndPhyTimer, this, &TimeManager::OnEndPhyTimer);
  EvtSvc::AddListener(EvtID::StartLogiWarnCountdownn, this, &TimeManager::OnStartLogiWarnCountdownn);
}

void TimeManager::Update() {
  if (pt_) pt_->Update();
}

// Only the flag changes: the task stays scheduled and TickPhy returns at once, until
// StartPhyCDTimer sets the flag again.
void TimeManager::OnEndPhyTimer() {
  Start_CD_PhyStr = false;
}

void TimeManager::OnStartLogiWarnCountdownn() {
  StartCancelTimer(kLoginWarnSeconds);
}

int TimeManager::Restart(int& taskId, void (TimeManager::*tick)()) {
  // A countdown may be started before Init has run; the timer is then made here.
  if (!pt_) Init();
  Stop(taskId);
  // The task holds a handle, not a bare pointer, so a tick that finds the component gone does
  // nothing.
  engine::Handle<TimeManager> self = this;
  taskId = pt_->AddTimeTask(
      [self, tick](int) {
        if (auto* manager = self.get()) (manager->*tick)();
      },
      1, TimeUnit::Second, -1);
  return taskId;
}

// The id returns to -1, which marks "no task", so stopping twice is harmless. Ticks call this from
// inside their own task.
void TimeManager::Stop(int& taskId) {
  if (pt_ && taskId >= 0) pt_->DeleteTimeTask(taskId);
  taskId = -1;
}

void TimeManager::StartSpinTimer(float seconds) {
  remainingTime_LuckyDraw = seconds;
  isCD_LuckyDraw = true;
  Restart(timerId_LuckyDraw, &TimeManager::TickSpin);
}

// With 3 seconds, three ticks give 2, 1 and 0, and the fourth ends the cooldown. The field then
// goes back to the full kSpinCooldown, not 0, ready to be shown for the next spin.
void TimeManager::TickSpin() {
  if (!isCD_LuckyDraw) return;
  if (remainingTime_LuckyDraw > 0) {
    remainingTime_LuckyDraw -= 1;
    return;
  }
  Stop(timerId_LuckyDraw);
  remainingTime_LuckyDraw = kSpinCooldown;
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Spin, true);
  isCD_LuckyDraw = false;
  EvtSvc::Broadcast(EvtID::EndLuckTimer);
}

void TimeManager::StartCancelTimer(int seconds) {
  logiWarnCountdownn = seconds;
  cd_StartLogiWarnCountdownn = true;
  Restart(timerId_LoginWarn, &TimeManager::TickCancel);
}

void TimeManager::TickCancel() {
  if (!cd_StartLogiWarnCountdownn) return;
  if (logiWarnCountdownn <= 0) {
    Stop(timerId_LoginWarn);
    logiWarnCountdownn = 0;
    cd_StartLogiWarnCountdownn = false;
  } else {
    logiWarnCountdownn -= 1;
  }
}

void TimeManager::SetCd_PhyStr(float value) {
  cd_PhyStr_ = value;
  // The test is for exactly 0. StartPhyCDTimer passes whole seconds and TickPhy subtracts 1, so
  // the countdown lands on it.
  if (value == 0.0f) NetManager::NetPhyStrengthRecovery();
}

void TimeManager::StartPhyCDTimer(int seconds) {
  Start_CD_PhyStr = true;
  SetCd_PhyStr(static_cast<float>(seconds));
  Restart(Task_CdPhy, &TimeManager::TickPhy);
}

// From 2 seconds, the ticks give 1, then 0 with a recovery request, and the third tick stops the
// task.
void TimeManager::TickPhy() {
  if (!Start_CD_PhyStr) return;
  if (cd_PhyStr_ > 0) {
    SetCd_PhyStr(cd_PhyStr_ - 1);
    return;
  }
  Stop(Task_CdPhy);
  // Asks for recovery once more: a reply that came in the meantime without a new countdown is confirmed.
  SetCd_PhyStr(0);
  Start_CD_PhyStr = false;
}

void TimeManager::StartChestCDTimer(int seconds) {
  cd_Chest = seconds;
  Start_cd_Chest = true;
  Restart(cd_Chest_Task, &TimeManager::TickChest);
}

void TimeManager::TickChest() {
  if (!Start_cd_Chest) return;
  if (cd_Chest <= 0) {
    Stop(cd_Chest_Task);
    cd_Chest = 0;
    Start_cd_Chest = false;
  } else {
    cd_Chest -= 1;
  }
}

// Reads the cooldown back from UserManager, so the new value must be stored there before this
// call. Without a UserManager the countdown is stopped too.
void TimeManager::Judge_StopChestCDTimer() {
  auto* user = UserManager::instance();
  if (user && user->RemainTimeChest() > 0) return;
  Start_cd_Chest = false;
  cd_Chest = 0;
  Stop(cd_Chest_Task);
}
