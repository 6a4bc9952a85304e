/*
 * Opens the mixer, loads and caches clips, and controls sounds through Voice values. Start gives
 * each voice a new serial and stamps it on the channel that plays it; the other calls act on a
 * channel only while the two still match. An old voice therefore cannot stop or change a later
 * sound on the same channel. Without a device, clips hold no chunk and looping voices are tracked
 * by serial alone.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannelCount = 32;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: Mix_Volume
// takes a negative volume as a query and changes nothing.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Seconds of sound in a chunk decoded for the opened device.
float LengthOf(const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0)
    return 0.0f;
  // For 16-bit stereo at 44100 Hz a second takes 2 * 2 * 44100 = 176400 bytes, so a chunk of 88200
  // bytes lasts 0.5 s.
  int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSample * channels * frequency);
}

}  // namespace

Audio::Audio(bool enabled) {
  if (!enabled) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no sound device, running silent: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    Log::Info(std::string("no sound device, running silent: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Zero marks a channel no voice owns; serials are handed out from 1.
  channelSerial_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannelCount)), 0);
  available_ = true;
}

Audio::~Audio() {
  if (!available_) return;
  // Playback stops before the chunks are freed, since a playing channel still reads its samples.
  Mix_HaltChannel(-1);
  for (auto& [file, clip] : clips_) {
    if (clip->chunk()) Mix_FreeChunk(clip->chunk());
    clip->Release();  // sources may still hold the clip; it stays, silent
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> Audio::Clip(const std::string& path) {
  auto file = Eng().resources().Find(path, {".wav", ".ogg"});
  if (!file) {
    Log::Error(path + ": no such sound");
    return nullptr;
  }
  // Keyed by the file found, so different paths to one file share a clip. A failed load is not
  // stored and is tried again on the next request.
  if (auto it = clips_.find(*file); it != clips_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (available_) {
    chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) {
      Log::Error(path + ": cannot read the sound: " + Mix_GetError());
      return nullptr;
    }
  }
  auto clip = std::make_shared<AudioClip>(path, chunk, LengthOf(chunk));
  clips_[*file] = clip;
  return clip;
}

bool Audio::Owns(const Voice& voice) const {
  return voice.channel >= 0 && static_cast<size_t>(voice.channel) < channelSerial_.size() &&
         channelSerial_[static_cast<size_t>(voice.channel)] == voice.serial;
}

Voice Audio::Start(const AudioClip& clip, float volume, bool loop) {
  Voice voice{-1, nextSerial_++, loop};
  if (!available_ || !clip.chunk()) {
    // A voice that is not looping is left out, so it reads as ended at once.
    if (loop) silentLoops_.push_back(voice.serial);
    return voice;
  }
  int channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: make more and try once again.
    int count = Mix_AllocateChannels(static_cast<int>(channelSerial_.size()) * 2);
    // Doubling, as from 32 to 64, keeps the existing serials, so voices already playing stay
    // valid.
    channelSerial_.resize(static_cast<size_t>(count), 0);
    channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
  }
  if (channel < 0) return voice;  // nothing to hear; the voice reads as ended
  Mix_Volume(channel, MixerVolume(volume));
  channelSerial_[static_cast<size_t>(channel)] = voice.serial;
  voice.channel = channel;
  return voice;
}

bool Audio::IsPlaying(const Voice& voice) const {
  if (!voice) return false;
  if (voice.channel < 0)
    return std::find(silentLoops_.begin(), silentLoops_.end(), voice.serial) != silentLoops_.end();
  return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

void Audio::Stop(const Voice& voice) {
  std::erase(silentLoops_, voice.serial);
  if (Owns(voice)) {
    Mix_HaltChannel(voice.channel);
    // Disowns the channel, so further calls with this voice do nothing.
    channelSerial_[static_cast<size_t>(voice.channel)] = 0;
  }
}

void Audio::SetVolume(const Voice& voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void Audio::Pause(const Voice& voice) {
  if (Owns(voice)) Mix_Pause(voice.channel);
}

void Audio::Resume(const Voice& voice) {
  if (Owns(voice)) Mix_Resume(voice.channel);
}

}  // namespace engine
