/*
 * Runs callbacks when their time or tick count comes due. Adds and deletes go into pending lists;
 * Update moves new tasks into the active lists, runs the due time tasks, advances the tick, runs
 * the due frame tasks, then applies deletions and frees finished ids. Update is called by the
 * owner or by the thread that TickEvery drives. It works on the active lists without a lock, so
 * two threads must not call it at once.
 */
#include "foundation/task_timer.h"

#include <algorithm>
#include <condition_variable>

#include <fmt/format.h>

namespace {

double SystemNowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now() - TaskTimer::startDateTime).count();
}

// Calls `tick` every `interval` milliseconds until asked to stop.
void TickEvery(const std::stop_token& stop, int interval, const std::function<void()>& tick) {
  std::mutex lock;
  std::condition_variable_any wake;
  auto next = std::chrono::steady_clock::now();
  while (!stop.stop_requested()) {
    // Steps from the previous deadline, not from now, so slow ticks cause no drift: with interval
    // 50 the deadlines stay at 50, 100 and 150 after the start.
    next += std::chrono::milliseconds(interval);
    {
      std::unique_lock guard(lock);
      // The predicate is always false, so a spurious wake-up does not tick; only the deadline or a
      // stop request ends the wait.
      wake.wait_until(guard, stop, next, [] { return false; });
    }
    if (stop.stop_requested()) return;
    tick();
  }
}

std::tm LocalTime(double ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000.0);
  std::tm out{};
  localtime_r(&seconds, &out);
  return out;
}

}  // namespace

TaskTimer::TaskTimer(int interval, Clock clock) : clock_(clock ? std::move(clock) : Clock(SystemNowMs)) {
  nowTime = clock_();
  // Started in the body, when every member exists: the task lists are declared after srvTimer.
  if (interval != 0)
    srvTimer = std::jthread(
        [this, interval](const std::stop_token& stop) { TickEvery(stop, interval, [this] { Update(); }); });
}

TaskTimer::~TaskTimer() {
  // Stop the thread before the members go, since the lists that Update uses are destroyed before
  // srvTimer.
  StopSrvTimer();
}

void TaskTimer::StopSrvTimer() {
  if (!srvTimer.joinable()) return;
  srvTimer.request_stop();
  // A task that resets its own timer runs on the timer thread, which cannot wait for itself.
  if (srvTimer.get_id() == std::this_thread::get_id())
    srvTimer.detach();
  else
    srvTimer.join();
}

double TaskTimer::RefreshNow() {
  double now = clock_();
  nowTime = now;
  return now;
}

int TaskTimer::GetTid() {
  std::lock_guard guard(lockTid);
  auto advance = [this] { tid = tid == kLastTid ? 0 : tid + 1; };
  // Advancing first makes the first id 1; after the wrap to 0, ids still in use are skipped.
  advance();
  while (std::find(tidLst.begin(), tidLst.end(), tid) != tidLst.end()) advance();
  tidLst.push_back(tid);
  return tid;
}

double TaskTimer::ToMilliseconds(double delay, TimeUnit unit, const char* errorLine) {
  switch (unit) {
    case TimeUnit::Millisecond:
      return delay;
    case TimeUnit::Second:
      return delay * 1000.0;
    case TimeUnit::Minute:
      return delay * 60000.0;
    case TimeUnit::Hour:
      return delay * 3600000.0;
    case TimeUnit::Day:
      return delay * 86400000.0;
  }
  // Reached for a value outside the enum: the delay is then taken as milliseconds.
  if (taskLog) taskLog(errorLine);
  return delay;
}

int TaskTimer::AddTimeTask(Callback callback, double delay, TimeUnit timeUnit, int count) {
  delay = ToMilliseconds(delay, timeUnit, "Add Task TimeUnit Type Error...");
  int id = GetTid();
  double now = RefreshNow();
  std::lock_guard guard(lockTime);
  tmpTimeLst.push_back({id, std::move(callback), now + delay, delay, count});
  return id;
}

void TaskTimer::DeleteTimeTask(int id) {
  std::lock_guard guard(lockTime);
  tmpDelTimeLst.push_back(id);
}

bool TaskTimer::ReplaceTimeTask(int id, Callback callback, float delay, TimeUnit timeUnit, int count) {
  double ms = ToMilliseconds(delay, timeUnit, "Replace Task TimeUnit Type Error...");
  TimeTask task{id, std::move(callback), RefreshNow() + ms, ms, count};
  for (auto* list : {&taskTimeLst, &tmpTimeLst})
    for (auto& t : *list)
      if (t.tid == id) {
        t = std::move(task);
        return true;
      }
  return false;
}

int TaskTimer::AddFrameTask(Callback callback, int delay, int count) {
  int id = GetTid();
  std::lock_guard guard(lockFrame);
  // With frameCounter 5, a delay of 1 gives destFrame 6, which is due at the next increment.
  tmpFrameLst.push_back({id, std::move(callback), frameCounter + delay, delay, count});
  return id;
}

void TaskTimer::DeleteFrameTask(int id) {
  std::lock_guard guard(lockFrame);
  tmpDelFrameLst.push_back(id);
}

