#pragma once

#include "engine/handle.h"
#include "engine/routine.h"
#include "screens/common/popup_panel.h"

// Shown when an advert could not be played. Takes no input and removes itself.
class NoADPanel : public PopupPanel {
 public:
  static constexpr float kTimeOnScreen = 1.0f;

  void Configure(engine::Fields& fields) override;
  void InitPanel();

 private:
  engine::Routine Flash();

  engine::Handle<engine::Object> NoAD;
};
