#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A decoded sound, by resource path. Without a sound device it holds no samples and plays silently.
class AudioClip {
 public:
  AudioClip(std::string path, Mix_Chunk* chunk, float length)
      : path_(std::move(path)), chunk_(chunk), length_(length) {}
  const std::string& path() const { return path_; }
  // Seconds; 0 when not decoded.
  float length() const { return length_; }

  Mix_Chunk* chunk() const { return chunk_; }
  void Release() { chunk_ = nullptr; }

 private:
  std::string path_;
  Mix_Chunk* chunk_;
  float length_;
};

// One playing sound, as the device reports it; stale once the sound has ended and its channel is reused.
struct Voice {
  int channel = -1;
  std::uint64_t serial = 0;
  bool loop = false;
  explicit operator bool() const { return serial != 0; }
};

// The sound device and the clips. With no device (or sound turned off) everything still works and is
// silent: looping sounds count as playing until stopped, others end at once.
class Audio {
 public:
  explicit Audio(bool enabled);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool available() const { return available_; }

  // The clip at resources path `path` ("Sounds/ClickSound", a .wav or .ogg), read once; null with a log
  // line when there is no such file.
  std::shared_ptr<AudioClip> Clip(const std::string& path);

  // `volume` 0..1.
  Voice Start(const AudioClip& clip, float volume, bool loop);
  bool IsPlaying(const Voice& voice) const;
  void Stop(const Voice& voice);
  void SetVolume(const Voice& voice, float volume);
  void Pause(const Voice& voice);
  void Resume(const Voice& voice);

 private:
  bool Owns(const Voice& voice) const;

  bool available_ = false;
  std::map<std::filesystem::path, std::shared_ptr<AudioClip>> clips_;
  std::vector<std::uint64_t> channelSerial_;  // the voice each channel last started
  std::vector<std::uint64_t> silentLoops_;    // looping voices "playing" without a device
  std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
