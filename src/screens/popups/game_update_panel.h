#pragma once

#include <string>

#include "engine/handle.h"
#include "screens/common/popup_panel.h"

namespace engine {
class Text;
}

// An update notice: OK runs the caller's update and stays open (the update takes the player away); the
// close button runs its callback and goes.
class GameUpdatePanel : public PopupPanel {
 public:
  void Configure(engine::Fields& fields) override;
  void InitPanel(const std::string& Cont, CallBack okCall = {}, CallBack closeCall = {});
  void OnClick(const std::string& btnName) override;

 private:
  engine::Handle<engine::Text> txtCont;
  engine::Handle<engine::Object> btnOK, btnClose;
  CallBack CB_OK, CB_Close;
};
