#include "engine/engine.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

Engine* current = nullptr;

// After a stall the loop catches up at most this many frames and drops the rest.
constexpr int kMaxCatchUpFrames = 4;
// Longer than any request's own time limit: work still away after this is stuck, and the run goes on.
// Work that is held on purpose says so, and is not waited for (OffLoop::Held).
constexpr std::chrono::seconds kSettleLimit{120};

// QB_DRAW_EVERY_FRAME in the environment: every frame is drawn, also where the caller would skip drawing
// (the driver and the tests), so that the drawing check sees each one.
bool DrawEveryFrame() {
  return std::getenv("QB_DRAW_EVERY_FRAME") != nullptr;
}

}  // namespace

double SystemClock::NowMs() const {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  if (current) throw std::logic_error("an engine is already running");
  current = this;
  try {
    if (!options_.clock) options_.clock = std::make_unique<SystemClock>();
    Templates::ClearCache();
    Sprite::ClearCache();
    resources_ = std::make_unique<Resources>(options_.assetsDir);
    scenes_ = std::make_unique<SceneManager>();
    tweens_ = std::make_unique<TweenManager>();
    physics_ = std::make_unique<Physics>();
    // The window first: without a display the game stops before the sound system has said anything.
    if (DrawEveryFrame()) {
      options_.drawing = true;
      drawEveryFrame_ = true;
    }
    if (options_.drawing || options_.window) renderer_ = std::make_unique<Renderer>(options_);
    audio_ = std::make_unique<Audio>(options_.audio);
    input_ = std::make_unique<Input>();
    eventSystem_ = std::make_unique<EventSystem>();
  } catch (...) {
    // A system that cannot start (no display) leaves no engine behind.
    scenes_.reset();
    current = nullptr;
    throw;
  }
}

Engine::~Engine() {
  // Objects first, while every system they may call on still exists.
  routines_.Clear();
  scenes_->Clear();
  routines_.Clear();
  tweens_->Clear();
  eventSystem_.reset();
  renderer_.reset();
  audio_.reset();
  current = nullptr;
}

Engine& Engine::Get() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

Engine* Engine::TryGet() {
  return current;
}

void Engine::QueueStart(Component* component) {
  pendingStarts_.emplace_back(component);
}

void Engine::QueueDestroy(Object* object) {
  pendingDestroys_.emplace_back(object);
}

void Engine::SetApplicationPaused(bool paused) {
  std::vector<Handle<Component>> all;
  scenes_->Walk([&](Object& o) {
    for (auto& c : o.components()) all.emplace_back(c.get());
  });
  for (auto& c : all)
    if (c) Guarded("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::RunStarts() {
  // Starts queued by these starts (objects made inside a Start) run in this pass too, so the walk is by
  // index: a range-for would go on through a reallocated vector.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c || c->started || !c->isActiveAndEnabled()) continue;
    c->started = true;
    Guarded("Start", [&] { c->Start(); });
  }
  std::erase_if(pendingStarts_, [](const Handle<Component>& h) {
    Component* c = h.get();
    return !c || c->started;
  });
}

void Engine::RunUpdates() {
  std::vector<Handle<Component>> live;
  scenes_->Walk([&](Object& o) {
    if (o.destroyed()) return;
    for (auto& c : o.components())
      if (c->started && c->enabled()) live.emplace_back(c.get());
  });
  for (auto& h : live) {
    Component* c = h.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Guarded("Update", [&] { c->Update(); });
  }
}

void Engine::RunDestruction() {
  while (!pendingDestroys_.empty()) {
    auto batch = std::exchange(pendingDestroys_, {});
    for (auto& h : batch)
      if (Object* o = h.get()) o->ReleaseDestroyed();
  }
}

void Engine::Step(bool draw) {
  time_.Advance();
  options_.clock->OnFrame(Time::kFrameSeconds);

  input_->Poll();
  Guarded("input", [&] { eventSystem_->Process(); });

  offLoop_.Deliver();

  RunStarts();
  RunUpdates();
  routines_.Tick();
  scenes_->Tick();
  Guarded("tweens", [&] { tweens_->Tick(); });
  Guarded("contacts", [&] { physics_->Step(); });
  RunDestruction();
  scenes_->ApplyPending();
  RunDestruction();

  if ((draw || drawEveryFrame_) && renderer_) Guarded("drawing", [&] { renderer_->Draw(); });
}

void Engine::SimulatedFrame(bool draw) {
  Step(draw);
  Settle();
}

void Engine::Settle() {
  if (!offLoop_.Settle(kSettleLimit))
    Log::Warning("work away from the frame loop did not come back; simulated time goes on without it");
}

void Engine::Run() {
  using clock = std::chrono::steady_clock;
  const auto frame =
      std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(Time::kFrameSeconds));
  auto next = clock::now();
  while (!quit_) {
    auto now = clock::now();
    if (now < next) {
      std::this_thread::sleep_for(next - now);
      continue;
    }
    int frames = 0;
    while (now >= next && frames < kMaxCatchUpFrames && !quit_) {
      bool last = now < next + frame || frames + 1 == kMaxCatchUpFrames;
      Step(last);
      next += frame;
      ++frames;
    }
    if (now >= next) next = now + frame;  // too far behind: drop the rest
  }
}

}  // namespace engine
