// Temporary bodies of the systems that are being written.
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render/renderer.h"
#include "engine/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
void TweenManager::Tick() {}
void TweenManager::Clear() {}
void Physics::Step() {}
Audio::Audio(bool enabled) {
  (void)enabled;
}
Audio::~Audio() = default;
void Input::Poll() {}
void EventSystem::Process() {}
Renderer::Renderer(const EngineOptions& options) {
  (void)options;
}
Renderer::~Renderer() = default;
void Renderer::Draw() {}
}  // namespace engine
