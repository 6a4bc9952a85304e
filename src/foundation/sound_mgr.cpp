/*
 * Stores the audio switches and sets the two sources' volumes from them, and keeps the state of
 * the home-screen badges. Configure names the audio sources, so it must run before Init, which
 * loads the switches and applies them. Muting is done by volume alone: nothing here stops a
 * source, and the play methods do not test the switches. The badge half saves each new state and
 * broadcasts it as a separate icon event.
 */
#include "foundation/sound_mgr.h"

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/evt_svc.h"
#include "foundation/prefs.h"

namespace {

constexpr const char* kSoundPref = "Sound";
constexpr const char* kMusicPref = "Music";
constexpr const char* kVibrationPref = "Vibration";
constexpr const char* kClickSound = "Sounds/ClickSound";

}  // namespace

void SoundMgr::Configure(engine::Fields& fields) {
  fields.Ref("soundAS", soundAS);
  fields.Ref("musicAS", musicAS);
}

void SoundMgr::Awake() {
  instance_ = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

void SoundMgr::Init() {
  // A missing key reads as 1, so a first run starts with all three on; a stored value other than 1
  // means off.
  soundIsOn = Prefs::GetInt(kSoundPref, 1) == 1;
  musicIsOn = Prefs::GetInt(kMusicPref, 1) == 1;
  vibrationOn = Prefs::GetInt(kVibrationPref, 1) == 1;
  ChangeSoundSetting(soundIsOn);
  // Must come before the vibration step: with Music 1 and Vibration 0 this sets the volume to 1.0,
  // and that step then brings it to 0.0.
  ChangeMusicSetting(musicIsOn);
  // The settings panel's music switch lives in "Vibration": apply it too, or it would not survive a restart.
  if (musicAS && !vibrationOn) musicAS->SetVolume(0.0f);
}

void SoundMgr::SetSoundIsOn(bool on) {
  soundIsOn = on;
  if (instance_) instance_->ChangeSoundSetting(on);
}

void SoundMgr::SetVibrationOn(bool on) {
  vibrationOn = on;
  Prefs::SetInt(kVibrationPref, on ? 1 : 0);
  if (musicAS) musicAS->SetVolume(on ? 1.0f : 0.0f);
}

// Leaves soundIsOn alone; Init and SetSoundIsOn set it before they call this.
void SoundMgr::ChangeSoundSetting(bool isOn) {
  if (soundAS) soundAS->SetVolume(isOn ? 1.0f : 0.0f);
  Prefs::SetInt(kSoundPref, isOn ? 1 : 0);
}

void SoundMgr::ChangeMusicSetting(bool isOn) {
  if (musicAS) musicAS->SetVolume(isOn ? 1.0f : 0.0f);
  Prefs::SetInt(kMusicPref, isOn ? 1 : 0);
}

void SoundMgr::PlaySound(const std::string& name) {
  sounds.emplace(name, name);
  if (soundAS) soundAS->PlayOneShot(name);
}

void SoundMgr::PlayMusic(const std::string& name) {
  sounds.emplace(name, name);
  if (!musicAS) return;
  musicAS->SetClip(name);
  musicAS->SetLoop(true);
  musicAS->Play();
}

void SoundMgr::PlayClickSound() {
  PlaySound(kClickSound);
}

QB_COMPONENT(SoundMgr);

void RedPointMgr::Start() {
  instance = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

void RedPointMgr::Init() {
  EvtSvc::AddListener(EvtID::UI_Evt_RedPoint_Spin, this, &RedPointMgr::UpdateState_Spin);
  EvtSvc::AddListener(EvtID::UI_Evt_RedPoint_Store, this, &RedPointMgr::UpdateState_Store);
  EvtSvc::AddListener(EvtID::UI_Evt_RedPoint_Task, this, &RedPointMgr::UpdateState_Task);
  EvtSvc::AddListener(EvtID::UI_Evt_RedPoint_Sign, this, &RedPointMgr::UpdateState_Sign);
  // An unset accountStatus hides the badge. Login has no listener above, so later changes reach it
  // through direct calls.
  SetUI_RedPoint_Login(accountStatus && accountStatus() == 0);
  SetUI_RedPoint_Spin(true);
  SetUI_RedPoint_Store(false);
  SetUI_RedPoint_Task(true);
  SetUI_RedPoint_Sign(true);
}

void RedPointMgr::SetUI_RedPoint_Login(bool show) {
  // Store first, then broadcast, so a listener that reads the getter sees the new value; the other
  // four setters keep this order.
  UI_RedPoint_Login_ = show;
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Login, show);
}

void RedPointMgr::SetUI_RedPoint_Spin(bool show) {
  UI_RedPoint_Spin_ = show;
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Spin, show);
}

void RedPointMgr::SetUI_RedPoint_Store(bool show) {
  UI_RedPoint_Store_ = show;
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Store, show);
}

void RedPointMgr::SetUI_RedPoint_Task(bool show) {
  UI_RedPoint_Task_ = show;
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Task, show);
}

void RedPointMgr::SetUI_RedPoint_Sign(bool show) {
  UI_RedPoint_Sign_ = show;
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Sign, show);
}

QB_COMPONENT(RedPointMgr);
