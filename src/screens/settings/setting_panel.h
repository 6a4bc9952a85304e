#pragma once

#include <memory>
#include <string>

#include "engine/handle.h"
#include "foundation/ui_mgr.h"

namespace engine {
class Dropdown;
class Image;
class Text;
}  // namespace engine

// The settings: the music switch (stored as the vibration preference), the language, a close button and
// a way home. Opened from the home screen, and from a level when it pauses: there, closing resumes the
// level, and home leaves it after a confirmation.
class SettingPanel : public BasePanel {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;
  void OnEnable() override;
  void ShowMe() override;

  void InitPanel();
  void TouchClose();
  void TouchVibration();
  void TouchHome();
  void TouchSound();
  // The dropdown's choice: 0 Traditional Chinese, 1 Simplified Chinese, 2 English.
  void ChooseLanguage(int val);

 private:
  void Init();
  void InitViews();
  void UpdateTxt();
  void ShowVibration();
  int GetLanguageOptionChose() const;

  engine::Handle<engine::Text> txtTitle, txtLang, txtHome;
  engine::Handle<engine::Dropdown> languageDropdown;
  engine::Handle<engine::Object> btnClose, btnMusic, btnHome, Panel;
  std::string sprite_MusicOn, sprite_MusicOff;
  bool closing_ = false;
};
