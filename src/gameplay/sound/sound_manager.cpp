/*
 * Plays effects and music through two audio sources and keeps their on and off switches in the
 * preferences. SoundManager::Awake parses the JSON clip table once, and PlaySFX looks each effect
 * up in it. "SoundOn" is read at every effect, so a toggle counts from the next one; "MusicOn" is
 * read when a tune starts, and Settings pauses or resumes a tune already begun.
 */
#include "gameplay/sound/sound_manager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/prefs.h"

QB_COMPONENT(SoundManager);
QB_COMPONENT(Settings);

namespace {
// The order must match the SFX enum, because a name's index is its enum value: "swipe" is at index
// 4 and SFX::swipe is 4. SfxName reads the table one way and Parse the other, so a new effect goes
// at the same place in both.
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
  // A negative value becomes a huge index in the cast, so the single upper check covers both ends
  // and yields an empty name.
  auto i = static_cast<size_t>(name);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

SoundPrefab SoundPrefab::Parse(const std::string& text, const std::string& path) {
  auto fail = [&](const std::string& reason) {
    throw std::runtime_error("sound table " + path + ": " + reason);
  };
  // With exceptions switched off, broken JSON comes back as a discarded value, and the error
  // thrown below can then name the file.
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("clips") || !root["clips"].is_array())
    fail("no list \"clips\"");
  SoundPrefab table;
  for (const auto& entry : root["clips"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("clip") || !entry["clip"].is_string())
      fail("an entry without a \"name\" and a \"clip\"");
    const std::string name = entry["name"].get<std::string>();
    auto known = std::find(kNames.begin(), kNames.end(), name);
    // One unknown name rejects the whole table, not just its entry.
    if (known == kNames.end()) fail("no effect is called " + name);
    table.clips.push_back({engine::Eng().audio().Clip(entry["clip"].get<std::string>()),
                           static_cast<SFX>(known - kNames.begin())});
  }
  return table;
}

std::shared_ptr<const SoundPrefab> SoundPrefab::Load(const std::string& path) {
  auto text = engine::Eng().resources().LoadText(path);
  if (!text) throw std::runtime_error("sound table " + path + ": no such file");
  return std::make_shared<const SoundPrefab>(Parse(*text, path));
}

std::shared_ptr<engine::AudioClip> SoundPrefab::GetClip(SFX name) const {
  // Searching from the back finds the last of several entries first.
  auto last = std::find_if(clips.rbegin(), clips.rend(), [name](const Sound& s) { return s.name == name; });
  return last == clips.rend() ? nullptr : last->clip;
}

void SoundManager::Configure(engine::Fields& fields) {
  fields.Get("soundPrefab", soundPrefabPath_);
}

void SoundManager::Awake() {
  // A later copy stands down; it cannot remove itself while it is being woken.
  if (instance_ && instance_.get() != this) {
    SetEnabled(false);
    return;
  }
  instance_ = this;
  auto& kids = node().children();
  // The children are told apart by order alone. A missing child leaves its player empty, which the
  // playing methods check for.
  if (!kids.empty()) sfxPlayer_ = kids[0]->GetComponent<engine::AudioSource>();
  if (kids.size() > 1) musicPlayer_ = kids[1]->GetComponent<engine::AudioSource>();
  KeepAcrossScenes(node());
  if (!soundPrefabPath_.empty()) soundPrefab = SoundPrefab::Load(soundPrefabPath_);
}

void SoundManager::PlaySFX(SFX name) {
  PlaySFX(soundPrefab ? soundPrefab->GetClip(name) : nullptr, 1.0f);
  // The listener is told whenever sound is on, even if the table had no clip for the effect.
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
  // A tune that is already playing goes on; the new clip does not replace it.
  if (!musicPlayer_ || musicPlayer_->isPlaying()) return;
  musicPlayer_->SetClip(clip);
  musicPlayer_->Play();
  // With music switched off the tune is still started and then paused at once, so ContinueMusic
  // has a clip to resume.
  if (Prefs::GetInt("MusicOn", 1) != 1) musicPlayer_->Pause();
}

bool SoundManager::IsMusicPlaying() const {
  return musicPlayer_ && musicPlayer_->isPlaying();
}

void SoundManager::StopMusic() {
  if (IsMusicPlaying()) musicPlayer_->Stop();
}

void SoundManager::PauseMusic() {
  engine::Log::Always("PAUSE MUSIC");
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
    // The preference is only checked when an effect starts, so those already sounding must be
    // stopped here.
    if (auto* s = SoundManager::Instance()) s->StopSFX();
    Prefs::SetInt("SoundOn", 0);
    return false;
  }
  Prefs::SetInt("SoundOn", 1);
  return true;
}

// Returns the new state, true for on. The preference changes even without a SoundManager, and the
// next PlayMusic obeys it.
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
