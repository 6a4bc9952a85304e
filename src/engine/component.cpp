/*
 * Runs the callbacks due when a component is switched on or off, and passes routines and delayed
 * calls to the engine with this component as their owner, which lets the destructor drop them all.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

Component::~Component() {
  if (auto* e = Engine::TryGet()) {
    e->routines().StopOwner(this);
    e->routines().CancelInvoke(this, nullptr);
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the object is inactive only the flag changes.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    if (!awoken) {
      // Set before the call, so an Awake that throws or toggles the component is not run again.
      awoken = true;
      Guarded("Awake", [&] { Awake(); });
    }
    if (!enabledCalled) {
      enabledCalled = true;
      Guarded("OnEnable", [&] { OnEnable(); });
      if (!started) Engine::Get().QueueStart(this);
    }
  } else if (enabledCalled) {
    enabledCalled = false;
    Guarded("OnDisable", [&] { OnDisable(); });
  }
}

void Component::StartRoutine(Routine routine) {
  Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
  Engine::Get().routines().StopOwner(this);
}

void Component::Invoke(std::string name, float seconds, std::function<void()> call) {
  auto& e = Engine::Get();
  // Due on the scaled clock: 2 s asked at time 10 falls due at 12, and a time scale of 0 holds it
  // back.
  e.routines().Invoke(this, std::move(name), e.time().time() + seconds, std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
  Engine::Get().routines().CancelInvoke(this, &name);
}

void Component::CancelInvoke() {
  Engine::Get().routines().CancelInvoke(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
  return Engine::Get().routines().IsInvoking(this, name);
}

}  // namespace engine
