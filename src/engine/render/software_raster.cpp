#include "engine/render/software_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/draw_list.h"

namespace engine {
namespace {

// SDL places a triangle's corners in fixed point with one bit below the pixel.
constexpr int kFixedBits = 1;
// Corners farther out than this, or pictures larger than this, are left to SDL: within it none of its sums
// overflow, so the same sums here give the same pixels.
constexpr float kFarthestCorner = 4096.0f;
constexpr int kLargestPicture = 8192;

struct Point {
  int x = 0, y = 0;
};

// AB x AC, in SDL's int arithmetic.
int Cross(const Point& a, const Point& b, int cx, int cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The top-left rule: which edges own the pixels whose centres lie on them.
bool TopLeft(const Point& a, const Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether SDL's software renderer draws some pair of these triangles as one rectangle: two triangles in a
// row that share two corners, lie across an axis-aligned rectangle and have one colour. (Its own test,
// with its own comparisons, so that it decides alike.)
bool TakesRectangles(const SDL_Vertex* v, const int* indices, int count) {
  int prev[3] = {-1, -1, -1};
  for (int i = 0; i + 2 < count; i += 3) {
    const int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
    if (prev[0] == -1) {
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
      continue;
    }
    int shared = 0;
    for (int p : prev) shared += p == k0 || p == k1 || p == k2;
    if (shared == 2) {
      float x0 = v[k0].position.x, y0 = v[k0].position.y;
      float x1 = v[k1].position.x, y1 = v[k1].position.y;
      float x2 = v[k2].position.x, y2 = v[k2].position.y;
      int a = 0, b = 0;
      if (x0 <= x1 && y0 <= y1)
        a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
      else
        a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
      if (x0 >= x1 && y0 >= y1)
        b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
      else
        b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
      const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
      const int c2 = (prev[0] != a && prev[0] != b)   ? prev[0]
                     : (prev[1] != a && prev[1] != b) ? prev[1]
                                                      : prev[2];
      x0 = v[a].position.x, y0 = v[a].position.y;
      x1 = v[b].position.x, y1 = v[b].position.y;
      auto rectangle = [&](int third) {
        const float x = v[third].position.x, y = v[third].position.y;
        return (x0 == x && y1 == y) || (y0 == y && x1 == x);
      };
      if (rectangle(c) && rectangle(c2) && SameColour(v[a].color, v[b].color) &&
          SameColour(v[a].color, v[c].color) && SameColour(v[a].color, v[c2].color))
        return true;
    }
    prev[0] = k0, prev[1] = k1, prev[2] = k2;
  }
  return false;
}

// A picture's pixel layout, as far as drawing needs it: 32 bits, a byte for each channel.
struct Layout {
  int r = 0, g = 0, b = 0, a = 0;
  bool alpha = false;
  Uint32 colourMask = 0;
};

bool LayoutOf(const SDL_PixelFormat* f, Layout& layout) {
  if (f->BytesPerPixel != 4 || f->Rloss || f->Gloss || f->Bloss || f->palette ||
      f->format == SDL_PIXELFORMAT_ARGB2101010)
    return false;
  if (f->Rshift % 8 || f->Gshift % 8 || f->Bshift % 8) return false;
  layout.r = f->Rshift, layout.g = f->Gshift, layout.b = f->Bshift;
  layout.alpha = f->Amask != 0;
  if (layout.alpha && (f->Aloss || f->Ashift % 8)) return false;
  layout.a = f->Ashift;
  layout.colourMask = f->Rmask | f->Gmask | f->Bmask;
  return true;
}

// Whether the picture lies as ARGB8888 (or XRGB8888) does: blue, green, red and alpha from the lowest byte.
bool LikeArgb(const Layout& out) {
  return out.b == 0 && out.g == 8 && out.r == 16 && (!out.alpha || out.a == 24);
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, exactly: x * 0x8081 >> 23 equals it for every x below 65536.
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
#endif

// One triangle as SDL sets it up: the pixels it may touch, clipped, and its three edge functions at the
// centre of the first of them, with their steps along a row and down a column.
struct Triangle {
  SDL_Rect box{};
  std::int64_t area = 0;
  int w[3]{}, alongRow[3]{}, downColumn[3]{}, bias[3]{};
  SDL_Color colour{};
  // The texture's corners, as SDL holds them for stepping: s2 scaled by the area, and the differences.
  std::int64_t s2xArea = 0, s2yArea = 0;
  int s20x = 0, s21x = 0, s20y = 0, s21y = 0;
};

// Sets up triangle `k` of the mesh; false when SDL would draw none of it. Sets `alike` to false when the
// arithmetic would leave what SDL's does (an overflow, a texel outside the picture).
bool SetUp(const SDL_Vertex* v, const int k[3], const SDL_Rect& clip, const SDL_Surface* target,
           const Texture* texture, Triangle& t, bool& alike) {
  Point d[3], s[3];
  for (int i = 0; i < 3; ++i) {
    const SDL_Vertex& vertex = v[k[i]];
    if (!(std::abs(vertex.position.x) < kFarthestCorner && std::abs(vertex.position.y) < kFarthestCorner)) {
      alike = false;
      return false;
    }
    // As SDL queues them: truncated to whole pixels, then into fixed point.
    d[i] = {static_cast<int>(vertex.position.x) * (1 << kFixedBits),
            static_cast<int>(vertex.position.y) * (1 << kFixedBits)};
    if (texture)
      s[i] = {static_cast<int>(vertex.tex_coord.x * static_cast<float>(texture->width())),
              static_cast<int>(vertex.tex_coord.y * static_cast<float>(texture->height()))};
  }
  if (!SameColour(v[k[0]].color, v[k[1]].color) || !SameColour(v[k[1]].color, v[k[2]].color)) {
    alike = false;
    return false;
  }
  t.colour = v[k[0]].color;
  int area = Cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return false;
  const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  SDL_Rect box{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits,
               (maxY - minY) >> kFixedBits};
  const SDL_Rect whole{0, 0, target->w, target->h};
  SDL_IntersectRect(&box, &whole, &box);
  SDL_IntersectRect(&box, &clip, &box);
  if (box.w <= 0 || box.h <= 0) return false;
  t.box = box;

  if (texture) {
    // SDL steps up to the largest texel included, so the largest corners are taken one texel in.
    const int sMinX = std::min({s[0].x, s[1].x, s[2].x}), sMaxX = std::max({s[0].x, s[1].x, s[2].x});
    const int sMinY = std::min({s[0].y, s[1].y, s[2].y}), sMaxY = std::max({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
      if (sMaxX > sMinX && p.x == sMaxX) --p.x;
      if (sMaxY > sMinY && p.y == sMaxY) --p.y;
      if (p.x < 0 || p.y < 0 || p.x >= texture->width() || p.y >= texture->height()) {
        alike = false;
        return false;
      }
    }
  }

  const bool clockwise = area > 0;
  area = std::abs(area);
  t.area = area;
  const int sign = clockwise ? 1 : -1;
  t.alongRow[0] = sign * ((d[1].y - d[2].y) << kFixedBits);
  t.alongRow[1] = sign * ((d[2].y - d[0].y) << kFixedBits);
  t.alongRow[2] = sign * ((d[0].y - d[1].y) << kFixedBits);
  t.downColumn[0] = sign * ((d[2].x - d[1].x) << kFixedBits);
  t.downColumn[1] = sign * ((d[0].x - d[2].x) << kFixedBits);
  t.downColumn[2] = sign * ((d[1].x - d[0].x) << kFixedBits);
  // From the centre of the box's first pixel.
  const int px = (box.x << kFixedBits) + (1 << kFixedBits) / 2,
            py = (box.y << kFixedBits) + (1 << kFixedBits) / 2;
  t.w[0] = sign * Cross(d[1], d[2], px, py);
  t.w[1] = sign * Cross(d[2], d[0], px, py);
  t.w[2] = sign * Cross(d[0], d[1], px, py);
  t.bias[0] = TopLeft(d[1], d[2], clockwise) ? 0 : -1;
  t.bias[1] = TopLeft(d[2], d[0], clockwise) ? 0 : -1;
  t.bias[2] = TopLeft(d[0], d[1], clockwise) ? 0 : -1;

  if (texture) {
    // SDL keeps s2 times the area in an int.
    const std::int64_t sx = static_cast<std::int64_t>(s[2].x) * area,
                       sy = static_cast<std::int64_t>(s[2].y) * area;
    if (sx > INT32_MAX || sy > INT32_MAX) {
      alike = false;
      return false;
    }
    t.s2xArea = sx, t.s2yArea = sy;
    t.s20x = s[0].x - s[2].x, t.s21x = s[1].x - s[2].x;
    t.s20y = s[0].y - s[2].y, t.s21y = s[1].y - s[2].y;
  }
  return true;
}

// The span of row `row` inside the triangle, as first and last pixel of the box; false when it is empty.
bool Span(const Triangle& t, int row, int w[3], int& first, int& last) {
  first = 0;
  last = t.box.w - 1;
  for (int e = 0; e < 3; ++e) {
    w[e] = t.w[e] + row * t.downColumn[e];
    const std::int64_t a = static_cast<std::int64_t>(w[e]) + t.bias[e], step = t.alongRow[e];
    if (step == 0) {
      if (a < 0) return false;
    } else if (step > 0) {
      if (a < 0) first = static_cast<int>(std::max<std::int64_t>(first, (-a + step - 1) / step));
    } else {
      if (a < 0) return false;
      last = static_cast<int>(std::min<std::int64_t>(last, a / -step));
    }
  }
  return first <= last;
}

// A coordinate stepped along a row: numerator / area, kept as quotient and remainder.
struct Stepper {
  std::int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
  void Start(std::int64_t numerator, std::int64_t step, std::int64_t a) {
    area = a;
    q = numerator / a;
    r = numerator % a;
    dq = FloorDiv(step, a);
    dr = step - dq * a;
  }
  // (Without a branch: where the remainder carries over is as good as random.)
  void Next() {
    r += dr;
    const std::int64_t carry = (area - 1 - r) >> 63;  // -1 when r >= area
    q += dq - carry;
    r -= area & carry;
  }
};

// Blends a texel over a pixel as SDL's slow triangle blitter does, with the triangle's colour.
template <bool kAlpha>
void BlendTexel(Uint32 texel, Uint32* pixel, const Layout& out, const SDL_Color& c, bool modColour,
                bool modAlpha) {
  unsigned sA = texel >> 24, sR = (texel >> 16) & 0xff, sG = (texel >> 8) & 0xff, sB = texel & 0xff;
  if (modAlpha) sA = sA * c.a / 255;
  if (sA == 0) {
    // Nothing shows; SDL still writes the pixel back, without the byte it does not use.
    if constexpr (!kAlpha) *pixel &= out.colourMask;
    return;
  }
  if (modColour) {
    sR = sR * c.r / 255;
    sG = sG * c.g / 255;
    sB = sB * c.b / 255;
  }
  if (sA < 255) {
    sR = sR * sA / 255;
    sG = sG * sA / 255;
    sB = sB * sA / 255;
  }
  const Uint32 p = *pixel;
  const unsigned inverse = 255 - sA;
  const unsigned dR = sR + inverse * ((p >> out.r) & 0xff) / 255;
  const unsigned dG = sG + inverse * ((p >> out.g) & 0xff) / 255;
  const unsigned dB = sB + inverse * ((p >> out.b) & 0xff) / 255;
  Uint32 result = (dR << out.r) | (dG << out.g) | (dB << out.b);
  if constexpr (kAlpha) result |= (sA + inverse * ((p >> out.a) & 0xff) / 255) << out.a;
  *pixel = result;
}

#if defined(__SSE2__)
// BlendTexel for a picture laid out as ARGB8888, with the four channels in 16-bit lanes at once. Each of
// SDL's steps is taken for every channel, also where SDL leaves it out: a product with 255 divided by 255
// changes nothing.
template <bool kAlpha>
struct TexelBlender {
  explicit TexelBlender(const SDL_Color& c)
      : colour(_mm_setr_epi16(c.b, c.g, c.r, c.a, 0, 0, 0, 0)),
        opaqueAlpha(_mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 0)),
        colours(_mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0)),
        plain(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {}
  void operator()(Uint32 texel, Uint32* pixel) const {
    const Uint32 texelAlpha = texel >> 24;
    if (texelAlpha == 0) {
      if constexpr (!kAlpha) *pixel &= 0x00ffffffu;
      return;
    }
    // An opaque texel in its own colour is the pixel.
    if (plain && texelAlpha == 255) {
      *pixel = kAlpha ? texel : texel & 0x00ffffffu;
      return;
    }
    const __m128i zero = _mm_setzero_si128();
    // Tinted and faded by the colour, then its colours taken times its alpha.
    __m128i s =
        Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(texel)), zero), colour));
    const __m128i alpha = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    s = Div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_and_si128(alpha, colours), opaqueAlpha)));
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*pixel)), zero);
    const __m128i blended = _mm_add_epi16(s, Div255(_mm_mullo_epi16(d, inverse)));
    const auto result = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(blended, blended)));
    *pixel = kAlpha ? result : result & 0x00ffffffu;
  }
  // Two pixels side by side, in eight lanes: the same sums for each.
  void Pair(Uint32 first, Uint32 second, Uint32* pixel) const {
    const Uint32 firstAlpha = first >> 24, secondAlpha = second >> 24;
    if (plain && firstAlpha == 255 && secondAlpha == 255) {
      pixel[0] = kAlpha ? first : first & 0x00ffffffu;
      pixel[1] = kAlpha ? second : second & 0x00ffffffu;
      return;
    }
    if (firstAlpha == 0 && secondAlpha == 0) {
      if constexpr (!kAlpha) pixel[0] &= 0x00ffffffu, pixel[1] &= 0x00ffffffu;
      return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour2 = _mm_unpacklo_epi64(colour, colour);
    const __m128i texels = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)),
                                                                _mm_cvtsi32_si128(static_cast<int>(second))),
                                             zero);
    __m128i s = Div255(_mm_mullo_epi16(texels, colour2));
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    s = Div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_and_si128(alpha, _mm_unpacklo_epi64(colours, colours)),
                                               _mm_unpacklo_epi64(opaqueAlpha, opaqueAlpha))));
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel)), zero);
    __m128i result = _mm_add_epi16(s, Div255(_mm_mullo_epi16(d, inverse)));
    result = _mm_packus_epi16(result, result);
    if constexpr (!kAlpha) result = _mm_and_si128(result, _mm_set1_epi32(0x00ffffff));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), result);
  }
  __m128i colour, opaqueAlpha, colours;
  bool plain;
};
#endif

