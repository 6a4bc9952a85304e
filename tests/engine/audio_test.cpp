/*
 * Runs the same playback steps with sound switched off, with a driver that does not exist and with
 * SDL's dummy driver, and expects the sources to report the same states each time. The fixture
 * writes a short WAV into a scratch asset folder and collects the log before Start makes the
 * engine, so lines logged while audio opens are caught too. What differs between the tests is
 * whether audio is available and what gets logged.
 */
#include "engine/audio.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

using namespace engine;

namespace {

// Writes a quiet 16-bit mono tone of `seconds`.
void WriteTone(const std::filesystem::path& file, float seconds) {
  const int rate = 22050;
  // For 0.5 s this is 11025 samples, so 22050 bytes of data.
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  // Writes the number's bytes as they lie in memory, which suits WAV's little-endian fields on a
  // little-endian machine.
  auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
  // the data chunk's header, then the samples.
  u32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);
  u16(out, 1);
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, samples * 2);
  // The sign flips every 50 samples, so a period is 100 samples: a square wave of about 220 Hz.
  for (std::uint32_t i = 0; i < samples; ++i) u16(out, static_cast<std::uint16_t>((i / 50) % 2 ? 800 : -800));
}

// An engine over a scratch asset folder holding one sound, with the log collected.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("qb-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "resources" / "Sounds");
    WriteTone(dir_ / "resources" / "Sounds" / "Tone.wav", 0.5f);
    Log::SetSink(
        [this](LogLevel level, std::string_view line) { log_.emplace_back(level, std::string(line)); });
  }
  void TearDown() override {
    // The engine goes first, while its asset folder and the log sink still exist; the sink is then
    // dropped because it captures this fixture.
    engine_.reset();
    Log::SetSink({});
    std::filesystem::remove_all(dir_);
  }
  void Start(bool audio, const char* driver = nullptr) {
    // Set before the engine is made, as SDL reads it when audio opens. It holds for the whole
    // process, not just for this engine.
    if (driver) setenv("SDL_AUDIODRIVER", driver, 1);
    EngineOptions options;
    options.assetsDir = dir_;
    options.drawing = false;
    options.audio = audio;
    options.clock = std::make_unique<SimulatedClock>(1.7e12);
    engine_ = std::make_unique<Engine>(std::move(options));
  }
  AudioSource* Source() {
    Object* o = engine_->scenes().AddRoot(std::make_unique<Object>("Music"));
    return o->AddComponent<AudioSource>();
  }

  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
  std::vector<std::pair<LogLevel, std::string>> log_;
};

// Plays a looping source, a one-shot, changes volume and mute, stops, and hides the object.
void Exercise(Engine& engine, AudioSource& music) {
  music.SetClip("Sounds/Tone");
  // A failed ASSERT leaves only this helper; the calling test carries on after it.
  ASSERT_TRUE(music.clip());
  music.SetLoop(true);
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  music.SetVolume(0.0f);  // the music switch turned off: still running, silent
  EXPECT_TRUE(music.isPlaying());
  music.SetVolume(1.0f);
  music.SetMute(true);
  music.PlayOneShot("Sounds/Tone", 0.5f);
  music.Pause();
  music.UnPause();
  engine.Step(false);
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  music.Play();
  // Hiding the object stops a looping source that would otherwise play on.
  music.node().SetActive(false);
  EXPECT_FALSE(music.isPlaying());
}

}  // namespace

TEST_F(AudioTest, WithoutSoundEverythingWorksSilently) {
  Start(false);
  EXPECT_FALSE(engine_->audio().available());
  AudioSource* music = Source();
  Exercise(*engine_, *music);
  EXPECT_TRUE(log_.empty());

  // A missing clip gives null and one error line that names the path, even with sound off.
  EXPECT_EQ(engine_->audio().Clip("Sounds/Missing"), nullptr);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].first, LogLevel::Error);
  EXPECT_NE(log_[0].second.find("Sounds/Missing"), std::string::npos);
}

TEST_F(AudioTest, NoSoundDeviceIsOneInformationLine) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied, because the setenv in Start may invalidate the pointer that getenv returned.
  std::string keep = previous ? previous : "";
  Start(true, "no-such-device");
  previous ? setenv("SDL_AUDIODRIVER", keep.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(engine_->audio().available());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].first, LogLevel::Info);
  Exercise(*engine_, *Source());
  // Still the one line from opening: playing without a device adds nothing to the log.
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(AudioTest, OnADevicePlaysAndStops) {
  Start(true, "dummy");
  // A build of SDL may lack the dummy driver, so the test is skipped there rather than failed.
  if (!engine_->audio().available()) GTEST_SKIP() << "no dummy sound device here";
  auto clip = engine_->audio().Clip("Sounds/Tone");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  EXPECT_EQ(engine_->audio().Clip("Sounds/Tone"), clip);  // cached
  Exercise(*engine_, *Source());
  EXPECT_TRUE(log_.empty());
}
