#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;

// A mono clip in floating point, written out as 16-bit PCM.
class Clip {
 public:
  explicit Clip(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0) {}

  size_t size() const { return samples_.size(); }
  double seconds() const { return double(samples_.size()) / kRate; }
  double& at(size_t i) { return samples_[i]; }
  double at(size_t i) const { return samples_[i]; }

  // Adds `value` at sample i, ignoring samples past the end.
  void Mix(size_t i, double value) {
    if (i < samples_.size()) samples_[i] += value;
  }

  // Scales to the given peak and softens the first and last milliseconds against clicks.
  void Finish(double peak);
  double Peak() const;
  double Rms() const;
  bool WriteWav(const std::filesystem::path& file) const;

 private:
  std::vector<double> samples_;
};

// Repeatable white noise.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass filter; `cutoff` may change every sample.
class LowPass {
 public:
  double Step(double input, double cutoff);

 private:
  double state_ = 0;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(double midi);

// Wave shapes over one cycle, phase in cycles.
double Sine(double phase);
double Triangle(double phase);
// A square with its corners rounded off, soft enough for small speakers.
double SoftSquare(double phase);

// Attack then exponential decay; zero before 0.
double Pluck(double t, double attack, double decay);
// Attack, hold at 1, release to 0 over `release` after `length`.
double Pad(double t, double attack, double length, double release);

// Note events placed into a clip.
struct Voice {
  double start;        // seconds
  double length;       // seconds the note is held
  double frequency;    // Hz at the start
  double glideTo = 0;  // Hz at the end of `length`, 0 for none
  double amplitude = 1.0;
};

// A bell: a few inharmonic partials each dying away at its own rate.
void Bell(Clip& clip, const Voice& v, double decay = 0.6);
// A short plucked tone, triangle-based and darkening as it fades.
void PluckTone(Clip& clip, const Voice& v, double decay = 0.25);
// A sine blip with an optional pitch glide.
void Blip(Clip& clip, const Voice& v, double decay = 0.08);
// A soft buzz for refusals.
void Buzz(Clip& clip, const Voice& v);
// Filtered noise whose cutoff moves from `fromHz` to `toHz` over the length.
void Whoosh(Clip& clip, double start, double length, double fromHz, double toHz, double amplitude,
            std::uint32_t seed);

}  // namespace synth
