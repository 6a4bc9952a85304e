#pragma once

#include <string>

#include "engine/handle.h"
#include "foundation/global_ui.h"
#include "screens/common/popup_panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The tips box: a title, an icon and an OK caption chosen by its kind, the caller's text, and two ways
// out. Either way out runs its callback, pops the frame out, removes the box and frees the request lock,
// so a box shown for a server error also ends a request whose callbacks never came.
class TipsPanel : public PopupPanel {
 public:
  void Configure(engine::Fields& fields) override;
  void InitPanel(TipsType tipstype, const std::string& Cont, CallBack okCall = {}, CallBack closeCall = {});
  void OnClick(const std::string& btnName) override;

  void TouchOK();
  void TouchClose();

 private:
  void Close(const CallBack& callBack);

  engine::Handle<engine::Text> txtTitle, txtCont, txtOK;
  engine::Handle<engine::Image> midIcon;
  engine::Handle<engine::Object> btnOK, btnClose, panel_, Mid;
  // The icon of each kind, as sprite paths.
  std::string LifeImg, UpdateImg, NetErrorImg, NoADImg, FullLifeImg, MissDiamondImg, ExitGameImg;
  CallBack CB_OK, CB_Close;
};
