#pragma once

#include <functional>
#include <initializer_list>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/tween.h"

// One step of a screen's staged reveal: at `at` seconds from the start, a part appears. By default it
// pops in (ZyTween::ShowView); a step may instead just appear, or grow in, or only run a call.
struct RevealStep {
  enum class Kind { PopIn, Appear, GrowIn, Call };

  RevealStep(float at, engine::Object* part, std::function<void()> shown = {})
      : at(at), part(part), shown(std::move(shown)) {}
  template <class T>
  RevealStep(float at, const engine::Handle<T>& part, std::function<void()> shown = {})
      : RevealStep(at, PartOf(part), std::move(shown)) {}

  static RevealStep Appear(float at, engine::Object* part);
  template <class T>
  static RevealStep Appear(float at, const engine::Handle<T>& part) {
    return Appear(at, PartOf(part));
  }
  static RevealStep GrowIn(float at, engine::Object* part);
  template <class T>
  static RevealStep GrowIn(float at, const engine::Handle<T>& part) {
    return GrowIn(at, PartOf(part));
  }
  static RevealStep Call(float at, std::function<void()> call);

  template <class T>
  static engine::Object* PartOf(const engine::Handle<T>& part) {
    if constexpr (std::is_same_v<T, engine::Object>)
      return part.get();
    else
      return part ? part->object() : nullptr;
  }

  float at;
  engine::Object* part;
  std::function<void()> shown;  // after the part's pop-in has finished
  Kind kind = Kind::PopIn;
};

// The staged reveal every meta-game screen opens with: the parts named in the steps are hidden at once,
// then brought in one by one on a single timeline owned by `owner` (dropped with it). Absent parts are
// skipped, so a template may leave one out.
engine::Sequence Reveal(const engine::Component& owner, std::initializer_list<RevealStep> steps);

// Hides parts without revealing them again (parts that a screen keeps out of sight).
void HideParts(std::initializer_list<engine::Object*> parts);

// The plainer entrance of some OK buttons: activates the part and grows it from nothing to its set scale,
// and its picture from transparent to its set alpha, over 0.5 s.
void GrowIn(engine::Object* part);

// Starts an endless gentle pulse on a part (the Play and double-reward buttons).
void Pulse(engine::Object* part);