// BlendTexel, for any layout.
template <bool kAlpha>
struct PlainBlender {
  PlainBlender(const SDL_Color& c, const Layout& out)
      : c(c), out(out), modColour(c.r != 255 || c.g != 255 || c.b != 255), modAlpha(c.a != 255) {}
  void operator()(Uint32 texel, Uint32* pixel) const {
    BlendTexel<kAlpha>(texel, pixel, out, c, modColour, modAlpha);
  }
  void Pair(Uint32 first, Uint32 second, Uint32* pixel) const {
    (*this)(first, pixel);
    (*this)(second, pixel + 1);
  }
  SDL_Color c;
  Layout out;
  bool modColour, modAlpha;
};

template <typename Blender>
void DrawTextured(const Triangle& t, SDL_Surface* target, const SDL_Surface* picture, const Blender& blend) {
  const auto* texels = static_cast<const Uint32*>(picture->pixels);
  const int pitch = picture->pitch / 4;
  const std::int64_t stepX =
      static_cast<std::int64_t>(t.alongRow[0]) * t.s20x + static_cast<std::int64_t>(t.alongRow[1]) * t.s21x;
  const std::int64_t stepY =
      static_cast<std::int64_t>(t.alongRow[0]) * t.s20y + static_cast<std::int64_t>(t.alongRow[1]) * t.s21y;
  for (int row = 0; row < t.box.h; ++row) {
    int w[3], first = 0, last = 0;
    if (!Span(t, row, w, first, last)) continue;
    const std::int64_t w0 = w[0] + static_cast<std::int64_t>(first) * t.alongRow[0];
    const std::int64_t w1 = w[1] + static_cast<std::int64_t>(first) * t.alongRow[1];
    Stepper u, v;
    u.Start(w0 * t.s20x + w1 * t.s21x + t.s2xArea, stepX, t.area);
    v.Start(w0 * t.s20y + w1 * t.s21y + t.s2yArea, stepY, t.area);
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                            static_cast<std::ptrdiff_t>(t.box.y + row) * target->pitch) +
                  t.box.x + first;
    if (stepY == 0) {
      // An upright picture: the whole span reads one row of it.
      const Uint32* line = texels + v.q * pitch;
      int x = first;
      for (; x < last; x += 2, pixel += 2) {
        const Uint32 left = line[u.q];
        u.Next();
        blend.Pair(left, line[u.q], pixel);
        u.Next();
      }
      if (x == last) blend(line[u.q], pixel);
      continue;
    }
    for (int x = first; x <= last; ++x, ++pixel, u.Next(), v.Next()) blend(texels[v.q * pitch + u.q], pixel);
  }
}

