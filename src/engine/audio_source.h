#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"

namespace engine {

// Plays clips for its object: one main sound (which may loop, as music does) and any number of one-shot
// effects on top. Volume and mute apply at once to everything it is playing. It stops when its object
// is hidden or destroyed.
//
//   <AudioSource clip="Sounds/Music" loop="true" volume="0.6" playOnAwake="true"/>
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  void Configure(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  void SetClip(const std::string& path);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Takes effect at the next Play.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Plays the clip each time the source is enabled (its object shown).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its beginning, replacing the main sound.
  void Play();
  // Stops the main sound and the one-shots.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` over whatever is playing, at `volumeScale` times the source's volume.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  void PlayOneShot(const std::string& clipPath, float volumeScale = 1.0f);
  // The main sound or a one-shot is sounding (a paused main sound is not).
  bool isPlaying() const;

 private:
  struct Shot {
    Voice voice;
    float scale;
  };
  float Loudness(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void ApplyVolume();
  void Prune();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;
  Voice main_;
  std::vector<Shot> shots_;
};

}  // namespace engine
