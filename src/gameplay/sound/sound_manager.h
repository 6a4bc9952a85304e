#pragma once

#include <functional>
#include <memory>

#include "engine/component.h"
#include "gameplay/sound/sfx.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The table from effect names to clips: the clip of each effect is Sounds/<name>.
class SoundPrefab {
 public:
  static std::shared_ptr<engine::AudioClip> GetClip(SFX name);
};

// The one way the maze plays its effects: one-shots on the effect player (the first child's audio
// source), unless the preference "SoundOn" has switched them off. Its second child plays the music. The
// first instance is kept across scenes; a later copy removes only its own component.
class SoundManager : public engine::Component {
 public:
  static SoundManager* Instance() { return instance_.get(); }
  // Plays on the kept instance, if there is one.
  static void Play(SFX name) {
    if (auto* s = Instance()) s->PlaySFX(name);
  }

  void Awake() override;

  void PlaySFX(SFX name);
  void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float vol);
  void StopSFX();
  void PlayMusic(SFX) {}
  void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
  bool IsMusicPlaying() const;
  void StopMusic();
  void PauseMusic();
  void ContinueMusic();

  // Hears every effect that sounds (tests and the driver listen here).
  static inline std::function<void(SFX)> onPlayed;

 private:
  static inline engine::Handle<SoundManager> instance_;
  engine::Handle<engine::AudioSource> sfxPlayer_, musicPlayer_;
};

// The two switches of the offline menus' sound button: "SoundOn" and "MusicOn".
class Settings : public engine::Component {
 public:
  static Settings* Instance() { return instance_.get(); }
  void Awake() override;
  bool SFXToggle();
  bool MusicToggle();

 private:
  static inline engine::Handle<Settings> instance_;
};
