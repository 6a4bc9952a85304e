/*
 * Holds a colour as four floats, with operations that return a new colour.
 */
#pragma once

#include <cstdint>

namespace engine {

// A colour with straight alpha, each channel 0 to 1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  // Bits above the low 24 are ignored: 0xff8000 gives r 1, g 128/255 (about 0.502) and b 0.
  static constexpr Color Rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
