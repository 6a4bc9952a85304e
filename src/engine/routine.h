#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Component;

// What a running routine (and any routine it awaits) is waiting for, shared along its chain of awaits.
struct RoutineState {
  std::coroutine_handle<> leaf;  // the innermost suspended routine, resumed when `ready` holds
  std::function<bool()> ready;   // empty: resume on the next pass
  std::exception_ptr error;
  bool finished = false;
};

// A resumable function run on the frame loop: a C++ coroutine that waits with co_await Seconds(...),
// NextFrame(), Until(...) or another Routine. Write routines as named functions whose parameters are taken
// by value; never as capturing lambdas, whose captures would dangle.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto& p = h.promise();
          if (p.continuation && !p.state->error) return p.continuation;
          if (!p.continuation) p.state->finished = true;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
    void return_void() {}
    void unhandled_exception() { state->error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it at once, inside the caller's chain, until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) {
    auto& mine = handle_.promise();
    mine.state = caller.promise().state;
    mine.continuation = caller;
    return handle_;
  }
  void await_resume() const {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Suspends the running routine until `ready` holds (checked once a frame, in the routine step).
struct WaitFor {
  std::function<bool()> ready;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& state = *h.promise().state;
    state.leaf = h;
    state.ready = std::move(ready);
  }
  void await_resume() const noexcept {}
};

// Game seconds: they stand still while the time scale is 0.
WaitFor Seconds(float seconds);
// Wall-clock-like seconds of unscaled game time.
WaitFor RealSeconds(float seconds);
WaitFor NextFrame();
WaitFor Frames(int count);
// The condition must be a named object (a local or a member), not a lambda written inside the co_await
// expression: GCC 12 destroys such a temporary twice, and its captures with it. Taking only an lvalue
// makes the compiler refuse the unsafe form.
template <class F>
requires std::is_invocable_r_v<bool, F&> WaitFor Until(F& condition) {
  return {std::function<bool()>(condition)};
}

// Runs routines and delayed calls for the engine, once a frame.
class RoutineRunner {
 public:
  ~RoutineRunner();
  // Starts `routine` now; it belongs to `owner` (may be null: it then lives until it ends).
  void Start(const Component* owner, Routine routine);
  void StopOwner(const Component* owner);
  void Tick();

  void Invoke(const Component* owner, std::string name, double dueTime, std::function<void()> call);
  void CancelInvoke(const Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  size_t runningCount() const { return running_.size(); }
  void Clear();

 private:
  struct Entry {
    Handle<const Component> owner;
    bool owned = false;
    Routine::Handle root;
    std::shared_ptr<RoutineState> state;
    bool stopped = false;
  };
  struct Delayed {
    Handle<const Component> owner;
    std::string name;
    double dueTime;
    std::function<void()> call;
    bool cancelled = false;
  };
  bool Resume(Entry& entry);  // false once the entry is over
  void Destroy(Entry& entry);

  std::vector<std::unique_ptr<Entry>> running_;
  std::vector<Delayed> delayed_;
  Entry* current_ = nullptr;
};

}  // namespace engine
