#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/software_raster.h"

namespace engine {
namespace {

// Two rectangles are drawn as one when that adds at most this many pixels: fewer passes over the list.
constexpr std::int64_t kJoinSlack = std::int64_t{64} * 64;
// More rectangles than this are drawn as the one that holds them all.
constexpr size_t kMostRects = 24;
// Meshes are rasterised to the pixels whose centres they cover, and filtering stays inside them; a pixel
// round the box of the corners is margin enough.
constexpr float kMargin = 1.0f;
constexpr float kFarthest = 1e8f;

std::uint64_t nextTextureNumber = 1;
// The renderers whose textures keep their pixels.
std::vector<SDL_Renderer*> keepingPixels;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 31);
}

std::uint64_t HashBytes(std::uint64_t h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    h = Mix(h, word);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes + i, size - i);
  return Mix(h, tail ^ (static_cast<std::uint64_t>(size) << 56));
}

std::int64_t Area(const SDL_Rect& r) {
  return static_cast<std::int64_t>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

bool Equal(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Texels this near an edge that are not opaque still leave a picture opaque, as its band.
constexpr int kWidestBand = 3;

// Pictures of at most this many texels keep their count of texels that are not opaque (Texture::OpaqueIn).
constexpr int kMostCounted = 256 * 256;
// A piece that hides what lies below leaves it out of the parts drawn again when it is at least this large.
constexpr std::int64_t kSmallestCut = std::int64_t{48} * 48;

// Read from the pixels as the texture will hold them: a colour key or a palette entry with alpha becomes a
// clear texel there, as anything else that is not fully opaque is. For a small picture, `notOpaque` gets
// the sums of Texture::notOpaque_. `kept` is the picture made ARGB8888 already, when there is one.
Opacity OpacityOf(SDL_Surface* picture, SDL_Surface* kept, std::vector<std::uint32_t>& notOpaque) {
  const SDL_PixelFormat* format = picture->format;
  if (!format->palette && format->Amask == 0 && !SDL_HasColorKey(picture)) return {.opaque = true};
  SDL_Surface* argb = kept ? kept : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return {};
  if (SDL_LockSurface(argb) != 0) {
    if (argb != kept) SDL_FreeSurface(argb);
    return {};
  }
  const int w = argb->w, h = argb->h;
  if (w * h <= kMostCounted) {
    notOpaque.assign(static_cast<size_t>(w + 1) * (h + 1), 0);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
      std::uint32_t inRow = 0;
      for (int x = 0; x < w; ++x) {
        inRow += (row[x] >> 24) != 0xff;
        notOpaque[static_cast<size_t>(y + 1) * (w + 1) + x + 1] =
            notOpaque[static_cast<size_t>(y) * (w + 1) + x + 1] + inRow;
      }
    }
  }
  Opacity band;
  band.opaque = true;
  for (int y = 0; y < h && band.opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) == 0xff) continue;
      const int nearest = std::min({x, y, w - 1 - x, h - 1 - y});
      if (nearest >= kWidestBand) {
        band = {};
        break;
      }
      if (nearest == x) band.left = std::max(band.left, x + 1);
      if (nearest == w - 1 - x) band.right = std::max(band.right, w - x);
      if (nearest == y) band.top = std::max(band.top, y + 1);
      if (nearest == h - 1 - y) band.bottom = std::max(band.bottom, h - y);
    }
  }
  SDL_UnlockSurface(argb);
  if (argb != kept) SDL_FreeSurface(argb);
  return band;
}

}  // namespace

void Texture::KeepPixels(SDL_Renderer* sdl, bool keep) {
  std::erase(keepingPixels, sdl);
  if (keep) keepingPixels.push_back(sdl);
}

