#pragma once

#include <functional>
#include <string>

#include "engine/handle.h"
#include "foundation/ui_mgr.h"

// Base of the overlay popups: a panel that answers once. The first press that closes it (or otherwise
// settles it) wins; from then on its buttons take no presses, also while it is still shrinking away, so a
// second tap cannot repeat a retry, an advert or a return home.
class PopupPanel : public BasePanel {
 public:
  using CallBack = std::function<void()>;

  // Whether the popup has answered (its close has begun).
  bool answered() const { return answered_; }

 protected:
  // Claims the popup's one answer: true the first time, false ever after.
  bool Answer();
  // Pops `frame` out, then removes the popup and runs `after` (work that outlives the popup, such as
  // freeing the request lock).
  void CloseWithPopOut(engine::Object* frame, CallBack after = {});
  // Removes the popup at once, then runs `after`.
  void CloseNow(const CallBack& after = {});
  static void Run(const CallBack& call) {
    if (call) call();
  }

 private:
  bool answered_ = false;
};
