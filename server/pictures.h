#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

// An RGBA picture drawn from a few antialiased shapes, and its PNG bytes. The server hands out the
// wheel icons and the default avatar without any picture files of its own.
class Picture {
 public:
  struct Colour {
    std::uint8_t r, g, b, a = 255;
  };

  Picture(int width, int height);

  void Circle(float cx, float cy, float radius, Colour c);
  void Ring(float cx, float cy, float radius, float thickness, Colour c);
  // A square standing on a corner.
  void Rhombus(float cx, float cy, float halfWidth, float halfHeight, Colour c);
  void RoundedBox(float x0, float y0, float x1, float y1, float radius, Colour c);
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Colour c);

  // PNG with stored (uncompressed) deflate blocks: small pictures need no compressor.
  std::string Png() const;

 private:
  template <typename Distance>
  void Fill(Colour c, Distance signedDistance);

  int width_, height_;
  std::vector<float> rgba_;  // premultiplied, 0..1
};

// The icon of a wheel slot of the given reward type.
std::string WheelIconPng(int type);
std::string AvatarPng();

}  // namespace devserver