// SDL fills a triangle without a texture into a picture of its own in the colour as it is, and blends that
// in with its MMX blitter: each byte is (s * a >> 8) + (d * (255 - a) >> 8), the alpha byte taking s * 255.
void DrawFilled(const Triangle& t, SDL_Surface* target, const Layout& out) {
  const SDL_Color c = t.colour;
  const unsigned a = c.a;
  if (a == 0) return;
  // The filled picture has the target's layout, or ARGB when the target has no alpha.
  const int as = out.alpha ? out.a : 24;
  const Uint32 fill =
      (Uint32{c.r} << out.r) | (Uint32{c.g} << out.g) | (Uint32{c.b} << out.b) | (Uint32{c.a} << as);
  unsigned source[4], multiplier[4];
  for (int lane = 0; lane < 4; ++lane) {
    source[lane] = (fill >> (8 * lane)) & 0xff;
    multiplier[lane] = 8 * lane == as ? 0xff : a;
  }
  const unsigned inverse = 255 - a;
  for (int row = 0; row < t.box.h; ++row) {
    int w[3], first = 0, last = 0;
    if (!Span(t, row, w, first, last)) continue;
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                            static_cast<std::ptrdiff_t>(t.box.y + row) * target->pitch) +
                  t.box.x + first;
    if (a == 255) {
      std::fill(pixel, pixel + (last - first + 1), fill);
      continue;
    }
    int x = first;
#if defined(__SSE2__)
    // Four pixels at a time, each byte in a 16-bit lane.
    const __m128i zero = _mm_setzero_si128(), inverse16 = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i part = _mm_setr_epi16(static_cast<short>((source[0] * multiplier[0]) >> 8),
                                        static_cast<short>((source[1] * multiplier[1]) >> 8),
                                        static_cast<short>((source[2] * multiplier[2]) >> 8),
                                        static_cast<short>((source[3] * multiplier[3]) >> 8),
                                        static_cast<short>((source[0] * multiplier[0]) >> 8),
                                        static_cast<short>((source[1] * multiplier[1]) >> 8),
                                        static_cast<short>((source[2] * multiplier[2]) >> 8),
                                        static_cast<short>((source[3] * multiplier[3]) >> 8));
    for (; x + 3 <= last; x += 4, pixel += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
      const __m128i low =
          _mm_add_epi16(part, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), inverse16), 8));
      const __m128i high =
          _mm_add_epi16(part, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), inverse16), 8));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_packus_epi16(low, high));
    }