std::shared_ptr<const Texture> Texture::Make(SDL_Renderer* sdl, SDL_Surface* picture) {
  // A picture whose pixels are kept is made ARGB8888 first, and the texture is made from that: SDL takes
  // it as it is, so both hold the same pixels.
  SDL_Surface* pixels = nullptr;
  if (std::find(keepingPixels.begin(), keepingPixels.end(), sdl) != keepingPixels.end()) {
    pixels = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    // (A colour key that is still set after the conversion would be drawn otherwise.)
    if (pixels && (SDL_HasColorKey(pixels) || SDL_MUSTLOCK(pixels))) {
      SDL_FreeSurface(pixels);
      pixels = nullptr;
    }
  }
  SDL_Texture* made = SDL_CreateTextureFromSurface(sdl, pixels ? pixels : picture);
  if (!made) {
    if (pixels) SDL_FreeSurface(pixels);
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  std::shared_ptr<Texture> texture(new Texture());
  texture->sdl_ = made;
  texture->pixels_ = pixels;
  texture->number_ = nextTextureNumber++;
  texture->opacity_ = OpacityOf(picture, pixels, texture->notOpaque_);
  texture->width_ = picture->w;
  texture->height_ = picture->h;
  return texture;
}

bool Texture::OpaqueIn(int x0, int y0, int x1, int y1) const {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_ - 1), y1 = std::min(y1, height_ - 1);
  if (x0 > x1 || y0 > y1) return false;
  if (notOpaque_.empty())
    return opacity_.opaque && x0 >= opacity_.left && y0 >= opacity_.top && x1 < width_ - opacity_.right &&
           y1 < height_ - opacity_.bottom;
  const auto at = [&](int x, int y) { return notOpaque_[static_cast<size_t>(y) * (width_ + 1) + x]; };
  return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
}

Texture::~Texture() {
  SDL_DestroyTexture(sdl_);
  if (pixels_) SDL_FreeSurface(pixels_);
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void DrawList::Add(const TexturePtr& texture, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices, const SDL_Rect& clip) {
  if (vertices.empty() || clip.w <= 0 || clip.h <= 0) return;
  float x0 = kFarthest, y0 = kFarthest, x1 = -kFarthest, y1 = -kFarthest;
  for (const SDL_Vertex& v : vertices) {
    // A mesh with a point that is not a number draws nothing that could be told apart.
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -kFarthest, kFarthest)); };
  const int left = pixel(std::floor(x0 - kMargin)), top = pixel(std::floor(y0 - kMargin));
  const SDL_Rect box{left, top, pixel(std::ceil(x1 + kMargin)) - left, pixel(std::ceil(y1 + kMargin)) - top};
  Command c;
  if (!SDL_IntersectRect(&box, &clip, &c.bounds)) return;
  c.texture = texture;
  c.textureNumber = texture ? texture->number() : 0;
  c.clip = clip;
  c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  c.vertexCount = static_cast<std::uint32_t>(vertices.size());
  c.firstIndex = static_cast<std::uint32_t>(indices_.size());
  c.indexCount = static_cast<std::uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  std::uint64_t h = Mix(0, c.textureNumber);
  h = HashBytes(h, &c.clip, sizeof(c.clip));
  h = HashBytes(h, vertices.data(), vertices.size() * sizeof(SDL_Vertex));
  c.hash = HashBytes(h, indices.data(), indices.size() * sizeof(int));
  c.cover = Cover(texture.get(), vertices, indices, clip);
  if (c.cover.w <= 0) c.cover = PieceCover(texture.get(), vertices, indices, clip);
  commands_.push_back(std::move(c));
}

