#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/handle.h"

namespace engine {

class AlphaTarget;
class Animator;
class Object;
class TweenCore;
class SequenceCore;

// Easing curves: progress 0..1 in, eased progress out (OutBack overshoots 1 on the way).
enum class Ease { Linear, OutBack, InExpo, InOutExpo };
float Evaluate(Ease ease, float t);

// What a tween does when one pass ends and loops remain: start over, run backwards, or start over from
// where it ended (each pass adds the same change again).
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation reaches its angle: the short way round, or literally from the current angle to the given
// one (so -360 is a whole turn).
enum class RotateMode { Fast, FastBeyond360 };

// A weak reference to a running tween, for setting it up and stopping it. Empty once the tween has ended
// or been killed; every call on an empty reference does nothing.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  TweenRef& SetEase(Ease ease);
  TweenRef& SetDelay(float seconds);
  // `loops` passes in all, -1 for no end.
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Unscaled time keeps the tween going while the time scale is 0.
  TweenRef& SetUpdate(bool unscaled);
  // Called once when the last pass ends (never for endless loops, nor when the target is gone).
  TweenRef& OnComplete(std::function<void()> call);
  // Stops the tween where it stands; with `complete`, jumps to its end and calls its completion first.
  void Kill(bool complete = false);
  bool IsPlaying() const;
  explicit operator bool() const { return !core_.expired(); }

  std::shared_ptr<TweenCore> core() const { return core_.lock(); }

 protected:
  std::weak_ptr<TweenCore> core_;
};

// A timeline of tweens and callbacks run as one tween. Tweens added to it stop running on their own.
// Bound to an owner: the whole sequence, callbacks included, is dropped when the owner is gone.
class Sequence : public TweenRef {
 public:
  Sequence() = default;
  // A new, running sequence; `owner` may be null for one that lives until it ends.
  explicit Sequence(const Tracked* owner);

  // Starts `tween` at the current end of the timeline.
  Sequence& Append(const TweenRef& tween);
  // Starts `tween` together with the last tween appended (or at 0).
  Sequence& Join(const TweenRef& tween);
  // Starts `tween` at `at` seconds from the sequence's start.
  Sequence& Insert(float at, const TweenRef& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> call);
  Sequence& InsertCallback(float at, std::function<void()> call);

 private:
  SequenceCore* sequence() const;
};

// Starting tweens. Each runs in game time from the next frame, is bound to its target (it dies silently
// with it, callbacks and all) and takes its start value when its delay is over. Later tweens on the same
// target do not replace running ones: both run.
namespace Tweens {
TweenRef Scale(Object* target, glm::vec3 to, float seconds);
TweenRef Scale(Object* target, float to, float seconds);
// Local position.
TweenRef Move(Object* target, glm::vec3 to, float seconds);
// Local angle about the axis facing the viewer, in degrees.
TweenRef Rotate(Object* target, float toAngle, float seconds, RotateMode mode = RotateMode::Fast);
TweenRef Fade(AlphaTarget* target, float to, float seconds);
// The object's canvas group, else its first component with an alpha; nothing when it has none.
TweenRef Fade(Object* target, float to, float seconds);
// From `from` to `to`, handing each step to `setter`; dropped with `owner` (null: never).
TweenRef Value(const Tracked* owner, float from, float to, float seconds, std::function<void(float)> setter);
TweenRef Value(const Tracked* owner, glm::vec3 from, glm::vec3 to, float seconds,
               std::function<void(glm::vec3)> setter);
// What Fade(Object*) fades.
AlphaTarget* AlphaOf(Object& object);
}  // namespace Tweens

// Runs every tween and animator once a frame, in the "tweens and animators" step.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();

  void Tick();
  void Clear();

  // Number of tweens and sequences running on their own (not inside a sequence).
  size_t runningCount() const { return running_.size(); }

  // Engine internals.
  void Add(std::shared_ptr<TweenCore> tween);
  void Detach(TweenCore* tween);  // the tween now belongs to a sequence
  void AddAnimator(Animator* animator);
  void RemoveAnimator(Animator* animator);

 private:
  std::vector<std::shared_ptr<TweenCore>> running_;
  std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
