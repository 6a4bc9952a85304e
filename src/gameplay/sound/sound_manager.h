#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "gameplay/sound/sfx.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// One entry of the clip table.
struct Sound {
  std::shared_ptr<engine::AudioClip> clip;
  SFX name = SFX::clickSFX;
};

// The clip table asset: a JSON resource {"clips": [{"name": <effect>, "clip": <sound path>}, ...]}. An
// effect may be listed more than once; the last entry is the one that sounds.
class SoundPrefab {
 public:
  // Reads the asset at resource path `path`; an unreadable file or an unknown effect name is an error
  // that names the file.
  static std::shared_ptr<const SoundPrefab> Load(const std::string& path);
  static SoundPrefab Parse(const std::string& text, const std::string& path);

  // The clip of the last entry for `name`; null when there is none.
  std::shared_ptr<engine::AudioClip> GetClip(SFX name) const;

  std::vector<Sound> clips;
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

  void Configure(engine::Fields& fields) override;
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

  // The clip table, read from the asset the scene names when this instance is kept.
  std::shared_ptr<const SoundPrefab> soundPrefab;

 private:
  static inline engine::Handle<SoundManager> instance_;
  engine::Handle<engine::AudioSource> sfxPlayer_, musicPlayer_;
  std::string soundPrefabPath_;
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
