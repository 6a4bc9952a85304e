#include "foundation/task_timer.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

namespace {

// A timer whose last issued id can be moved on, to reach the end of the id range.
struct TimerAt : TaskTimer {
  using TaskTimer::TaskTimer;
  void SetLastTid(int last) { tid = last; }
};

class TaskTimerTest : public ::testing::Test {
 protected:
  double now = 1.0e12;
  TaskTimer timer{0, [this] { return now; }};
};

TEST_F(TaskTimerTest, RepeatingTasksKeepAFixedRateAndCatchUpOncePerUpdate) {
  int runs = 0;
  timer.AddTimeTask([&](int) { ++runs; }, 1, TimeUnit::Second, -1);
  timer.Update();
  now += 999;
  timer.Update();
  EXPECT_EQ(runs, 0);
  now += 1;
  timer.Update();
  EXPECT_EQ(runs, 1);
  now += 10000;  // a stall of ten seconds
  for (int i = 0; i < 12; ++i) timer.Update();
  EXPECT_EQ(runs, 11);
}

TEST_F(TaskTimerTest, CountedTasksReleaseTheirIdAfterTheLastRun) {
  int runs = 0;
  int first = timer.AddTimeTask([&](int) { ++runs; }, 10, TimeUnit::Millisecond, 3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(timer.AddTimeTask({}, 1, TimeUnit::Day), 2);  // ids are not reissued while in use
  for (int i = 0; i < 5; ++i) {
    now += 10;
    timer.Update();
  }
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(timer.AddTimeTask({}, 1), 3);
}

TEST_F(TaskTimerTest, DeletionsApplyAfterDueTasksHaveRun) {
  int runs = 0;
  int due = timer.AddTimeTask([&](int) { ++runs; }, 0);
  timer.DeleteTimeTask(due);
  int later = timer.AddTimeTask([&](int) { ++runs; }, 100);
  timer.DeleteTimeTask(later);
  timer.Update();
  now += 200;
  timer.Update();
  EXPECT_EQ(runs, 1);  // the due one ran; the other went before its time
}

TEST_F(TaskTimerTest, CallbacksMayDeleteThemselvesAndAddTasksForTheNextUpdate) {
  int selfRuns = 0, addedRuns = 0;
  int id = 0;
  id = timer.AddTimeTask(
      [&](int tid) {
        ++selfRuns;
        EXPECT_EQ(tid, id);
        timer.DeleteTimeTask(tid);
        timer.AddTimeTask([&](int) { ++addedRuns; }, 0);
      },
      0, TimeUnit::Millisecond, -1);
  timer.Update();
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(addedRuns, 0);
  timer.Update();
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(addedRuns, 1);
}

TEST_F(TaskTimerTest, ErrorsInCallbacksAreLoggedAndTheTaskStillCounts) {
  std::vector<std::string> lines;
  timer.SetLog([&](const std::string& l) { lines.push_back(l); });
  int runs = 0;
  timer.AddTimeTask(
      [&](int) {
        ++runs;
        throw std::runtime_error("boom");
      },
      5, static_cast<TimeUnit>(9), 2);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Add Task TimeUnit Type Error...");
  now += 5;
  timer.Update();
  now += 5;
  timer.Update();
  now += 5;
  timer.Update();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(lines.size(), 3u);
}

TEST(TaskTimerIds, RunToTheLastIdThenWrapToZeroSkippingIdsInUse) {
  double now = 0.0;
  TimerAt timer{0, [&] { return now; }};
  EXPECT_EQ(timer.AddTimeTask({}, 1, TimeUnit::Day), 1);
  timer.SetLastTid(TaskTimer::kLastTid - 1);
  EXPECT_EQ(timer.AddTimeTask({}, 1, TimeUnit::Day), 2147483646);
  EXPECT_EQ(timer.AddTimeTask({}, 1, TimeUnit::Day), 0);
  EXPECT_EQ(timer.AddTimeTask({}, 1, TimeUnit::Day), 2);  // 1 is still in use
}

TEST(TaskTimerThread, ANonZeroIntervalTicksTheTimerOnItsOwnThread) {
  std::mutex lock;
  std::condition_variable done;
  int runs = 0;
  std::thread::id ranOn;
  {
    TaskTimer timer{5};
    timer.AddTimeTask(
        [&](int) {
          std::lock_guard guard(lock);
          ranOn = std::this_thread::get_id();
          ++runs;
          done.notify_all();
        },
        1, TimeUnit::Millisecond, 3);
    std::unique_lock guard(lock);
    // Nobody calls Update here: only the timer's own thread can run the task.
    ASSERT_TRUE(done.wait_for(guard, std::chrono::seconds(30), [&] { return runs == 3; }));
    EXPECT_NE(ranOn, std::this_thread::get_id());
  }
  // The timer's destruction stopped its thread: no more runs, and nothing touches the gone timer.
  EXPECT_EQ(runs, 3);
}

}  // namespace
