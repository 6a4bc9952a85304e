/*
 * Lets a popup be settled once, then removes it directly or after its frame has shrunk away.
 */
#include "screens/common/popup_panel.h"

#include "foundation/zy_tween.h"

bool PopupPanel::Answer() {
  if (answered_) return false;
  answered_ = true;
  return true;
}

void PopupPanel::CloseWithPopOut(engine::Object* frame, CallBack after) {
  // Set before the animation starts, so Answer refuses presses while it runs.
  answered_ = true;
  if (!frame) {
    CloseNow(after);
    return;
  }
  ZyTween::HideView(frame, Bind([this, after = std::move(after)] { CloseNow(after); }));
}

void PopupPanel::CloseNow(const CallBack& after) {
  answered_ = true;
  node().Destroy();
  Run(after);
}