SDL_Rect DrawList::Cover(const Texture* texture, const std::vector<SDL_Vertex>& vertices,
                         const std::vector<int>& indices, const SDL_Rect& clip) {
  const SDL_Rect none{0, 0, 0, 0};
  if ((texture && !texture->opacity().opaque) || vertices.size() % 4 != 0 ||
      indices.size() != vertices.size() / 4 * 6)
    return none;
  for (const SDL_Vertex& v : vertices)
    if (v.color.a != 255) return none;
  // Pieces of four corners each, as two triangles, that are rectangles on the output and do not overlap:
  // then they fill the box round them exactly when their areas add up to its area.
  float x0 = kFarthest, y0 = kFarthest, x1 = -kFarthest, y1 = -kFarthest;
  double area = 0.0;
  std::vector<SDL_FRect> pieces;
  for (size_t b = 0; b < vertices.size(); b += 4) {
    const int base = static_cast<int>(b);
    const int* k = indices.data() + b / 4 * 6;
    if (k[0] != base || k[1] != base + 1 || k[2] != base + 2 || k[3] != base || k[4] != base + 2 ||
        k[5] != base + 3)
      return none;
    const SDL_FPoint p0 = vertices[b].position, p1 = vertices[b + 1].position, p2 = vertices[b + 2].position,
                     p3 = vertices[b + 3].position;
    const bool across = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
    const bool down = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
    if (!across && !down) return none;
    SDL_FRect r{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::abs(p2.x - p0.x), std::abs(p2.y - p0.y)};
    for (const SDL_FRect& other : pieces)
      if (r.x < other.x + other.w && other.x < r.x + r.w && r.y < other.y + other.h && other.y < r.y + r.h)
        return none;
    pieces.push_back(r);
    area += static_cast<double>(r.w) * r.h;
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w);
    y1 = std::max(y1, r.y + r.h);
  }
  const double box = static_cast<double>(x1 - x0) * (y1 - y0);
  if (pieces.empty() || std::abs(area - box) > 1e-3 * box) return none;
  if (texture) {
    // The picture must lie across the box as a whole (mirrored or not), so that its band is known to lie
    // along the box's edges; the opaque part is narrowed by a further texel for the filter's reach.
    const int w = texture->width(), h = texture->height();
    if (w <= 0 || h <= 0) return none;
    const SDL_FPoint t0 = vertices[0].tex_coord;
    const SDL_FPoint p0 = vertices[0].position;
    const bool flipX = (t0.x > 0.5f) != (p0.x > (x0 + x1) * 0.5f);
    const bool flipY = (t0.y > 0.5f) != (p0.y > (y0 + y1) * 0.5f);
    for (const SDL_Vertex& v : vertices) {
      float u = (v.position.x - x0) / (x1 - x0), t = (v.position.y - y0) / (y1 - y0);
      if (flipX) u = 1.0f - u;
      if (flipY) t = 1.0f - t;
      if (std::abs(u - v.tex_coord.x) > 1e-4f || std::abs(t - v.tex_coord.y) > 1e-4f) return none;
    }
    const Opacity& band = texture->opacity();
    const float scaleX = (x1 - x0) / static_cast<float>(w), scaleY = (y1 - y0) / static_cast<float>(h);
    const float left = static_cast<float>((flipX ? band.right : band.left) + 1) * scaleX;
    const float right = static_cast<float>((flipX ? band.left : band.right) + 1) * scaleX;
    const float top = static_cast<float>((flipY ? band.bottom : band.top) + 1) * scaleY;
    const float bottom = static_cast<float>((flipY ? band.top : band.bottom) + 1) * scaleY;
    x0 += left;
    x1 -= right;
    y0 += top;
    y1 -= bottom;
  }
  // The whole pixels inside, less a pixel's margin for rounding.
  auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -kFarthest, kFarthest)); };
  const int left = pixel(std::ceil(x0 + kMargin)), top = pixel(std::ceil(y0 + kMargin));
  const SDL_Rect inner{left, top, pixel(std::floor(x1 - kMargin)) - left,
                       pixel(std::floor(y1 - kMargin)) - top};
  SDL_Rect cover;
  if (inner.w <= 0 || inner.h <= 0 || !SDL_IntersectRect(&inner, &clip, &cover)) return none;
  return cover;
}

