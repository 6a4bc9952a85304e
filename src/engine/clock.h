#pragma once

#include <atomic>
#include <cstdint>
#include <random>

namespace engine {

// Frame time. A frame is always 1/60 s of game time; the time scale slows or stops the scaled clock.
class Time {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  float deltaTime() const { return static_cast<float>(kFrameSeconds * timeScale_); }
  float unscaledDeltaTime() const { return static_cast<float>(kFrameSeconds); }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::int64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  void Advance() {
    ++frameCount_;
    time_ += kFrameSeconds * timeScale_;
    unscaledTime_ += kFrameSeconds;
  }

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  std::int64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
};

// The wall clock, given to the engine so that tests can run hours in seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual double NowMs() const = 0;
  // Called once a frame with the frame's game length; a simulated clock moves on by it.
  virtual void OnFrame(double seconds) { (void)seconds; }
};

class SystemClock : public Clock {
 public:
  double NowMs() const override;
};

// A clock that moves only with frames (and by explicit jumps), starting at a given moment. It moves on the
// frame loop only, but may be read from any thread (the embedded server answers by it).
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(double startMs) : nowMs_(startMs) {}
  double NowMs() const override { return nowMs_.load(); }
  void OnFrame(double seconds) override { nowMs_.store(nowMs_.load() + seconds * 1000.0); }
  void Jump(double ms) { nowMs_.store(nowMs_.load() + ms); }

 private:
  std::atomic<double> nowMs_;
};

// The game's one random generator; a seed repeats a run.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
  void Seed(std::uint64_t seed) { generator_.seed(seed); }
  // Uniform in [0, 1).
  float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_); }
  // Uniform in [min, max), as an integer; min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator_);
  }
  float Range(float min, float max) { return min + (max - min) * Value(); }
  std::mt19937_64& generator() { return generator_; }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