#endif
    for (; x <= last; ++x, ++pixel) {
      const Uint32 p = *pixel;
      Uint32 result = 0;
      for (int lane = 0; lane < 4; ++lane) {
        const unsigned d = (p >> (8 * lane)) & 0xff;
        const unsigned blended = ((source[lane] * multiplier[lane]) >> 8) + ((d * inverse) >> 8);
        result |= std::min(blended, 255u) << (8 * lane);
      }
      *pixel = result;
    }
  }
}

// Whether SDL blends a filled triangle into `target` with the blitter that DrawFilled follows.
bool FillsAlike(const SDL_PixelFormat* f, const Layout& out) {
#if defined(__x86_64__) || defined(__i386__)
  if (!SDL_HasMMX()) return false;
  // Its picture has the target's layout, or ARGB8888: the colour masks must be alike for that blitter.
  return out.alpha || (f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u && f->Bmask == 0x000000ffu);
#else
  (void)f;
  (void)out;
  return false;
#endif
}

}  // namespace

namespace {

// DrawInMemory, or (`drawing` false) only whether it would draw the mesh.
bool InMemory(SDL_Surface* target, const SDL_Rect& clip, const Texture* texture, const SDL_Vertex* vertices,
              int vertexCount, const int* indices, int indexCount, bool drawing) {
  if (!target || !target->pixels || !indices || indexCount % 3 != 0 || vertexCount < 3 ||
      target->w > kLargestPicture || target->h > kLargestPicture || SDL_MUSTLOCK(target))
    return false;
  Layout out;
  if (!LayoutOf(target->format, out)) return false;
  const SDL_Surface* picture = texture ? texture->pixels() : nullptr;
  if (texture && (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888)) return false;
  if (!texture && !FillsAlike(target->format, out)) return false;
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) return false;
  if (texture)
    for (int i = 0; i < vertexCount; ++i) {
      const SDL_FPoint uv = vertices[i].tex_coord;
      if (!(uv.x >= 0.0f && uv.y >= 0.0f && uv.x <= 1.0f && uv.y <= 1.0f)) return false;
    }
  if (TakesRectangles(vertices, indices, indexCount)) return false;

