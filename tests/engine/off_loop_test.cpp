#include "engine/off_loop.h"

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

// Long enough for the worker on a fully loaded machine; a settle that waits for nothing returns at once.
constexpr milliseconds kPatience{20000};

// Jobs queue for one worker: they run in turn away from the loop, and what they bring back is taken in
// only when the loop delivers, in the order they were queued.
TEST(OffLoopTest, OneWorkerRunsTheJobsInTurnAndTheLoopTakesThemInAtDelivery) {
  engine::OffLoop offLoop;
  constexpr int kJobs = 8;
  std::mutex lock;
  std::vector<int> ran;
  std::set<std::thread::id> threads;
  std::vector<int> taken;
  for (int i = 0; i < kJobs; ++i) {
    offLoop.Run(
        [&, i] {
          std::this_thread::sleep_for(milliseconds(kJobs - i));  // later jobs are quicker
          std::lock_guard guard(lock);
          ran.push_back(i);
          threads.insert(std::this_thread::get_id());
        },
        [&, i] { taken.push_back(i); });
  }
  ASSERT_TRUE(offLoop.Settle(kPatience));
  EXPECT_FALSE(offLoop.Pending());
  EXPECT_TRUE(taken.empty()) << "taken in before the loop delivered";
  offLoop.Deliver();
  const std::vector<int> inOrder = {0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(ran, inOrder);
  EXPECT_EQ(taken, inOrder);
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

// A source is polled at every delivery while its registration lives, and a settle waits for its work
// unless that work says it is held.
TEST(OffLoopTest, ASettleWaitsForASourcesWorkButNotForHeldWork) {
  engine::OffLoop offLoop;
  int away = 1;
  int polls = 0;
  auto registration = std::make_unique<engine::OffLoop::Registration>(
      offLoop, engine::OffLoop::Source{.poll = [&] { ++polls; }, .away = [&] { return away; }});
  EXPECT_FALSE(offLoop.Settle(milliseconds(30)));

  offLoop.Held(1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(offLoop.Settle(kPatience));
  EXPECT_LT(std::chrono::steady_clock::now() - start, kPatience / 2) << "the settle waited for held work";
  away = 2;  // one more, not held
  EXPECT_FALSE(offLoop.Settle(milliseconds(30)));
  away = 1;
  offLoop.Held(-1);
  EXPECT_TRUE(offLoop.Pending());

  offLoop.Deliver();
  EXPECT_EQ(polls, 1);
  registration.reset();
  EXPECT_FALSE(offLoop.Pending());
  offLoop.Deliver();
  EXPECT_EQ(polls, 1);
}

}  // namespace