SDL_Rect DrawList::PieceCover(const Texture* texture, const std::vector<SDL_Vertex>& vertices,
                              const std::vector<int>& indices, const SDL_Rect& clip) {
  SDL_Rect best{0, 0, 0, 0};
  for (size_t t = 0; t + 6 <= indices.size(); t += 6) {
    // Corners k0 k1 k2 k3 round the piece, cut along k0-k2.
    const int k0 = indices[t], k1 = indices[t + 1], k2 = indices[t + 2], k3 = indices[t + 5];
    if (indices[t + 3] != k0 || indices[t + 4] != k2) continue;
    const int corners[4] = {k0, k1, k2, k3};
    bool solid = true;
    for (int k : corners) solid = solid && k >= 0 && static_cast<size_t>(k) < vertices.size();
    if (!solid) continue;
    for (int k : corners) solid = solid && vertices[static_cast<size_t>(k)].color.a == 255;
    if (!solid) continue;
    const SDL_FPoint p0 = vertices[k0].position, p1 = vertices[k1].position, p2 = vertices[k2].position,
                     p3 = vertices[k3].position;
    const bool across = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
    const bool down = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
    if (!across && !down) continue;
    if (texture) {
      // Every texel it can take lies within the box of its corners' texels, and a texel round that.
      float u0 = 1.0f, v0 = 1.0f, u1 = 0.0f, v1 = 0.0f;
      for (int k : corners) {
        const SDL_FPoint uv = vertices[static_cast<size_t>(k)].tex_coord;
        u0 = std::min(u0, uv.x), v0 = std::min(v0, uv.y), u1 = std::max(u1, uv.x), v1 = std::max(v1, uv.y);
      }
      const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
      if (!texture->OpaqueIn(
              static_cast<int>(std::floor(u0 * w)) - 1, static_cast<int>(std::floor(v0 * h)) - 1,
              static_cast<int>(std::ceil(u1 * w)) + 1, static_cast<int>(std::ceil(v1 * h)) + 1))
        continue;
    }
    // The whole pixels inside, less a pixel's margin for rounding.
    const float x0 = std::min(p0.x, p2.x), x1 = std::max(p0.x, p2.x), y0 = std::min(p0.y, p2.y),
                y1 = std::max(p0.y, p2.y);
    auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -kFarthest, kFarthest)); };
    const int left = pixel(std::ceil(x0 + kMargin)), top = pixel(std::ceil(y0 + kMargin));
    const SDL_Rect inner{left, top, pixel(std::floor(x1 - kMargin)) - left,
                         pixel(std::floor(y1 - kMargin)) - top};
    SDL_Rect cover;
    if (inner.w <= 0 || inner.h <= 0 || !SDL_IntersectRect(&inner, &clip, &cover)) continue;
    if (Area(cover) > Area(best)) best = cover;
  }
  return best;
}

void DrawList::LeaveOutHidden() {
  // The largest covers seen so far, from the top down.
  constexpr size_t kCovers = 4;
  std::vector<SDL_Rect> covers;
  std::vector<Command> shown;
  shown.reserve(commands_.size());
  for (size_t i = commands_.size(); i-- > 0;) {
    Command& c = commands_[i];
    if (std::any_of(covers.begin(), covers.end(), [&](const SDL_Rect& r) { return Inside(c.bounds, r); }))
      continue;
    shown.push_back(std::move(c));
    const SDL_Rect cover = shown.back().cover;
    if (cover.w <= 0) continue;
    covers.push_back(cover);
    std::sort(covers.begin(), covers.end(),
              [](const SDL_Rect& a, const SDL_Rect& b) { return Area(a) > Area(b); });
    if (covers.size() > kCovers) covers.pop_back();
  }
  commands_.assign(std::make_move_iterator(shown.rbegin()), std::make_move_iterator(shown.rend()));
}

bool DrawList::Same(const Command& a, const DrawList& other, const Command& b) const {
  return a.hash == b.hash && a.textureNumber == b.textureNumber && Equal(a.clip, b.clip) &&
         a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
         std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                     a.vertexCount * sizeof(SDL_Vertex)) == 0 &&
         std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                     a.indexCount * sizeof(int)) == 0;
}