  // Everything is set up before anything is drawn, so that a mesh left to SDL is left to it whole.
  SDL_Rect clipped;
  const SDL_Rect whole{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&clip, &whole, &clipped)) return true;
  std::vector<Triangle> triangles;
  triangles.reserve(static_cast<size_t>(indexCount / 3));
  for (int i = 0; i < indexCount; i += 3) {
    Triangle t;
    bool alike = true;
    const bool drawn = SetUp(vertices, indices + i, clipped, target, texture, t, alike);
    if (!alike) return false;
    if (drawn) triangles.push_back(t);
  }
  if (!drawing) return true;
  for (const Triangle& t : triangles) {
    if (!texture) {
      DrawFilled(t, target, out);
      continue;
    }
#if defined(__SSE2__)
    if (LikeArgb(out)) {
      if (out.alpha)
        DrawTextured(t, target, picture, TexelBlender<true>(t.colour));
      else
        DrawTextured(t, target, picture, TexelBlender<false>(t.colour));
      continue;
    }
#endif
    if (out.alpha)
      DrawTextured(t, target, picture, PlainBlender<true>(t.colour, out));
    else
      DrawTextured(t, target, picture, PlainBlender<false>(t.colour, out));
  }
  return true;
}

}  // namespace

bool DrawInMemory(SDL_Surface* target, const SDL_Rect& clip, const Texture* texture,
                  const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  return InMemory(target, clip, texture, vertices, vertexCount, indices, indexCount, true);
}

bool DrawsInMemory(const SDL_Surface* target, const SDL_Rect& clip, const Texture* texture,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  return InMemory(const_cast<SDL_Surface*>(target), clip, texture, vertices, vertexCount, indices, indexCount,
                  false);
}

}  // namespace engine
