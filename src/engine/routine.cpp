/*
 * Runs coroutines and delayed calls from a per-frame Tick. Between resumes, a routine's shared
 * state holds the handle to continue and the test to poll; Resume runs it on to its next wait, its
 * end or an error. Ended entries are marked `stopped` and swept after the pass, and delayed calls
 * follow the routines.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

WaitFor Seconds(float seconds) {
  // The due time is fixed when the wait is made; the tiny tolerance keeps rounding from costing an
  // extra frame.
  double due = Engine::Get().time().time() + seconds;
  return {[due] { return Engine::Get().time().time() + 1e-9 >= due; }};
}

WaitFor RealSeconds(float seconds) {
  double due = Engine::Get().time().unscaledTime() + seconds;
  return {[due] { return Engine::Get().time().unscaledTime() + 1e-9 >= due; }};
}

WaitFor NextFrame() {
  return Frames(1);
}

WaitFor Frames(int count) {
  // Made in frame 10, a count of 2 is ready in frame 12.
  std::int64_t due = Engine::Get().time().frameCount() + count;
  return {[due] { return Engine::Get().time().frameCount() >= due; }};
}

WaitFor Until(std::function<bool()> condition) {
  return {std::move(condition)};
}

RoutineRunner::~RoutineRunner() {
  Clear();
}

void RoutineRunner::Clear() {
  for (auto& entry : running_) Destroy(*entry);
  running_.clear();
  delayed_.clear();
}

void RoutineRunner::Start(const Component* owner, Routine routine) {
  if (!routine.valid()) return;
  auto entry = std::make_unique<Entry>();
  entry->owner = owner;
  entry->owned = owner != nullptr;
  entry->root = routine.Release();
  entry->state = std::make_shared<RoutineState>();
  entry->root.promise().state = entry->state;
  entry->state->leaf = entry->root;
  // Runs the routine at once up to its first wait; one that ends there never enters running_.
  if (Resume(*entry)) running_.push_back(std::move(entry));
}

bool RoutineRunner::Resume(Entry& entry) {
  // A running routine may start another, which nests Resume, so the outer entry is restored
  // afterwards.
  Entry* outer = current_;
  current_ = &entry;
  // The handle is taken out before resuming, so a leaf still empty afterwards means no further
  // wait was set, and the entry is destroyed.
  auto leaf = std::exchange(entry.state->leaf, {});
  entry.state->ready = {};
  leaf.resume();
  current_ = outer;
  if (entry.state->error) {
    try {
      std::rethrow_exception(entry.state->error);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine: ") + e.what());
    } catch (...) {
      Log::Error("routine: unknown error");
    }
    Destroy(entry);
    return false;
  }
  if (entry.state->finished || entry.stopped || !entry.state->leaf) {
    Destroy(entry);
    return false;
  }
  return true;
}

void RoutineRunner::Destroy(Entry& entry) {
  if (entry.root) entry.root.destroy();
  // Clearing the handle makes a second Destroy harmless.
  entry.root = {};
  entry.stopped = true;
}

void RoutineRunner::StopOwner(const Component* owner) {
  for (auto& entry : running_) {
    if (!entry->owned || entry->stopped) continue;
    const Component* o = entry->owner.get();
    if (o != owner && o) continue;
    if (o == nullptr && owner != nullptr) {
      // Owner already gone: drop it too.
    }
    entry->stopped = true;
    // The current coroutine is only marked here; Resume destroys it once control comes back.
    if (entry.get() != current_) Destroy(*entry);
  }
  // During its first run an entry is not yet in running_, so the loop above cannot reach it.
  if (current_ && current_->owner.get() == owner && owner) current_->stopped = true;
}

void RoutineRunner::Tick() {
  // Routines started during this pass wait for the next frame; they ran up to their first wait already.
  size_t count = running_.size();
  // Indexing is needed because a resumed routine can append to running_ and move its storage; the
  // entries themselves stay put behind their pointers.
  for (size_t i = 0; i < count && i < running_.size(); ++i) {
    Entry& entry = *running_[i];
    if (entry.stopped) continue;
    if (entry.owned) {
      const Component* owner = entry.owner.get();
      // An inactive object ends its routines for good; they do not pause and continue later.
      if (!owner || !owner->object() || !owner->object()->activeInHierarchy()) {
        Destroy(entry);
        continue;
      }
    }
    bool ready = true;
    if (entry.state->ready) {
      try {
        ready = entry.state->ready();
      } catch (const std::exception& e) {
        Log::Error(std::string("routine wait: ") + e.what());
        Destroy(entry);
        continue;
      }
    }
    if (ready) Resume(entry);
  }
  std::erase_if(running_, [](const auto& e) { return e->stopped; });

  // Delayed calls, in the order they fall due.
  double now = Engine::Get().time().time();
  // Due calls are copied out and removed first, so a call may use Invoke again without disturbing
  // this pass.
  std::vector<Delayed> due;
  for (auto& d : delayed_)
    if (!d.cancelled && d.dueTime <= now + 1e-9) {
      due.push_back(d);
      d.cancelled = true;
    }
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || !d.owner; });
  // Stable sorting keeps calls with equal times in the order they were added.
  std::stable_sort(due.begin(), due.end(),
                   [](const Delayed& a, const Delayed& b) { return a.dueTime < b.dueTime; });
  for (auto& d : due)
    if (d.owner) Guarded("delayed call " + d.name, d.call);
}

void RoutineRunner::Invoke(const Component* owner, std::string name, double dueTime,
                           std::function<void()> call) {
  delayed_.push_back({owner, std::move(name), dueTime, std::move(call)});
}

void RoutineRunner::CancelInvoke(const Component* owner, const std::string* name) {
  for (auto& d : delayed_) {
    const Component* o = d.owner.get();
    // A null name cancels all of the owner's calls; they are only marked here and erased by Tick.
    if ((o == owner || !o) && (!name || d.name == *name)) d.cancelled = true;
  }
}

bool RoutineRunner::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return !d.cancelled && d.owner.get() == owner && d.name == name;
  });
}

}  // namespace engine
