#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/routine.h"
#include "foundation/ui_mgr.h"
#include "startup/login_controller.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class View_Login_Warn1UI;
class View_Login_Warn2UI;

// Where the account panel stands: a guest, signed in, one of the two deletion warnings, or deleting.
enum class Login_State { NONE = 0, LOGIN = 1, WARN1 = 2, WARN2 = 3, Privacy = 4, SURESIGNOUT = 5 };

// The account screen: the player's id and name, binding a Google account, the privacy text, and the
// account deletion in two warnings (the first holds the player fifteen seconds). A deletion the server
// accepts removes the chosen skin and runs start-up again; one it refuses leaves the confirmation up.
class LoginPanel : public BasePanel {
 public:
  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ShowMe() override;
  void OnClick(const std::string& btnName) override;

  void InitPanel();
  void ClosePopup();
  void LoginGoogle();
  void LoginApple();
  void TouchBtnSignOut();
  void TouchBtnNext();
  void TouchBtnSureSignOut();
  void TouchBtnPrivacy();
  // Signs the device in again after a deletion and fetches what the screens need, with the loading
  // popup up meanwhile; closes the panel once all of it has arrived.
  void CancelCB();

  Login_State loginState() const { return loginState_; }

 private:
  void InitViews();
  void OpenOtherPopup();
  void SetUserUIData();
  void AnimShowUserUI();
  void AnimShowNotLoginUI();
  void AnimShowPrivacyUI();
  void OpenPopup_Warn1UI();
  void UpdateUIDUI();
  void SignInDone(bool redraw);
  engine::Routine WatchValueChange();
  engine::Routine WaitForWarnCountdown();
  static engine::Routine RestartAfterDeletion();

  engine::Handle<engine::Object> userUI, notLoginUI, PrivacyUI, panel_, Title;
  engine::Handle<engine::Text> txtHead, txtName, txtUID1, txtUID2, txtPrivacy;
  engine::Handle<engine::Image> ImgAvatar2;
  engine::Handle<engine::Button> btnClose, btnApple, btnGoogle, btnSignOut, btnNext, btnSureSignOut,
      btnPrivacy;
  engine::Handle<View_Login_Warn1UI> view_Login_Warn1UI;
  engine::Handle<View_Login_Warn2UI> view_Login_Warn2UI;
  LoginController loginController;
  Login_State loginState_ = Login_State::NONE;
  bool closing_ = false;
};
