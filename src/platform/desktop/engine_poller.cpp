#include "platform/desktop/engine_poller.h"

#include "engine/engine.h"

namespace platform::desktop {

EnginePoller::EnginePoller(engine::Engine* engine, std::function<void()> poll) : engine_(engine) {
  if (engine_) id_ = engine_->AddPoller(std::move(poll));
}

EnginePoller::~EnginePoller() {
  // The engine may already be gone at exit; its pollers went with it.
  if (engine_ && engine::Engine::TryGet() == engine_) engine_->RemovePoller(id_);
}

EngineOffLoopSource::EngineOffLoopSource(engine::Engine* engine, engine::OffLoop::Source source)
    : engine_(engine) {
  if (engine_) id_ = engine_->offLoop().AddSource(std::move(source));
}

EngineOffLoopSource::~EngineOffLoopSource() {
  if (engine_ && engine::Engine::TryGet() == engine_) engine_->offLoop().RemoveSource(id_);
}

}  // namespace platform::desktop
