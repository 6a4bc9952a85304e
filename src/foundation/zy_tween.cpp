/*
 * Showing and hiding run through one helper that animates scale and group alpha together and
 * reports the end once, while a separate component pulses its object for as long as it lives.
 */
#include "foundation/zy_tween.h"

#include "engine/alpha.h"
#include "engine/templates.h"
#include "engine/tween.h"

namespace {

using engine::Ease;
using engine::Tweens::AlphaOf;

constexpr float kScaleSeconds = 0.5f;
constexpr float kAlphaSeconds = 0.4f;
constexpr float kAlphaDelay = 0.1f;

void Pop(engine::Object* go, float fromScale, float toScale, Ease scaleEase, float toAlpha,
         std::function<void()> done) {
  // Without an object the callback is dropped, not called.
  if (!go) return;
  go->SetActive(true);
  go->transform().localScale = glm::vec3(fromScale);
  engine::AlphaTarget* alpha = AlphaOf(*go);
  // Alpha starts at the opposite end: 0 when showing, 1 when hiding.
  if (alpha) alpha->SetAlpha(1.0f - toAlpha);
  engine::Tweens::Scale(go, glm::vec3(toScale), kScaleSeconds).SetEase(scaleEase);
  // The callback hangs on the fade, which ends at 0.1 + 0.4 = 0.5 s, together with the scale.
  if (alpha) {
    engine::Tweens::Fade(alpha, toAlpha, kAlphaSeconds)
        .SetDelay(kAlphaDelay)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(done));
  } else {
    // No group alpha on the object: still call back when the animation ends.
    engine::Tweens::Value(go, 0.0f, 1.0f, kAlphaDelay + kAlphaSeconds, [](float) {
    }).OnComplete(std::move(done));
  }
}

}  // namespace

namespace ZyTween {

void ShowView(engine::Object* go, std::function<void()> cb) {
  Pop(go, 0.0f, 1.0f, Ease::OutBack, 1.0f, std::move(cb));
}

void ShowView(engine::Component* item) {
  if (item) ShowView(item->object());
}

// The object stays active at zero scale afterwards; deactivating it is left to the caller.
void HideView(engine::Object* go, std::function<void()> CB) {
  Pop(go, 1.0f, 0.0f, Ease::InExpo, 0.0f, std::move(CB));
}

}  // namespace ZyTween

void ZoomAnim::Start() {
  engine::Tweens::Scale(&node(), glm::vec3(0.8f), 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

QB_COMPONENT(ZoomAnim);
