/*
 * Makes short sounds by adding voices into a Clip and writes the clip as a WAV file. Each
 * instrument turns its start time into a sample index, then per sample multiplies a wave by an
 * envelope, some through a LowPass, and adds the result with Mix, so voices may overlap and tails
 * past the end are dropped. Finish sets the level and fades the ends, so it belongs after the last
 * voice and before WriteWav.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace synth {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::ofstream& out, std::uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Frequency at time t of a voice that glides linearly over its length.
double FrequencyAt(const Voice& v, double t) {
  // A glide from 600 to 1200 Hz over 0.5 s gives 900 at 0.25 s, and the clamp holds 1200 through
  // the tail.
  if (v.glideTo <= 0 || v.length <= 0) return v.frequency;
  double k = std::clamp(t / v.length, 0.0, 1.0);
  return v.frequency + (v.glideTo - v.frequency) * k;
}

}  // namespace

double Clip::Peak() const {
  double peak = 0;
  for (double s : samples_) peak = std::max(peak, std::abs(s));
  return peak;
}

double Clip::Rms() const {
  double sum = 0;
  for (double s : samples_) sum += s * s;
  return samples_.empty() ? 0 : std::sqrt(sum / samples_.size());
}

void Clip::Finish(double peak) {
  double current = Peak();
  // A silent clip is left alone, since scaling would divide by zero.
  if (current > 0)
    for (double& s : samples_) s *= peak / current;
  // A longer, curved fade at the end, so that a ringing tail cut by the clip's length does not click.
  const size_t fadeIn = kRate / 500;
  // At most 3528 samples (80 ms). A 0.12 s clip has 5292 samples, so its fade takes a fifth, 1058.
  const size_t fadeOut = std::min<size_t>(kRate * 8 / 100, samples_.size() / 5);
  for (size_t i = 0; i < fadeIn && i < samples_.size(); ++i) samples_[i] *= double(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; ++i) {
    double k = double(i) / fadeOut;
    samples_[samples_.size() - 1 - i] *= k * k;
  }
}

bool Clip::WriteWav(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary);
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples_.size() * 2);
  out.write("RIFF", 4);
  // This size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk and 8
  // for the data header make 36. With 1000 samples the field holds 2036 and the file has 2044
  // bytes.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (double s : samples_) {
    // Clamped first, because a louder sample would wrap round to the opposite sign in 16 bits.
    long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return static_cast<bool>(out);
}

double LowPass::Step(double input, double cutoff) {
  // The share of the gap to the input closed per sample: about 0.04 at 300 Hz and 0.53 at 5300 Hz.
  // The floor of 10 Hz keeps it above zero, so the filter always moves.
  double a = 1 - std::exp(-kTau * std::max(cutoff, 10.0) / kRate);
  state_ += a * (input - state_);
  return state_;
}

// Twelve steps double the frequency: 81 gives 880 Hz, 57 gives 220.
double Note(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

double Sine(double phase) {
  return std::sin(kTau * phase);
}

double Triangle(double phase) {
  // The floor keeps p in [0, 1) for negative phases too. The wave starts at -1, crosses 0 at 0.25
  // and peaks at 0.5.
  double p = phase - std::floor(phase);
  return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

double SoftSquare(double phase) {
  return std::tanh(3 * Sine(phase));
}

double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  // An attack of 0 never reaches the division, since t is already at least 0.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Release starts at length, so attack must not be longer, or the level jumps down when the ramp
// ends.
double Pad(double t, double attack, double length, double release) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  if (t < length) return 1;
  if (t < length + release) return 1 - (t - length) / release;
  return 0;
}

void Bell(Clip& clip, const Voice& v, double decay) {
  // Each row holds a frequency ratio, a level and a share of the decay. The levels add up to 1.56,
  // which the 0.6 below brings to 0.936, so one bell at amplitude 1 stays under full scale.
  const double partials[][3] = {{1, 1, 1}, {2.0, 0.35, 0.6}, {3.01, 0.15, 0.4}, {4.2, 0.06, 0.25}};
  size_t first = static_cast<size_t>(v.start * kRate);
  // Five decays take the slowest partial below 1% of its level.
  size_t count = static_cast<size_t>((v.length + decay * 5) * kRate);
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    double s = 0;
    for (const auto& p : partials) s += p[1] * Pluck(t, 0.004, decay * p[2]) * Sine(v.frequency * p[0] * t);
    clip.Mix(first + i, v.amplitude * s * 0.6);
  }
}

void PluckTone(Clip& clip, const Voice& v, double decay) {
  size_t first = static_cast<size_t>(v.start * kRate);
  size_t count = static_cast<size_t>((v.length + decay * 5) * kRate);
  LowPass filter;
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    // Phase is summed step by step because the frequency moves. Multiplying it by t would
    // overshoot: a glide from 600 to 1200 Hz would sound at 1800 by its end.
    phase += FrequencyAt(v, t) / kRate;
    double env = Pluck(t, 0.005, decay);
    double raw = 0.7 * Triangle(phase) + 0.3 * Sine(2 * phase);
    clip.Mix(first + i, v.amplitude * env * filter.Step(raw, 300 + 5000 * env));
  }
}

void Blip(Clip& clip, const Voice& v, double decay) {
  size_t first = static_cast<size_t>(v.start * kRate);
  size_t count = static_cast<size_t>((v.length + decay * 6) * kRate);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    phase += FrequencyAt(v, t) / kRate;
    // The huge decay makes Pluck hold at practically 1 after its attack; the real fade starts at
    // v.length, so the tail is counted from there.
    double env = t < v.length ? Pluck(t, 0.003, 1e9) : std::exp(-(t - v.length) / decay);
    clip.Mix(first + i, v.amplitude * env * (Sine(phase) + 0.15 * Sine(2 * phase)));
  }
}

void Buzz(Clip& clip, const Voice& v) {
  size_t first = static_cast<size_t>(v.start * kRate);
  // The extra 0.05 s covers the 0.04 s release.
  size_t count = static_cast<size_t>((v.length + 0.05) * kRate);
  LowPass filter;
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    phase += FrequencyAt(v, t) / kRate;
    double env = Pad(t, 0.008, v.length, 0.04);
    clip.Mix(first + i, v.amplitude * env * filter.Step(SoftSquare(phase), 900));
  }
}

void Whoosh(Clip& clip, double start, double length, double fromHz, double toHz, double amplitude,
            std::uint32_t seed) {
  Noise noise(seed);
  LowPass low, low2;
  size_t first = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(length * kRate);
  for (size_t i = 0; i < count; ++i) {
    double k = double(i) / count;
    // Moves by equal ratios, not equal steps: from 6000 to 500 Hz the halfway point is about 1732.
    // Both ends must be above zero.
    double cutoff = fromHz * std::pow(toHz / fromHz, k);
    double env = std::sin(std::numbers::pi * k);
    // Two filters in a row cut the highs more steeply; each needs its own state.
    double s = low2.Step(low.Step(noise.Next(), cutoff), cutoff);
    // The squared sine starts at 0, reaches half at a quarter of the length and peaks in the
    // middle.
    clip.Mix(first + i, amplitude * env * env * s * 3);
  }
}

}  // namespace synth
