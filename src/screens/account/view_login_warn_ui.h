#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The first warning before an account is deleted: the warning text and a Next button that counts down the
// fifteen seconds the player must wait. Showing the view starts the countdown.
class View_Login_Warn1UI : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void Update() override;
  void OpenPopup();
  // Writes the Next caption for the countdown as it stands.
  void ShowTime();

 private:
  engine::Handle<engine::Text> txtWarnCont, txtNext;
  engine::Handle<engine::Object> btnNext;
};

// The final confirmation: names the account by its user id and offers the button that deletes it.
class View_Login_Warn2UI : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void OpenPopup();

 private:
  engine::Handle<engine::Text> txtConten, txtSureSignOut;
  engine::Handle<engine::Object> ImgLogo, btnSureSignOut;
};
