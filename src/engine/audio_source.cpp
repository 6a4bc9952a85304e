/*
 * Turns volume, mute and each shot's scale into the loudness given to Audio, and keeps the voices
 * it gets back: one main voice, replaced by each Play, and a list of one-shots. Stop, ApplyVolume
 * and isPlaying first check that an engine exists, because a source may be destroyed after it; the
 * remaining playback calls need a live engine.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/templates.h"

namespace engine {

AudioSource::~AudioSource() {
  if (Engine::TryGet()) Stop();
}

void AudioSource::Configure(Fields& fields) {
  std::string path;
  if (fields.Get("clip", path)) {
    clip_ = Eng().audio().Clip(path);
    if (!clip_) fields.Fail("no sound \"" + path + "\"");
  }
  fields.Get("volume", volume_);
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  fields.Get("loop", loop_);
  fields.Get("playOnAwake", playOnAwake_);
  fields.Get("mute", mute_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::SetClip(const std::string& path) {
  clip_ = Eng().audio().Clip(path);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  auto* e = Engine::TryGet();
  if (!e) return;
  e->audio().SetVolume(main_, Loudness(1.0f));
  // Each shot keeps its own scale, so a source at 0.5 plays a shot of scale 0.5 at 0.25, and
  // unmuting restores that balance.
  for (auto& shot : shots_) e->audio().SetVolume(shot.voice, Loudness(shot.scale));
}

void AudioSource::Play() {
  Audio& audio = Eng().audio();
  // The old sound ends even when there is no clip to start.
  audio.Stop(main_);
  main_ = {};
  paused_ = false;
  if (clip_) main_ = audio.Start(*clip_, Loudness(1.0f), loop_);
}

void AudioSource::Stop() {
  auto* e = Engine::TryGet();
  if (!e) return;
  e->audio().Stop(main_);
  for (auto& shot : shots_) e->audio().Stop(shot.voice);
  main_ = {};
  shots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (!main_ || paused_) return;
  paused_ = true;
  Eng().audio().Pause(main_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Eng().audio().Resume(main_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // Finished shots are dropped here, which keeps the list from growing with every effect.
  Prune();
  Voice voice = Eng().audio().Start(*clip, Loudness(volumeScale), false);
  // Without a device a one-shot has already ended, so it is not kept.
  if (Eng().audio().IsPlaying(voice)) shots_.push_back({voice, volumeScale});
}

void AudioSource::PlayOneShot(const std::string& clipPath, float volumeScale) {
  PlayOneShot(Eng().audio().Clip(clipPath), volumeScale);
}

bool AudioSource::isPlaying() const {
  auto* e = Engine::TryGet();
  if (!e) return false;
  // The mixer counts a paused channel as playing, hence the separate check of the pause flag.
  if (!paused_ && e->audio().IsPlaying(main_)) return true;
  return std::any_of(shots_.begin(), shots_.end(),
                     [&](const Shot& s) { return e->audio().IsPlaying(s.voice); });
}

void AudioSource::Prune() {
  Audio& audio = Eng().audio();
  std::erase_if(shots_, [&](const Shot& s) { return !audio.IsPlaying(s.voice); });
}

QB_COMPONENT(AudioSource);

}  // namespace engine