bool DrawList::Identical(const DrawList& other) const {
  auto sameBytes = [](const auto& a, const auto& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
  };
  if (!sameBytes(vertices_, other.vertices_) || indices_ != other.indices_) return false;
  return std::equal(commands_.begin(), commands_.end(), other.commands_.begin(), other.commands_.end(),
                    [](const Command& a, const Command& b) {
                      return a.texture == b.texture && Equal(a.clip, b.clip) &&
                             a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount &&
                             a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
                    });
}

void DrawList::Draw(SDL_Renderer* sdl, const SDL_Rect& area, size_t first, size_t end,
                    SDL_Surface* memory) const {
  SDL_Rect current{0, 0, -1, -1}, touched, clip;
  end = std::min(end, commands_.size());
  // Whether SDL may still hold drawing that it has not done: it is done before anything is drawn in memory.
  bool queued = true;
  for (size_t i = first; i < end; ++i) {
    const Command& c = commands_[i];
    if (!SDL_IntersectRect(&c.bounds, &area, &touched) || !SDL_IntersectRect(&c.clip, &area, &clip)) continue;
    if (memory) {
      if (queued) SDL_RenderFlush(sdl);
      queued = false;
      if (DrawInMemory(memory, clip, c.texture.get(), vertices_.data() + c.firstVertex,
                       static_cast<int>(c.vertexCount), indices_.data() + c.firstIndex,
                       static_cast<int>(c.indexCount)))
        continue;
      queued = true;
    }
    if (!Equal(clip, current)) {
      SDL_RenderSetClipRect(sdl, &clip);
      current = clip;
    }
    SDL_RenderGeometry(sdl, c.texture ? c.texture->sdl() : nullptr, vertices_.data() + c.firstVertex,
                       static_cast<int>(c.vertexCount),
                       c.indexCount > 0 ? indices_.data() + c.firstIndex : nullptr,
                       static_cast<int>(c.indexCount));
  }
}

bool DrawList::OnlyInMemory(SDL_Surface* memory, const SDL_Rect& area, size_t first, size_t end,
                            bool drawing) const {
  SDL_Rect touched, clip;
  end = std::min(end, commands_.size());
  for (size_t i = first; i < end; ++i) {
    const Command& c = commands_[i];
    if (!SDL_IntersectRect(&c.bounds, &area, &touched) || !SDL_IntersectRect(&c.clip, &area, &clip)) continue;
    const SDL_Vertex* vertices = vertices_.data() + c.firstVertex;
    const int* indices = indices_.data() + c.firstIndex;
    const auto n = static_cast<int>(c.vertexCount), ni = static_cast<int>(c.indexCount);
    if (!(drawing ? DrawInMemory(memory, clip, c.texture.get(), vertices, n, indices, ni)
                  : DrawsInMemory(memory, clip, c.texture.get(), vertices, n, indices, ni)))
      return false;
  }
  return true;
}

bool DrawList::DrawOnlyInMemory(SDL_Surface* memory, const SDL_Rect& area, size_t first, size_t end) const {
  return OnlyInMemory(memory, area, first, end, true);
}

bool DrawList::DrawsOnlyInMemory(const SDL_Surface* memory, const SDL_Rect& area, size_t first,
                                 size_t end) const {
  // (Nothing is drawn into it.)
  return OnlyInMemory(const_cast<SDL_Surface*>(memory), area, first, end, false);
}

std::int64_t DrawList::PixelsOutside(const std::vector<SDL_Rect>& areas, size_t first, size_t end) const {
  std::int64_t outside = 0;
  end = std::min(end, commands_.size());
  for (size_t i = first; i < end; ++i) {
    const SDL_Rect& bounds = commands_[i].bounds;
    std::int64_t inside = 0;
    SDL_Rect part;
    for (const SDL_Rect& area : areas)
      if (SDL_IntersectRect(&bounds, &area, &part)) inside += Area(part);
    outside += std::max<std::int64_t>(0, Area(bounds) - inside);
  }
  return outside;
}

