#include "gameplay/sound/sound_manager.h"

#include <array>
#include <string>

#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/prefs.h"

QB_COMPONENT(SoundManager);
QB_COMPONENT(Settings);

namespace {
constexpr std::array<std::string_view, 22> kNames = {
    "clickSFX",  "theme",      "slicer",        "monster",     "swipe",       "start",
    "lose",      "win",        "prepareLevels", "selectModes", "notUnlocked", "timetick",
    "levelup",   "getNewHint", "buttonPlay",    "genMatrix",   "usehint",     "enemiDie",
    "popupShow", "errorMove",  "hintfailed",    "Click"};

bool SoundOn() {
  return Prefs::GetInt("SoundOn", 1) == 1;
}

// The kept instance's object survives scene loads.
void KeepAcrossScenes(engine::Object& object) {
  engine::Eng().scenes().DontDestroyOnLoad(&object);
}
}  // namespace

std::string_view SfxName(SFX name) {
  auto i = static_cast<size_t>(name);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

std::shared_ptr<engine::AudioClip> SoundPrefab::GetClip(SFX name) {
  auto text = SfxName(name);
  if (text.empty()) return nullptr;
  return engine::Eng().audio().Clip("Sounds/" + std::string(text));
}

void SoundManager::Awake() {
  // A later copy stands down; it cannot remove itself while it is being woken.
  if (instance_ && instance_.get() != this) {
    SetEnabled(false);
    return;
  }
  instance_ = this;
  auto& kids = node().children();
  if (!kids.empty()) sfxPlayer_ = kids[0]->GetComponent<engine::AudioSource>();
  if (kids.size() > 1) musicPlayer_ = kids[1]->GetComponent<engine::AudioSource>();
  KeepAcrossScenes(node());
}

void SoundManager::PlaySFX(SFX name) {
  PlaySFX(SoundPrefab::GetClip(name), 1.0f);
  if (SoundOn() && onPlayed) onPlayed(name);
}

void SoundManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float vol) {
  if (!SoundOn() || !clip || !sfxPlayer_) return;
  sfxPlayer_->PlayOneShot(clip, vol);
}

void SoundManager::StopSFX() {
  if (sfxPlayer_ && sfxPlayer_->isPlaying()) sfxPlayer_->Stop();
}

void SoundManager::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!musicPlayer_ || musicPlayer_->isPlaying()) return;
  musicPlayer_->SetClip(clip);
  musicPlayer_->Play();
  if (Prefs::GetInt("MusicOn", 1) != 1) musicPlayer_->Pause();
}

bool SoundManager::IsMusicPlaying() const {
  return musicPlayer_ && musicPlayer_->isPlaying();
}

void SoundManager::StopMusic() {
  if (IsMusicPlaying()) musicPlayer_->Stop();
}

void SoundManager::PauseMusic() {
  engine::Log::Info("PAUSE MUSIC");
  if (IsMusicPlaying()) musicPlayer_->Pause();
}

void SoundManager::ContinueMusic() {
  engine::Log::Info("CONTINUE");
  if (!musicPlayer_) return;
  if (!musicPlayer_->clip())
    musicPlayer_->Play();
  else
    musicPlayer_->UnPause();
}

void Settings::Awake() {
  // A later copy stands down; it cannot remove itself while it is being woken.
  if (instance_ && instance_.get() != this) {
    SetEnabled(false);
    return;
  }
  instance_ = this;
  KeepAcrossScenes(node());
}

bool Settings::SFXToggle() {
  if (Prefs::GetInt("SoundOn", 1) == 1) {
    if (auto* s = SoundManager::Instance()) s->StopSFX();
    Prefs::SetInt("SoundOn", 0);
    return false;
  }
  Prefs::SetInt("SoundOn", 1);
  return true;
}

bool Settings::MusicToggle() {
  auto* s = SoundManager::Instance();
  if (Prefs::GetInt("MusicOn", 1) == 1) {
    if (s) s->PauseMusic();
    Prefs::SetInt("MusicOn", 0);
    return false;
  }
  if (s) s->ContinueMusic();
  Prefs::SetInt("MusicOn", 1);
  return true;
}
