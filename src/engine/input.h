#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One pointer happening of the frame, in canvas units (1080 x 1920 reference screen, centre origin, y up).
struct PointerEvent {
  enum class Kind { Down, Move, Up, Wheel } kind = Kind::Move;
  glm::vec2 position{0.0f};
  float wheel = 0.0f;  // notches, positive away from the player
};

// Pointer and key state for the frame, from the window (the mouse is the finger) or from injected events.
// Injected events are taken in the next Poll, in the order given.
class Input {
 public:
  Input() = default;

  // Gathers the frame's events: window events when there is a window, then injected ones.
  void Poll();

  // The pointer as a game reads it: pressed in this frame, held (also in the frame of its press), released
  // in this frame, and where it is.
  bool pointerDown() const { return down_; }
  bool pointerHeld() const { return held_ || down_; }
  bool pointerUp() const { return up_; }
  glm::vec2 pointerPosition() const { return position_; }
  float wheel() const { return wheel_; }
  // The Space key, pressed in this frame; only reported while keys are enabled (a phone has none).
  bool spaceDown() const { return keysEnabled_ && space_; }
  void SetKeysEnabled(bool enabled) { keysEnabled_ = enabled; }
  bool keysEnabled() const { return keysEnabled_; }
  // The back key, pressed in this frame: the phone's back button, Escape on the desktop.
  bool backDown() const { return back_; }

  // This frame's pointer events in order, as the event system consumes them.
  const std::vector<PointerEvent>& events() const { return events_; }

  // Events for the driver and tests, applied at the next Poll.
  void InjectPointer(PointerPhase phase, glm::vec2 canvasPos);
  void InjectWheel(float notches, glm::vec2 canvasPos);
  void InjectSpace();
  void InjectBack();

 private:
  void Apply(const PointerEvent& event);
  void PollWindow();

  std::vector<PointerEvent> injected_;
  std::vector<PointerEvent> events_;
  bool injectedSpace_ = false, injectedBack_ = false;
  bool down_ = false, held_ = false, up_ = false, space_ = false, back_ = false;
  bool keysEnabled_ = false;
  float wheel_ = 0.0f;
  glm::vec2 position_{0.0f};
};

}  // namespace engine
