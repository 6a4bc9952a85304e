/*
 * Builds the pointer and key state that a game reads during one frame. The Inject methods only
 * store; Poll clears the last frame's state, then passes window events and after them the stored
 * ones through Apply, so it must run before anything reads the frame. Keys skip Apply and set
 * their flags directly. The held state and the pointer position carry over from frame to frame.
 */
#include "engine/input.h"

#include <SDL.h>

#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void Input::InjectPointer(PointerPhase phase, glm::vec2 canvasPos) {
  PointerEvent e;
  e.kind = phase == PointerPhase::Down ? PointerEvent::Kind::Down
           : phase == PointerPhase::Up ? PointerEvent::Kind::Up
                                       : PointerEvent::Kind::Move;
  e.position = canvasPos;
  injected_.push_back(e);
}

void Input::InjectWheel(float notches, glm::vec2 canvasPos) {
  injected_.push_back({PointerEvent::Kind::Wheel, canvasPos, notches});
}

void Input::InjectSpace() {
  injectedSpace_ = true;
}

void Input::InjectBack() {
  injectedBack_ = true;
}

// Window and injected events share this path. An event ignored here returns early, so it neither
// moves the position nor reaches the event list.
void Input::Apply(const PointerEvent& e) {
  switch (e.kind) {
    case PointerEvent::Kind::Down:
      if (held_) return;  // a second press without a release: ignore
      down_ = held_ = true;
      break;
    case PointerEvent::Kind::Up:
      if (!held_ && !down_) return;
      held_ = false;
      up_ = true;
      break;
    case PointerEvent::Kind::Move:
      break;
    case PointerEvent::Kind::Wheel:
      // Wheel events of one frame add up: 1 and then 0.5 notches read as 1.5.
      wheel_ += e.wheel;
      break;
  }
  position_ = e.position;
  events_.push_back(e);
}

void Input::PollWindow() {
  Renderer* renderer = Engine::TryGet() ? Engine::Get().renderer() : nullptr;
  if (!renderer || !renderer->windowed()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Engine::Get().Quit();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        Apply({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
               renderer->WindowToCanvas({event.button.x, event.button.y})});
        break;
      case SDL_MOUSEMOTION:
        Apply({PointerEvent::Kind::Move, renderer->WindowToCanvas({event.motion.x, event.motion.y})});
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        Apply({PointerEvent::Kind::Wheel, renderer->WindowToCanvas({x, y}), event.wheel.preciseY});
        break;
      }
      case SDL_WINDOWEVENT:
        // After either, what the window showed is gone: it has a new surface, or the display lost it.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED)
          renderer->Invalidate();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        renderer->LoseTargets();
        break;
      case SDL_KEYDOWN:
        // A key kept down sends repeats; skipping them limits the flag to the frame of the press.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_SPACE) space_ = true;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) back_ = true;
        break;
      default:
        break;
    }
  }
}

void Input::Poll() {
  down_ = up_ = space_ = back_ = false;
  wheel_ = 0.0f;
  events_.clear();
  PollWindow();
  // Taking the list out first makes each event count in one Poll. A press and release injected
  // together leave down_ and up_ true and held_ false, so pointerHeld still reports the press
  // through down_.
  auto injected = std::exchange(injected_, {});
  for (auto& e : injected) Apply(e);
  if (injectedSpace_) space_ = true;
  if (injectedBack_) back_ = true;
  injectedSpace_ = injectedBack_ = false;
}

}  // namespace engine
