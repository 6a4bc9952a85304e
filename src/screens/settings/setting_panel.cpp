/*
 * Runs the settings panel: it binds its buttons and dropdown, shows the stored state, and leaves
 * either back to where it was opened or to the home screen. Start adds the listeners, while ShowMe
 * goes through InitPanel to refresh the switch, texts and dropdown and to replay the reveal. A
 * language choice is broadcast, and the panel's own UpdateTxt is one of the listeners. Both ways
 * out share closing_, and what follows a close waits in the callback of the shrink animation.
 */
#include "screens/settings/setting_panel.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/prefs.h"
#include "foundation/sound_mgr.h"
#include "foundation/text_keys.h"
#include "foundation/zy_tween.h"
#include "screens/common/reveal.h"
#include "screens/common/screen_links.h"
#include "screens/home/top_panel.h"

QB_COMPONENT(SettingPanel);

namespace {

constexpr const char* kPanelName = "SettingPanel";
constexpr const char* kLanguagePref = "dix";
constexpr const char* kLanguageIndexPref = "Language_Type";

// Adds the handler with the owning component as its key. An unbound object or one without a Button
// is skipped, so a template may leave a button out.
void OnButton(const engine::Handle<engine::Object>& object, const engine::Component* owner,
              std::function<void()> call) {
  if (!object) return;
  if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Add(owner, std::move(call));
}

}  // namespace

void SettingPanel::Configure(engine::Fields& fields) {
  fields.Ref("txtTitle", txtTitle);
  fields.Ref("txtLang", txtLang);
  fields.Ref("txtHome", txtHome);
  fields.Ref("languageDropdown", languageDropdown);
  fields.Ref("btnClose", btnClose);
  fields.Ref("btnMusic", btnMusic);
  fields.Ref("btnHome", btnHome);
  fields.Ref("Panel", Panel);
  fields.Get("sprite_MusicOn", sprite_MusicOn);
  fields.Get("sprite_MusicOff", sprite_MusicOff);
}

void SettingPanel::Start() {
  OnButton(btnClose, this, [this] { TouchClose(); });
  OnButton(btnMusic, this, [this] { TouchVibration(); });
  OnButton(btnHome, this, [this] { TouchHome(); });
  EvtSvc::AddListener(EvtID::ChangeLanguage, this, &SettingPanel::UpdateTxt);
  if (languageDropdown) {
    languageDropdown->onValueChanged.Add(this, [this](int val) { ChooseLanguage(val); });
    int shown = GetLanguageOptionChose();
    // Preselecting must not count as a choice: with a notification, ChooseLanguage would broadcast
    // and save the preferences each time the panel is set up.
    if (shown >= 0) languageDropdown->SetValueWithoutNotify(shown);
  }
}

void SettingPanel::OnEnable() {
  UpdateTxt();
}

void SettingPanel::ShowMe() {
  // The base's part runs first, then the panel's own refresh.
  BasePanel::ShowMe();
  InitPanel();
}

void SettingPanel::InitPanel() {
  node().SetActive(true);
  Init();
  InitViews();
}

void SettingPanel::Init() {
  ShowVibration();
  UpdateTxt();
  int shown = GetLanguageOptionChose();
  if (languageDropdown && shown >= 0) languageDropdown->SetValueWithoutNotify(shown);
}

// Turns the current language back into its dropdown index, the reverse of ChooseLanguage.
int SettingPanel::GetLanguageOptionChose() const {
  switch (LanguageMgr::curLanguage) {
    case Language::Traditional:
      return 0;
    case Language::Simplified:
      return 1;
    case Language::English:
      return 2;
  }
  // Reached for a value outside the three cases; the callers then leave the dropdown as it is.
  return -1;
}

void SettingPanel::UpdateTxt() {
  auto& strings = I18N::Instance();
  if (txtTitle) txtTitle->SetText(strings.GetString(TextKey::kSettingsTitle));
  if (txtLang) txtLang->SetText(strings.GetString(TextKey::kLanguage));
  if (txtHome) txtHome->SetText(strings.GetString(TextKey::kHome));
}

