#include "engine/off_loop.h"

#include <algorithm>
#include <thread>

#include "engine/log.h"

namespace engine {
namespace {

// How long one wait on the jobs or on a source lasts before the others are looked at again.
constexpr int kWaitSliceMs = 10;

}  // namespace

int OffLoop::AddSource(Source source) {
  sources_.emplace_back(nextSourceId_, std::move(source));
  return nextSourceId_++;
}

void OffLoop::RemoveSource(int id) {
  std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
}

void OffLoop::Run(std::function<void()> job, std::function<void()> done) {
  const std::uint64_t number = nextJob_++;
  waiting_.emplace(number, std::move(done));
  {
    std::lock_guard guard(jobs_->lock);
    ++jobs_->running;
  }
  std::thread([jobs = jobs_, job = std::move(job), number] {
    try {
      job();
    } catch (...) {
      // A job reports only through what it shares with its `done`; one that throws leaves that unfilled.
    }
    std::lock_guard guard(jobs->lock);
    --jobs->running;
    jobs->endedJobs.push_back(number);
    jobs->ended.notify_all();
  }).detach();
}

void OffLoop::Deliver() {
  std::vector<std::uint64_t> ended;
  {
    std::lock_guard guard(jobs_->lock);
    ended.swap(jobs_->endedJobs);
  }
  // Jobs that ended together are taken in the order they were started, whichever thread was quicker.
  std::sort(ended.begin(), ended.end());
  for (std::uint64_t number : ended) {
    auto found = waiting_.find(number);
    if (found == waiting_.end()) continue;
    std::function<void()> done = std::move(found->second);
    waiting_.erase(found);
    if (done) Guarded("off-loop job", done);
  }
}

bool OffLoop::Pending() const {
  {
    std::lock_guard guard(jobs_->lock);
    if (jobs_->running > 0) return true;
  }
  return std::any_of(sources_.begin(), sources_.end(), [](const auto& s) { return s.second.pending(); });
}

bool OffLoop::Settle(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Pending()) {
    if (std::chrono::steady_clock::now() > end) return false;
    {
      std::unique_lock guard(jobs_->lock);
      jobs_->ended.wait_for(guard, std::chrono::milliseconds(kWaitSliceMs),
                            [this] { return jobs_->running == 0; });
    }
    for (auto& [id, source] : sources_)
      if (source.pending()) source.wait(kWaitSliceMs);
  }
  return true;
}

}  // namespace engine
