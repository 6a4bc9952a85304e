#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/signal.h"
#include "engine/sprite_target.h"

namespace engine {

// One pose of a property clip; each property is optional and interpolated only between keys that have it.
struct AnimatorKey {
  float time = 0.0f;
  std::optional<glm::vec3> scale;
  std::optional<float> alpha;
  std::optional<glm::vec3> offset;  // from the object's local position when the animator woke
};

// A state: a loop of sprite frames, or a clip of keyed poses over a duration.
struct AnimatorState {
  std::string name;
  std::vector<std::string> frames;
  float fps = 12.0f;
  std::vector<AnimatorKey> keys;
  float duration = 0.0f;
  bool loop = false;
  std::string next;  // entered when a state that does not loop ends; empty: hold the last pose

  float Length() const;
};

struct AnimatorTransition {
  std::string trigger;
  std::string from;  // empty: from any state
  std::string to;
};

// The states and transitions shared by every animator that uses one file:
//
//   <animator default="Open">
//     <state name="Open" duration="0.3"> <key t="0" scale="0.8" alpha="0"/> <key t="0.3" scale="1"
//     alpha="1"/> </state> <state name="FadeOut" duration="0.3"> <key t="0" alpha="1"/> <key t="0.3"
//     alpha="0" scale="0.9"/> </state> <state name="Idle" frames="Sprites/a,Sprites/b" fps="6" loop="true"/>
//     <transition trigger="FadeOut" to="FadeOut"/>              from any state
//     <transition trigger="Shoot" from="Idle" to="Fire"/>
//   </animator>
struct AnimatorController {
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* Find(const std::string& name) const;
  // Throws std::runtime_error naming `file` for a malformed document.
  static std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& file);
  // The controller at resources path `path` (no extension), read once; null with a log line when missing
  // or bad.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
};

// Plays the states of a controller on its object: sprite frames on its sprite target, or scale, alpha
// and offset keys. Triggers move it between states; a trigger that no transition of the current state
// takes stays set until one does. Each time the object is shown it starts again in the default state.
//
//   <Animator controller="Animations/Popup" unscaled="true"/>
class Animator : public Component {
 public:
  void Configure(Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Enters `state` at once, at a fraction of its length.
  void Play(const std::string& state, float normalizedTime = 0.0f);

  const std::string& currentState() const;
  bool IsInState(const std::string& name) const { return currentState() == name; }
  // Time in the current state as a fraction of its length (beyond 1 once a held state is over).
  float normalizedTime() const;

  float speed = 1.0f;
  bool unscaled = false;
  // A state that does not loop has reached its end (before any move to its `next` state).
  Signal<std::string> onStateEnd;

  // Engine internals: one step of the "tweens and animators" frame step.
  void Tick();

 private:
  void Enter(const AnimatorState* state, float time);
  void Sample();

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  float time_ = 0.0f;
  bool ended_ = false;
  int frame_ = -1;  // the sprite frame last shown
  std::vector<std::string> triggers_;
  glm::vec3 home_{0.0f};
  bool homeTaken_ = false;
};

}  // namespace engine
