#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Everything the game has under way away from the frame loop: jobs on threads of their own (a stored
// picture's read) and sources that move on by themselves (the transfers of an HTTP client, and the
// server that answers them).
//
// What comes back is taken in only at one point of a frame, the completed-requests step, never in the
// middle of one. In real time nothing waits for it: a frame takes what has come back and goes on. On
// simulated time the caller settles after each frame (Engine::SimulatedFrame), so that what one frame
// sent off is back by the next, and a run does not depend on how fast the machine happens to be.
class OffLoop {
 public:
  // Work that moves on outside the frame loop: whether any is under way, and a wait of up to `ms` for
  // some of it to move on (it may return early).
  struct Source {
    std::function<bool()> pending;
    std::function<void(int ms)> wait;
  };

  OffLoop() = default;
  OffLoop(const OffLoop&) = delete;
  OffLoop& operator=(const OffLoop&) = delete;

  int AddSource(Source source);
  void RemoveSource(int id);

  // Runs `job` on a thread of its own; `done` runs on the frame loop in the completed-requests step of the
  // first frame after the job has ended, in the order the jobs were started. The job must hold nothing of
  // the game or the engine, only what it shares with `done`: the game may quit while it runs, and then
  // neither waits for it nor is reached by it (`done` is dropped).
  void Run(std::function<void()> job, std::function<void()> done);
  // Runs the `done` of each job that has ended. The engine calls it every frame.
  void Deliver();

  // Whether anything is still away from the loop.
  bool Pending() const;
  // Waits until nothing is away from the loop, for at most `limit` of real time; false when something
  // still is then.
  bool Settle(std::chrono::milliseconds limit);

 private:
  // What the jobs' threads share with the loop; it outlives the loop when a job does.
  struct Jobs {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
    std::vector<std::uint64_t> endedJobs;
  };

  std::shared_ptr<Jobs> jobs_ = std::make_shared<Jobs>();
  std::map<std::uint64_t, std::function<void()>> waiting_;  // the `done` of each job, by its number
  std::uint64_t nextJob_ = 1;
  std::vector<std::pair<int, Source>> sources_;
  int nextSourceId_ = 1;
};

}  // namespace engine
