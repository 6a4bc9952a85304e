/*
 * Builds the staged entrance of a screen on one timeline, together with the grow and pulse
 * animations. Reveal hides the parts, then schedules one callback per step, and the step's kind
 * decides how its part comes in.
 */
#include "screens/common/reveal.h"

#include "engine/alpha.h"
#include "foundation/zy_tween.h"

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 1.0f;

}  // namespace

RevealStep RevealStep::Appear(float at, engine::Object* part) {
  RevealStep step(at, part);
  step.kind = Kind::Appear;
  return step;
}

RevealStep RevealStep::GrowIn(float at, engine::Object* part) {
  RevealStep step(at, part);
  step.kind = Kind::GrowIn;
  return step;
}

RevealStep RevealStep::Call(float at, std::function<void()> call) {
  RevealStep step(at, nullptr, std::move(call));
  step.kind = Kind::Call;
  return step;
}

engine::Sequence Reveal(const engine::Component& owner, std::initializer_list<RevealStep> steps) {
  // All parts are hidden before anything is scheduled, so a part due late does not show until its
  // turn.
  for (const RevealStep& step : steps)
    if (step.part) step.part->SetActive(false);
  engine::Sequence sequence(&owner);
  for (const RevealStep& step : steps) {
    engine::Handle<engine::Object> part = step.part;
    // Call steps have no part, so they must be handled before the null check below, which would
    // drop them.
    if (step.kind == RevealStep::Kind::Call) {
      sequence.InsertCallback(step.at, step.shown);
      continue;
    }
    if (!part) continue;
    sequence.InsertCallback(step.at, [part, kind = step.kind, shown = step.shown] {
      if (!part) return;
      switch (kind) {
        case RevealStep::Kind::PopIn:
          // Here the callback is handed to the pop-in to run at its end; for Appear and GrowIn it
          // runs at once, with GrowIn's animation still under way.
          ZyTween::ShowView(part.get(), shown);
          break;
        case RevealStep::Kind::Appear:
          part->SetActive(true);
          if (shown) shown();
          break;
        case RevealStep::Kind::GrowIn:
          GrowIn(part.get());
          if (shown) shown();
          break;
        case RevealStep::Kind::Call:
          break;
      }
    });
  }
  return sequence;
}

void HideParts(std::initializer_list<engine::Object*> parts) {
  for (engine::Object* part : parts)
    if (part) part->SetActive(false);
}

void GrowIn(engine::Object* part) {
  if (!part) return;
  part->SetActive(true);
  // The set scale is read before it is zeroed, since it is the target of the tween; the alpha
  // below is treated the same way.
  glm::vec3 scale = part->transform().localScale;
  part->transform().localScale = glm::vec3(0.0f);
  engine::Tweens::Scale(part, scale, kGrowSeconds);
  if (engine::AlphaTarget* alpha = engine::Tweens::AlphaOf(*part)) {
    float target = alpha->alpha();
    alpha->SetAlpha(0.0f);
    engine::Tweens::Fade(alpha, target, kGrowSeconds);
  }
}

void Pulse(engine::Object* part) {
  if (!part) return;
  // Shrinks from the current scale to 0.8 in one second and back in the next, without end.
  engine::Tweens::Scale(part, glm::vec3(kPulseScale), kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}
