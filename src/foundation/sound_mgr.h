#pragma once

#include <map>
#include <string>

#include "engine/component.h"

namespace engine {
class AudioSource;
}

// The player's sound, music and vibration switches, stored as preferences and applied to the meta-game's
// two audio sources. The settings panel's music button flips `VibrationOn`, which is therefore what
// silences the music (and start-up applies it, so the switch survives a restart).
class SoundMgr : public engine::Component {
 public:
  static SoundMgr* Instance() { return instance_.get(); }

  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void Init();

  bool SoundIsOn() const { return soundIsOn; }
  void SetSoundIsOn(bool on);
  bool MusicIsOn() const { return musicIsOn; }
  void SetMusicIsOn(bool on) { musicIsOn = on; }
  bool VibrationOn() const { return vibrationOn; }
  void SetVibrationOn(bool on);

  void ChangeSoundSetting(bool isOn);
  void ChangeMusicSetting(bool isOn);
  void PlaySound(const std::string& name);
  void PlayMusic(const std::string& name);
  void PlayClickSound();

 private:
  static inline engine::Handle<SoundMgr> instance_;
  engine::Handle<engine::AudioSource> soundAS, musicAS;
  std::map<std::string, std::string> sounds;  // clip names already used, by name
  bool soundIsOn = true, musicIsOn = true, vibrationOn = true;
};

// The five home-screen badges. Screens broadcast the badge events; this relays each change as the icon
// event the home screen listens to.
class RedPointMgr : public engine::Component {
 public:
  void Start() override;
  void Init();

  bool UI_RedPoint_Login() const { return UI_RedPoint_Login_; }
  bool UI_RedPoint_Spin() const { return UI_RedPoint_Spin_; }
  bool UI_RedPoint_Store() const { return UI_RedPoint_Store_; }
  bool UI_RedPoint_Task() const { return UI_RedPoint_Task_; }
  bool UI_RedPoint_Sign() const { return UI_RedPoint_Sign_; }
  void SetUI_RedPoint_Login(bool show);
  void SetUI_RedPoint_Spin(bool show);
  void SetUI_RedPoint_Store(bool show);
  void SetUI_RedPoint_Task(bool show);
  void SetUI_RedPoint_Sign(bool show);

  void UpdateState_Login(bool show) { SetUI_RedPoint_Login(show); }
  void UpdateState_Spin(bool show) { SetUI_RedPoint_Spin(show); }
  void UpdateState_Store(bool show) { SetUI_RedPoint_Store(show); }
  void UpdateState_Task(bool show) { SetUI_RedPoint_Task(show); }
  void UpdateState_Sign(bool show) { SetUI_RedPoint_Sign(show); }

  // The player's account status, from the player state; the Login badge shows when it is 0.
  static inline std::function<int()> accountStatus;

 private:
  engine::Handle<RedPointMgr> instance;
  bool UI_RedPoint_Login_ = false, UI_RedPoint_Spin_ = false, UI_RedPoint_Store_ = false,
       UI_RedPoint_Task_ = false, UI_RedPoint_Sign_ = false;
};
