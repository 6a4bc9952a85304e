#include "pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace devserver {
namespace {

void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  static const auto kTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = from; i < bytes.size(); ++i)
    c = kTable[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  PutU32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png += type;
  png += data;
  PutU32(png, Crc32(png, start));
}

// Zlib stream of stored blocks.
std::string Zlib(const std::string& raw) {
  std::string out = "\x78\x01";
  constexpr std::size_t kMaxBlock = 65535;
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min(kMaxBlock, raw.size() - pos);
    const bool last = pos + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xff);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xff);
    out += static_cast<char>((~n >> 8) & 0xff);
    out.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  std::uint32_t a = 1, b = 0;
  for (char ch : raw) {
    a = (a + static_cast<std::uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  PutU32(out, (b << 16) | a);
  return out;
}

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Distance from p to segment ab.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return Length(px - ax - t * dx, py - ay - t * dy);
}

// Where pixel (x, y) of a picture `width` across starts in its RGBA floats.
std::size_t PixelOffset(int x, int y, int width) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

}  // namespace

Picture::Picture(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width * height * 4), 0.0f) {}

template <typename Distance>
void Picture::Fill(Colour c, Distance signedDistance) {
  const float alpha = c.a / 255.0f;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // One pixel of soft edge.
      const float cover = std::clamp(0.5f - signedDistance(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * alpha;
      if (cover <= 0) continue;
      float* px = &rgba_[PixelOffset(x, y, width_)];
      const float src[4] = {c.r / 255.0f * cover, c.g / 255.0f * cover, c.b / 255.0f * cover, cover};
      for (int i = 0; i < 4; ++i) px[i] = src[i] + px[i] * (1 - cover);
    }
  }
}

void Picture::Circle(float cx, float cy, float radius, Colour c) {
  Fill(c, [=](float x, float y) { return Length(x - cx, y - cy) - radius; });
}

void Picture::Ring(float cx, float cy, float radius, float thickness, Colour c) {
  Fill(c, [=](float x, float y) { return std::abs(Length(x - cx, y - cy) - radius) - thickness / 2; });
}

void Picture::Rhombus(float cx, float cy, float halfWidth, float halfHeight, Colour c) {
  Fill(c, [=](float x, float y) {
    const float scale = std::min(halfWidth, halfHeight);
    return (std::abs(x - cx) / halfWidth + std::abs(y - cy) / halfHeight - 1) * scale;
  });
}

void Picture::RoundedBox(float x0, float y0, float x1, float y1, float radius, Colour c) {
  Fill(c, [=](float x, float y) {
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    const float qx = std::abs(x - (x0 + x1) / 2) - hx, qy = std::abs(y - (y0 + y1) / 2) - hy;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  });
}

void Picture::Triangle(float ax, float ay, float bx, float by, float cx, float cy, Colour c) {
  Fill(c, [=](float x, float y) {
    const float d = std::min(
        {Segment(x, y, ax, ay, bx, by), Segment(x, y, bx, by, cx, cy), Segment(x, y, cx, cy, ax, ay)});
    auto side = [&](float px, float py, float qx, float qy) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    const float s1 = side(ax, ay, bx, by), s2 = side(bx, by, cx, cy), s3 = side(cx, cy, ax, ay);
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
  });
}

std::string Picture::Png() const {
  std::string raw;
  raw.reserve(static_cast<std::size_t>(height_) * (static_cast<std::size_t>(width_) * 4 + 1));
  for (int y = 0; y < height_; ++y) {
    raw += '\0';  // no row filter
    for (int x = 0; x < width_; ++x) {
      const float* px = &rgba_[PixelOffset(x, y, width_)];
      const float a = px[3];
      for (int i = 0; i < 3; ++i)
        raw += static_cast<char>(a > 0 ? std::lround(std::min(1.0f, px[i] / a) * 255) : 0);
      raw += static_cast<char>(std::lround(a * 255));
    }
  }
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(width_));
  PutU32(header, static_cast<std::uint32_t>(height_));
  header += "\x08\x06";  // 8 bits, RGBA
  header += std::string(3, '\0');
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Zlib(raw));
  Chunk(png, "IEND", "");
  return png;
}

std::string WheelIconPng(int type) {
  constexpr int kSize = 96;
  constexpr float kMid = kSize / 2.0f;
  Picture p(kSize, kSize);
  const Picture::Colour white{255, 255, 255};
  switch (type) {
    case 1:  // gold: a coin
      p.Circle(kMid, kMid, 40, {214, 150, 30});
      p.Circle(kMid, kMid, 33, {255, 205, 60});
      p.RoundedBox(kMid - 5, kMid - 18, kMid + 5, kMid + 18, 4, {214, 150, 30});
      break;
    case 2:  // diamonds
      p.Rhombus(kMid, kMid, 30, 40, {40, 150, 230});
      p.Rhombus(kMid, kMid - 8, 16, 22, {150, 220, 255});
      break;
    case 3:  // tickets
      p.RoundedBox(10, 26, 86, 70, 8, {240, 120, 60});
      p.RoundedBox(30, 40, 66, 56, 4, {255, 210, 170});
      break;
    case 4:  // stamina: a heart
      p.Circle(34, 38, 18, {235, 70, 90});
      p.Circle(62, 38, 18, {235, 70, 90});
      p.Triangle(17, 44, 79, 44, kMid, 82, {235, 70, 90});
      p.Circle(30, 33, 6, {255, 170, 180});
      break;
    case 10001:  // undo: a left arrow
      p.Circle(kMid, kMid, 40, {140, 90, 220});
      p.Triangle(18, kMid, 44, 26, 44, 70, white);
      p.RoundedBox(40, 40, 76, 56, 6, white);
      break;
    case 10002:  // hint: a bulb
      p.Circle(kMid, kMid, 40, {250, 190, 40});
      p.Circle(kMid, 42, 18, white);
      p.RoundedBox(kMid - 9, 56, kMid + 9, 72, 3, white);
      break;
    default:  // shuffle: two crossed arrows
      p.Circle(kMid, kMid, 40, {50, 180, 120});
      p.RoundedBox(22, 34, 66, 44, 4, white);
      p.Triangle(64, 26, 78, 39, 64, 52, white);
      p.RoundedBox(30, 52, 74, 62, 4, white);
      p.Triangle(32, 44, 18, 57, 32, 70, white);
      break;
  }
  return p.Png();
}

std::string AvatarPng() {
  constexpr int kSize = 128;
  Picture p(kSize, kSize);
  p.Circle(64, 64, 62, {40, 60, 120});
  p.Circle(64, 50, 22, {230, 235, 250});
  p.RoundedBox(30, 80, 98, 116, 22, {230, 235, 250});
  p.Ring(64, 64, 60, 4, {120, 160, 240});
  return p.Png();
}

}  // namespace devserver
