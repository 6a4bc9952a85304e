#include "engine/off_loop.h"

#include <algorithm>
#include <thread>

#include "engine/log.h"

namespace engine {
namespace {

// How long one wait on the jobs or on a source lasts before the others are looked at again.
constexpr int kWaitSliceMs = 10;

}  // namespace

struct OffLoop::Sources {
  std::vector<std::pair<int, Source>> list;
  int nextId = 1;
};

OffLoop::Registration::Registration(OffLoop& offLoop, Source source)
    : sources_(offLoop.sources_), id_(offLoop.AddSource(std::move(source))) {}

OffLoop::Registration::~Registration() {
  if (auto sources = sources_.lock())
    std::erase_if(sources->list, [this](const auto& s) { return s.first == id_; });
}

OffLoop::OffLoop() : sources_(std::make_shared<Sources>()) {}

OffLoop::~OffLoop() {
  // The worker finishes the job in hand, if any, and ends; nothing waits for it.
  std::lock_guard guard(jobs_->lock);
  jobs_->quitting = true;
  jobs_->queue.clear();
  jobs_->queued.notify_all();
}

int OffLoop::AddSource(Source source) {
  sources_->list.emplace_back(sources_->nextId, std::move(source));
  return sources_->nextId++;
}

void OffLoop::RemoveSource(int id) {
  std::erase_if(sources_->list, [id](const auto& s) { return s.first == id; });
}

void OffLoop::Run(std::function<void()> job, std::function<void()> done) {
  const std::uint64_t number = nextJob_++;
  waiting_.emplace(number, std::move(done));
  std::lock_guard guard(jobs_->lock);
  jobs_->queue.emplace_back(number, std::move(job));
  ++jobs_->unfinished;
  if (!jobs_->workerStarted) {
    jobs_->workerStarted = true;
    std::thread([jobs = jobs_] { Work(jobs); }).detach();
  }
  jobs_->queued.notify_one();
}

void OffLoop::Work(const std::shared_ptr<Jobs>& jobs) {
  std::unique_lock guard(jobs->lock);
  while (true) {
    jobs->queued.wait(guard, [&] { return jobs->quitting || !jobs->queue.empty(); });
    if (jobs->quitting) return;
    auto [number, job] = std::move(jobs->queue.front());
    jobs->queue.pop_front();
    guard.unlock();
    try {
      job();
    } catch (...) {
      // A job reports only through what it shares with its `done`; one that throws leaves that unfilled.
    }
    job = {};
    guard.lock();
    --jobs->unfinished;
    jobs->endedJobs.push_back(number);
    jobs->ended.notify_all();
  }
}

void OffLoop::Deliver() {
  // A poll may register or drop sources (a service made or destroyed by a reply's callback): each is
  // looked up afresh, and one dropped meanwhile is not polled.
  std::vector<int> ids;
  for (const auto& [id, source] : sources_->list) ids.push_back(id);
  for (int id : ids) {
    auto found = std::find_if(sources_->list.begin(), sources_->list.end(),
                              [id](const auto& s) { return s.first == id; });
    if (found == sources_->list.end() || !found->second.poll) continue;
    const std::function<void()> poll = found->second.poll;
    Guarded("requests", poll);
  }

  std::vector<std::uint64_t> ended;
  {
    std::lock_guard guard(jobs_->lock);
    ended.swap(jobs_->endedJobs);
  }
  for (std::uint64_t number : ended) {
    auto found = waiting_.find(number);
    if (found == waiting_.end()) continue;
    std::function<void()> done = std::move(found->second);
    waiting_.erase(found);
    if (done) Guarded("off-loop job", done);
  }
}

void OffLoop::Held(int pieces) {
  held_ += pieces;
}

int OffLoop::Away() const {
  int away = 0;
  {
    std::lock_guard guard(jobs_->lock);
    away = jobs_->unfinished;
  }
  for (const auto& [id, source] : sources_->list)
    if (source.away) away += source.away();
  return away;
}

bool OffLoop::Pending() const {
  return Away() > held_.load();
}

bool OffLoop::Settle(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Pending()) {
    if (std::chrono::steady_clock::now() > end) return false;
    {
      std::unique_lock guard(jobs_->lock);
      jobs_->ended.wait_for(guard, std::chrono::milliseconds(kWaitSliceMs),
                            [this] { return jobs_->unfinished == 0; });
    }
    for (auto& [id, source] : sources_->list)
      if (source.away && source.wait && source.away() > 0) source.wait(kWaitSliceMs);
  }
  return true;
}

}  // namespace engine