void SettingPanel::InitViews() {
  // Reveal is given objects here, so the dropdown handle is first reduced to its object, or to
  // null when it is unbound.
  engine::Object* dropdown = languageDropdown ? languageDropdown->object() : nullptr;
  Reveal(*this, {{0.01f, Panel},
                 {0.1f, txtTitle},
                 {0.2f, btnMusic},
                 {0.3f, txtLang},
                 {0.4f, dropdown},
                 {0.5f, btnClose},
                 {0.6f, btnHome}});
}

void SettingPanel::ShowVibration() {
  if (!btnMusic) return;
  auto* picture = btnMusic->GetComponent<engine::Image>();
  auto* sound = SoundMgr::Instance();
  // Without a sound manager the switch is drawn as on.
  bool on = sound ? sound->VibrationOn() : true;
  if (picture) picture->SetSprite(on ? sprite_MusicOn : sprite_MusicOff);
}

void SettingPanel::TouchVibration() {
  if (auto* sound = SoundMgr::Instance()) sound->SetVibrationOn(!sound->VibrationOn());
  // Reads the setting back from the manager instead of assuming the toggle worked, so the picture
  // matches what is stored there.
  ShowVibration();
}

void SettingPanel::TouchSound() {
  if (auto* sound = SoundMgr::Instance()) sound->SetSoundIsOn(!sound->SoundIsOn());
}

void SettingPanel::ChooseLanguage(int val) {
  // Indexes 0, 1 and 2 become the language values 1, 2 and 4: index 0 is the special case because
  // doubling it would give 0.
  int language = val == 0 ? 1 : val * 2;
  LanguageMgr::curLanguage = static_cast<Language>(language);
  // The current language is set before this, so that a listener reading it during the broadcast
  // sees the new one.
  EvtSvc::Broadcast(EvtID::ChangeLanguage);
  // Two values are stored because they differ: choosing index 2 saves 4 as the language and 2 as
  // the index.
  Prefs::SetInt(kLanguagePref, language);
  Prefs::SetInt(kLanguageIndexPref, val);
  Prefs::Save();
}

void SettingPanel::TouchClose() {
  // One way out: a second press while the panel shrinks changes nothing.
  if (closing_) return;
  closing_ = true;
  // The rest waits for the shrink. The lambda captures nothing and finds the panel by name, so it
  // doesn't rely on this object still being there.
  ZyTween::HideView(Panel.get(), [] {
    bool inLevel = ScreenLinks::CurrentUiState() == ScreenLinks::UiState::Play;
    engine::Log::Info(
        fmt::format("[Setting] closed, uiState {}", static_cast<int>(ScreenLinks::CurrentUiState())));
    // Only a level needs resuming; when the panel was opened elsewhere, closing just hides it.
    if (inLevel) ScreenLinks::Call(ScreenLinks::resumeLevel);
    UIMgr::GetInstance().HidePanel(kPanelName);
  });
}

void SettingPanel::TouchHome() {
  if (closing_) return;
  if (ScreenLinks::CurrentUiState() == ScreenLinks::UiState::Play) {
    auto* popups = GlobalUI::instance();
    // Without the popup layer there is no way to ask, so the press does nothing and the level goes
    // on waiting.
    if (!popups) return;
    engine::Handle<SettingPanel> self = this;
    popups->ShowTips(TipsType::Exit, I18N::Instance().GetString(TextKey::kLeaveLevelText), [self] {
      // The answer can come much later, so the handle is checked in case the panel is gone, and
      // closing_ in case it was closed while the question was open. closing_ is set only here, so
      // declining the question leaves the panel usable.
      if (!self || self->closing_) return;
      self->closing_ = true;
      ZyTween::HideView(self->Panel.get(), [] {
        auto& panels = UIMgr::GetInstance();
        panels.HidePanel(kPanelName);
        ScreenLinks::Call(ScreenLinks::hideGame);
        if (auto* top = panels.GetPanel<TopPanel>("TopPanel")) top->ShowMainTop();
        panels.ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
      });
      // Called right after the shrink is started and not from its callback, unlike the change to
      // the home screen above.
      ScreenLinks::Call(ScreenLinks::abandonLevel);
    });
    return;
  }
  // Outside a level there is nothing to lose, so home asks no question and simply hides the panel.
  closing_ = true;
  ZyTween::HideView(Panel.get(), [] { UIMgr::GetInstance().HidePanel(kPanelName); });
}
