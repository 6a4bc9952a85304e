/*
 * Turns one seed into a repeatable stream of numbers, choices and shuffles. Every helper draws
 * through Next, so adding, dropping or reordering a call changes all later results.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace levels {

// A small deterministic generator (xoshiro256**), so that the same seed gives the same levels with any
// standard library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) {
    // The mixing step is one-to-one and its four inputs differ, so the words differ and the state
    // cannot be all zero, which would yield zeros for ever.
    for (auto& word : state_) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }

  std::uint64_t Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
  }

  // Whole number in [lo, hi].
  int Int(int lo, int hi) {
    // Needs lo <= hi. For [3, 7] the span is 5, so remainders 0 to 4 give 3 to 7.
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
  }

  // Real number in [0, 1).
  double Real() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  bool Chance(double p) { return Real() < p; }

  // The list must not be empty; the reference points into it.
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::swap(items[i - 1], items[static_cast<std::size_t>(Int(0, static_cast<int>(i) - 1))]);
    }
  }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::uint64_t state_[4];
};

}  // namespace levels
