#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Everything the game has under way away from the frame loop, and what the loop does to take it back:
// jobs that a worker thread runs one after another (a stored picture's read), and sources that move on
// by themselves (the transfers of an HTTP client, and the server that answers them).
//
// What comes back is taken in only at one point of a frame, the completed-requests step, never in the
// middle of one. In real time nothing waits for it: a frame takes what has come back and goes on. On
// simulated time the caller settles after each frame (Engine::SimulatedFrame), so that what one frame
// sent off is back by the next, and a run does not depend on how fast the machine happens to be.
class OffLoop {
  struct Sources;

 public:
  // What the frame loop looks after for one service; any member may be empty.
  struct Source {
    // Runs in the completed-requests step of every frame: takes in what has come back, or does the
    // frame's chores (saving preferences).
    std::function<void()> poll;
    // How many pieces of the service's work are under way away from the loop.
    std::function<int()> away;
    // Waits up to `ms` for some of that work to move on; it may return early.
    std::function<void(int ms)> wait;
  };

  // Keeps a source registered for as long as it lives. It may outlive the OffLoop (a service that goes
  // after the engine at exit), and then has nothing left to do.
  class Registration {
   public:
    Registration(OffLoop& offLoop, Source source);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

   private:
    std::weak_ptr<Sources> sources_;
    int id_ = 0;
  };

  OffLoop();
  ~OffLoop();
  OffLoop(const OffLoop&) = delete;
  OffLoop& operator=(const OffLoop&) = delete;

  int AddSource(Source source);
  void RemoveSource(int id);

  // Queues `job` for the worker thread; `done` runs on the frame loop in the completed-requests step of
  // the first frame after the job has ended. Jobs run, and their `done`s run, in the order they were
  // queued. The job must hold nothing of the game or the engine, only what it shares with `done`: the
  // game may quit while it runs, and then neither waits for it nor is reached by it (`done` is dropped,
  // and so are the jobs that had not begun).
  void Run(std::function<void()> job, std::function<void()> done);
  // Polls every source, then runs the `done` of each job that has ended. The engine calls it every frame.
  void Deliver();

  // Work that waits on purpose until something else lets it go (a request that the development server
  // holds) says so here, from any thread: `pieces` more are held, or with a negative count, let go. A
  // settle does not wait for held work.
  void Held(int pieces);

  // Whether anything is away from the loop that is not held.
  bool Pending() const;
  // Waits until nothing but held work is away from the loop, for at most `limit` of real time; false when
  // something else still is then.
  bool Settle(std::chrono::milliseconds limit);

 private:
  // What the worker shares with the loop; it outlives the loop when a job does.
  struct Jobs {
    std::mutex lock;
    std::condition_variable queued;
    std::condition_variable ended;
    std::deque<std::pair<std::uint64_t, std::function<void()>>> queue;
    int unfinished = 0;  // queued or running
    std::vector<std::uint64_t> endedJobs;
    bool workerStarted = false;
    bool quitting = false;
  };
  static void Work(const std::shared_ptr<Jobs>& jobs);
  int Away() const;

  std::shared_ptr<Jobs> jobs_ = std::make_shared<Jobs>();
  std::map<std::uint64_t, std::function<void()>> waiting_;  // the `done` of each job, by its number
  std::uint64_t nextJob_ = 1;
  std::shared_ptr<Sources> sources_;
  std::atomic<int> held_{0};
};

}  // namespace engine
