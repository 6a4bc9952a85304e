#pragma once

#include <string>

#include "engine/handle.h"
#include "screens/common/popup_panel.h"

namespace engine {
class Text;
}

// Shown when a request did not get through. OK runs the caller's retry and leaves the request lock on, as
// the retry goes on under it; the close button gives up and frees the lock. Either way it goes at once.
class NetErrorPanel : public PopupPanel {
 public:
  void Configure(engine::Fields& fields) override;
  void InitPanel(const std::string& Cont, CallBack okCall = {}, CallBack closeCall = {});
  void OnClick(const std::string& btnName) override;

 private:
  engine::Handle<engine::Text> txtCont, txtOK, txtTitle;
  engine::Handle<engine::Object> btnOK, btnClose;
  CallBack CB_OK, CB_Close;
};
