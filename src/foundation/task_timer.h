#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Units of a task's delay.
enum class TimeUnit { Millisecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4 };

// Runs callbacks by wall-clock time (time tasks) and by tick count (frame tasks). Its owner calls Update
// every frame; adds and deletes only queue the change, so a callback may add or delete tasks freely.
// Repeating tasks keep a fixed rate: after a stall a task that fell behind runs once per Update until it
// has caught up. The wall clock comes from the caller, so tests can move it on.
class TaskTimer {
 public:
  using Callback = std::function<void(int)>;
  using Clock = std::function<double()>;  // milliseconds since 1970-01-01 00:00 UTC

  explicit TaskTimer(int interval, Clock clock = {});
  ~TaskTimer();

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
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetWeek() const;
  std::string GetLocalTimeStr() const;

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
  void RefreshNow();
  void Run(const Callback& callback, int tid);
  template <class Task, class Due, class Advance>
  void RunDue(std::vector<Task>& active, Due due, Advance advance);

  std::function<void(const std::string&)> taskLog;
  std::function<void(Callback, int)> taskHandle;
  std::mutex lockTid, lockTime, lockFrame;
  Clock clock_;
  double nowTime = 0.0;
  int tid = 0;
  std::vector<int> tidLst, recTidLst;
  std::vector<TimeTask> tmpTimeLst, taskTimeLst;
  std::vector<int> tmpDelTimeLst;
  int frameCounter = 0;
  std::vector<FrameTask> tmpFrameLst, taskFrameLst;
  std::vector<int> tmpDelFrameLst;
};