bool TaskTimer::ReplaceFrameTask(int id, Callback callback, int delay, int count) {
  FrameTask task{id, std::move(callback), frameCounter + delay, delay, count};
  for (auto* list : {&taskFrameLst, &tmpFrameLst})
    for (auto& t : *list)
      if (t.tid == id) {
        t = std::move(task);
        return true;
      }
  return false;
}

void TaskTimer::Run(const Callback& callback, int id) {
  // Exceptions end here so that the remaining tasks still run and the timer thread does not
  // terminate the program; a failed run still counts as a run.
  try {
    if (taskHandle)
      taskHandle(callback, id);
    else if (callback)
      callback(id);
  } catch (const std::exception& e) {
    if (taskLog) taskLog(e.what());
  } catch (...) {
    if (taskLog) taskLog("unknown error in a timer task");
  }
}

template <class Task, class Due, class Advance>
void TaskTimer::RunDue(std::vector<Task>& active, Due due, Advance advance) {
  for (size_t i = 0; i < active.size();) {
    if (!due(active[i])) {
      ++i;
      continue;
    }
    // Copy first: the callback may replace the task in place.
    Callback callback = active[i].callback;
    int id = active[i].tid;
    Run(callback, id);
    // The callback may have called Reset and emptied the list; go on only if slot i still holds
    // this task.
    if (i >= active.size() || active[i].tid != id) continue;
    if (active[i].count == 1) {
      active.erase(active.begin() + static_cast<long>(i));
      recTidLst.push_back(id);
      continue;
    }
    // A count of 0 repeats until deleted; 3 goes to 2, then to 1, and the third run erases the
    // task.
    if (active[i].count != 0) active[i].count -= 1;
    advance(active[i]);
    ++i;
  }
}

void TaskTimer::Update() {
  {
    std::lock_guard guard(lockTime);
    for (auto& t : tmpTimeLst) taskTimeLst.push_back(std::move(t));
    tmpTimeLst.clear();
  }
  // One reading serves all time tasks. A task due at 1100 with delay 100, seen at 1350, runs once
  // and moves to 1200; later Updates run it again for 1200 and 1300.
  const double now = RefreshNow();
  RunDue(
      taskTimeLst, [&](const TimeTask& t) { return now >= t.destTime; },
      [](TimeTask& t) { t.destTime += t.delay; });

  {
    std::lock_guard guard(lockFrame);
    for (auto& t : tmpFrameLst) taskFrameLst.push_back(std::move(t));
    tmpFrameLst.clear();
  }
  frameCounter += 1;
  RunDue(
      taskFrameLst, [&](const FrameTask& t) { return frameCounter >= t.destFrame; },
      [](FrameTask& t) { t.destFrame += t.delay; });

  // The queued list is searched too, because a callback can add and delete a task within this
  // Update. An id found in neither list is ignored.
  auto applyDeletions = [this](auto& pending, auto& active, auto& queued, std::mutex& lock) {
    std::lock_guard guard(lock);
    for (int id : pending) {
      auto match = [id](const auto& t) { return t.tid == id; };
      if (auto it = std::find_if(active.begin(), active.end(), match); it != active.end()) {
        active.erase(it);
        recTidLst.push_back(id);
      } else if (auto q = std::find_if(queued.begin(), queued.end(), match); q != queued.end()) {
        queued.erase(q);
        recTidLst.push_back(id);
      }
    }
    pending.clear();
  };
  applyDeletions(tmpDelTimeLst, taskTimeLst, tmpTimeLst, lockTime);
  applyDeletions(tmpDelFrameLst, taskFrameLst, tmpFrameLst, lockFrame);

  // Ids are freed only here, so a task added during this Update cannot get the id of one that has
  // just ended.
  if (!recTidLst.empty()) {
    std::vector<int> released;
    released.swap(recTidLst);
    std::lock_guard guard(lockTid);
    for (int id : released) std::erase(tidLst, id);
  }
}

void TaskTimer::Reset() {
  // The timer thread is not started again, so after a Reset tasks run only when the owner calls
  // Update.
  StopSrvTimer();
  {
    std::lock_guard guard(lockTid);
    tid = 0;
    tidLst.clear();
  }
  recTidLst.clear();
  {
    std::lock_guard guard(lockTime);
    tmpTimeLst.clear();
  }
  taskTimeLst.clear();
  {
    std::lock_guard guard(lockFrame);
    tmpFrameLst.clear();
  }
  taskFrameLst.clear();
  taskLog = {};
}

std::tm TaskTimer::GetLocalDateTime() const {
  // Uses the last refreshed nowTime, so the date parts stand still between refreshes.
  return LocalTime(nowTime);
}
int TaskTimer::GetYear() const {
  return GetLocalDateTime().tm_year + 1900;
}
int TaskTimer::GetMonth() const {
  return GetLocalDateTime().tm_mon + 1;
}
int TaskTimer::GetDay() const {
  return GetLocalDateTime().tm_mday;
}
int TaskTimer::GetWeek() const {
  // Counts from 0 for Sunday to 6 for Saturday.
  return GetLocalDateTime().tm_wday;
}

std::string TaskTimer::GetLocalTimeStr() const {
  std::tm t = GetLocalDateTime();
  return fmt::format("{:02}:{:02}:{:02}", t.tm_hour, t.tm_min, t.tm_sec);
}
