#pragma once

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Units of a task's delay.
enum class TimeUnit { Millisecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4 };

// Runs callbacks by wall-clock time (time tasks) and by tick count (frame tasks). With an interval of 0
// its owner calls Update every frame; with another interval a timer thread of its own calls Update every
// `interval` milliseconds, and the callbacks run on that thread. Adds and deletes only queue the change
// under the locks, so a callback or another thread may add or delete tasks freely. Repeating tasks keep a
// fixed rate: after a stall a task that fell behind runs once per Update until it has caught up. The wall
// clock can be given by the caller, so tests can move it on.
class TaskTimer {
 public:
  using Callback = std::function<void(int)>;
  using Clock = std::function<double()>;  // milliseconds since startDateTime

  // The epoch of all time values: 1970-01-01 00:00:00 UTC.
  static constexpr std::chrono::system_clock::time_point startDateTime{};
  // The largest id issued; the id after it is 0.
  static constexpr int kLastTid = 2147483646;

  explicit TaskTimer(int interval, Clock clock = {});
  ~TaskTimer();
  TaskTimer(const TaskTimer&) = delete;
  TaskTimer& operator=(const TaskTimer&) = delete;

  void Update();
  int AddTimeTask(Callback callback, double delay, TimeUnit timeUnit = TimeUnit::Millisecond, int count = 1);
  void DeleteTimeTask(int tid);
  bool ReplaceTimeTask(int tid, Callback callback, float delay, TimeUnit timeUnit = TimeUnit::Millisecond,
                       int count = 1);
  int AddFrameTask(Callback callback, int delay, int count = 1);
  void DeleteFrameTask(int tid);
  bool ReplaceFrameTask(int tid, Callback callback, int delay, int count = 1);
  void SetLog(std::function<void(const std::string&)> log) { taskLog = std::move(log); }
  void SetHandle(std::function<void(Callback, int)> handle) { taskHandle = std::move(handle); }
  void Reset();

  double GetMillisecondsTime() const { return nowTime; }
  // nowTime as a date and time in the device's time zone.
  std::tm GetLocalDateTime() const;
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetWeek() const;
  std::string GetLocalTimeStr() const;

 protected:
  int tid = 0;  // the last id issued

 private:
  struct TimeTask {
    int tid;
    Callback callback;
    double destTime;
    double delay;
    int count;
  };
  struct FrameTask {
    int tid;
    Callback callback;
    int destFrame;
    int delay;
    int count;
  };

  int GetTid();
  double ToMilliseconds(double delay, TimeUnit unit, const char* errorLine);
  double RefreshNow();
  void StopSrvTimer();
  void Run(const Callback& callback, int tid);
  template <class Task, class Due, class Advance>
  void RunDue(std::vector<Task>& active, Due due, Advance advance);

  std::function<void(const std::string&)> taskLog;
  std::function<void(Callback, int)> taskHandle;
  // Shared by every timer: the id lock, the time-task lock and the frame-task lock. They are never nested.
  static inline std::mutex lockTid, lockTime, lockFrame;
  Clock clock_;
  std::atomic<double> nowTime = 0.0;
  std::jthread srvTimer;  // the timer thread; not started with an interval of 0
  std::vector<int> tidLst, recTidLst;
  std::vector<TimeTask> tmpTimeLst, taskTimeLst;
  std::vector<int> tmpDelTimeLst;
  int frameCounter = 0;
  std::vector<FrameTask> tmpFrameLst, taskFrameLst;
  std::vector<int> tmpDelFrameLst;
};