std::vector<SDL_Rect> DrawList::DamageSince(const DrawList& before, size_t& unchanged) const {
  const std::vector<Command>& old = before.commands_;
  std::vector<SDL_Rect> damage;
  // Most of a frame is drawn as the one before it: the common start is skipped at once.
  size_t start = 0;
  while (start < commands_.size() && start < old.size() && Same(commands_[start], before, old[start]))
    ++start;
  unchanged = start;
  // The rest is matched by content, each mesh with the first unmatched equal one of the earlier frame.
  // A mesh that is new, gone or changed damages where it lies; so does a kept one that now comes before a
  // mesh it used to follow, since their order shows where they overlap.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash;
  byHash.reserve(old.size() - start);
  for (size_t i = start; i < old.size(); ++i) byHash.emplace_back(old[i].hash, static_cast<std::uint32_t>(i));
  std::sort(byHash.begin(), byHash.end());
  std::vector<bool> matched(old.size(), false);
  std::int64_t latest = static_cast<std::int64_t>(start) - 1;
  for (size_t n = start; n < commands_.size(); ++n) {
    const Command& c = commands_[n];
    auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair(c.hash, std::uint32_t{0}));
    std::int64_t found = -1;
    for (; it != byHash.end() && it->first == c.hash; ++it)
      if (!matched[it->second] && Same(c, before, old[it->second])) {
        found = it->second;
        break;
      }
    if (found < 0) {
      damage.push_back(c.bounds);
      continue;
    }
    matched[static_cast<size_t>(found)] = true;
    if (found < latest)
      damage.push_back(c.bounds);
    else
      latest = found;
  }
  for (size_t i = start; i < old.size(); ++i)
    if (!matched[i]) damage.push_back(old[i].bounds);
  // The meshes drawn last in both frames alike: what an opaque one of them hides is drawn as it was, since
  // it and everything above it are.
  size_t same = 0;
  while (same < commands_.size() - start && same < old.size() - start &&
         Same(commands_[commands_.size() - 1 - same], before, old[old.size() - 1 - same]))
    ++same;
  for (size_t n = commands_.size() - same; n < commands_.size(); ++n)
    if (Area(commands_[n].cover) >= kSmallestCut) damage = Without(std::move(damage), commands_[n].cover);
  return MergeRects(std::move(damage));
}

std::vector<SDL_Rect> Without(std::vector<SDL_Rect> rects, const SDL_Rect& hole) {
  std::vector<SDL_Rect> left;
  left.reserve(rects.size());
  SDL_Rect inside;
  for (const SDL_Rect& r : rects) {
    if (!SDL_IntersectRect(&r, &hole, &inside)) {
      left.push_back(r);
      continue;
    }
    // Above, below, then beside it within its rows.
    left.push_back({r.x, r.y, r.w, inside.y - r.y});
    left.push_back({r.x, inside.y + inside.h, r.w, r.y + r.h - inside.y - inside.h});
    left.push_back({r.x, inside.y, inside.x - r.x, inside.h});
    left.push_back({inside.x + inside.w, inside.y, r.x + r.w - inside.x - inside.w, inside.h});
  }
  std::erase_if(left, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  return left;
}

std::vector<SDL_Rect> MergeRects(std::vector<SDL_Rect> rects) {
  std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  if (rects.size() > kMostRects * 4) {
    SDL_Rect all = rects.front();
    for (const SDL_Rect& r : rects) all = Union(all, r);
    return {all};
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        SDL_Rect u = Union(rects[i], rects[j]);
        if (Area(u) > Area(rects[i]) + Area(rects[j]) + kJoinSlack) continue;
        rects[i] = u;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
        break;
      }
  }
  if (rects.size() > kMostRects) {
    SDL_Rect all = rects.front();
    for (const SDL_Rect& r : rects) all = Union(all, r);
    return {all};
  }
  return rects;
}

}  // namespace engine
