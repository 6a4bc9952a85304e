#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Rasters are made at widths on a ladder of quarter octaves, so that a resized window reuses them.
constexpr float kStepsPerOctave = 4.0f;
constexpr int kMinRaster = 8;
constexpr int kMaxRaster = 4096;
// Rasters of one sprite kept at once for one renderer, unless a frame uses more; the least recently used
// goes first.
constexpr size_t kMaxRastersPerSprite = 4;
// Sprites asked for by path that stay loaded while nothing shows them, most recent first, so that a
// picture swapped out and back again (an animation's frames) is not read and rasterised anew each time.
constexpr size_t kKeptSprites = 64;

std::map<std::string, std::weak_ptr<Sprite>>& ByPath() {
  static std::map<std::string, std::weak_ptr<Sprite>> cache;
  return cache;
}
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}
std::vector<std::weak_ptr<Sprite>>& Live() {
  static std::vector<std::weak_ptr<Sprite>> live;
  return live;
}
// The frame being drawn, counted by Sprite::BeginFrame.
std::int64_t drawingFrame = 0;

std::vector<std::shared_ptr<Sprite>>& Kept() {
  static std::vector<std::shared_ptr<Sprite>> kept;
  return kept;
}

void Keep(const std::shared_ptr<Sprite>& sprite) {
  auto& kept = Kept();
  auto at = std::find(kept.begin(), kept.end(), sprite);
  if (at == kept.begin() && at != kept.end()) return;
  if (at != kept.end()) kept.erase(at);
  kept.insert(kept.begin(), sprite);
  if (kept.size() > kKeptSprites) kept.pop_back();
}

int RasterWidth(float pixelWidth) {
  float w = std::clamp(pixelWidth, static_cast<float>(kMinRaster), static_cast<float>(kMaxRaster));
  float step = std::ceil(std::log2(w) * kStepsPerOctave - 1e-4f) / kStepsPerOctave;
  return std::clamp(static_cast<int>(std::ceil(std::exp2(step))), kMinRaster, kMaxRaster);
}

// A drawing's size as its root states it in whole pixels ("128" or "128px"); 0 when it states none so.
int StatedPixels(const pugi::xml_node& svg, const char* name) {
  std::string value = svg.attribute(name).as_string();
  if (value.ends_with("px")) value.resize(value.size() - 2);
  if (value.empty() || value.size() > 5 ||
      !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(value);
}

bool LooksLikeSvg(const std::string& bytes) {
  return bytes.find("<svg") != std::string::npos && bytes.find("<svg") < 4096;
}

// Gives every clear pixel next to a visible one the mean colour of its visible neighbours. Picture files
// mostly store clear pixels as black, and a filtered texture blends that black into the edge between a
// visible and a clear pixel, which shows as a dark rim where rounded corners meet the ground. (The SVG
// rasteriser already does the same for its own output.)
SDL_Surface* BleedIntoClearPixels(SDL_Surface* image) {
  if (!SDL_ISPIXELFORMAT_ALPHA(image->format->format)) return image;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return image;
  SDL_FreeSurface(image);
  const int w = argb->w, h = argb->h, stride = argb->pitch / 4;
  auto* pixels = static_cast<Uint32*>(argb->pixels);
  std::vector<Uint32> source(pixels, pixels + static_cast<size_t>(stride) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if ((source[y * stride + x] >> 24) != 0) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          Uint32 v = source[ny * stride + nx];
          if ((v >> 24) == 0) continue;
          r += (v >> 16) & 0xff;
          g += (v >> 8) & 0xff;
          b += v & 0xff;
          ++n;
        }
      if (n > 0) pixels[y * stride + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  return argb;
}

}  // namespace

Sprite::~Sprite() {
  ReleaseTextures(nullptr);
  if (image_) SDL_FreeSurface(image_);
}

std::shared_ptr<Sprite> Sprite::Make(std::string bytes, std::string name) {
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->name_ = std::move(name);
  if (LooksLikeSvg(bytes)) {
    // Checked as XML first: the SVG reader does not clean up after a malformed drawing.
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size()) || std::string(doc.document_element().name()) != "svg") {
      Log::Error(sprite->name_ + ": not a readable SVG drawing");
      return nullptr;
    }
    // The size that the drawing states is its size; one that states it otherwise is rasterised once to
    // learn it.
    const pugi::xml_node svg = doc.document_element();
    const glm::ivec2 stated{StatedPixels(svg, "width"), StatedPixels(svg, "height")};
    if (stated.x > 0 && stated.y > 0) {
      sprite->nativeSize_ = stated;
    } else {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
      SDL_Surface* natural = IMG_LoadSVG_RW(rw);
      SDL_RWclose(rw);
      if (!natural) {
        Log::Error(sprite->name_ + ": not a readable SVG drawing: " + SDL_GetError());
        return nullptr;
      }
      sprite->nativeSize_ = {natural->w, natural->h};
      SDL_FreeSurface(natural);
    }
    sprite->svg_ = true;
    sprite->bytes_ = std::move(bytes);
  } else {
    SDL_Surface* image = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!image) {
      Log::Error(sprite->name_ + ": not a picture: " + SDL_GetError());
      return nullptr;
    }
    sprite->image_ = BleedIntoClearPixels(image);
    sprite->nativeSize_ = {sprite->image_->w, sprite->image_->h};
  }
  if (sprite->nativeSize_.x <= 0 || sprite->nativeSize_.y <= 0) {
    Log::Error(sprite->name_ + ": picture has no size");
    return nullptr;
  }
  auto& live = Live();
  std::erase_if(live, [](auto& w) { return w.expired(); });
  live.push_back(sprite);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath) {
  auto& cache = ByPath();
  if (auto it = cache.find(resourcePath); it != cache.end())
    if (auto sprite = it->second.lock()) {
      Keep(sprite);
      return sprite;
    }
  auto file = Engine::Get().resources().Find(resourcePath, {".svg", ".png", ".jpg"});
  std::shared_ptr<Sprite> sprite;
  if (file) {
    if (auto bytes = ReadFile(*file)) sprite = Make(std::move(*bytes), resourcePath);
  } else if (Reported().insert(resourcePath).second) {
    Log::Error("resources/" + resourcePath + ": no such picture");
  }
  if (sprite) {
    cache[resourcePath] = sprite;
    Keep(sprite);
  }
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file) {
  auto bytes = ReadFile(file);
  if (!bytes) {
    Log::Error(file.filename().string() + ": cannot be read");
    return nullptr;
  }
  return Make(std::move(*bytes), file.filename().string());
}

std::shared_ptr<Sprite> Sprite::FromBytes(std::string bytes, std::string name) {
  return Make(std::move(bytes), std::move(name));
}

TexturePtr Sprite::Texture(SDL_Renderer* renderer, float pixelWidth, AheadAllowance* ahead) {
  // A drawing shown far larger than the output is only partly on it; a raster wider than the output would
  // take memory without showing more (a veil over the whole board would cost 64 MB at the top size).
  int outW = 0, outH = 0;
  if (svg_ && SDL_GetRendererOutputSize(renderer, &outW, &outH) == 0 && outW > 0 && outH > 0)
    pixelWidth = std::min(pixelWidth, static_cast<float>(std::max(outW, outH)));
  const std::pair key(renderer, svg_ ? RasterWidth(pixelWidth) : 0);
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastUse = ++useCounter_;
    it->second.lastFrame = drawingFrame;
    return it->second.texture;
  }
  if (ahead && !ahead->left()) return nullptr;
  SDL_Surface* surface = nullptr;
  if (svg_) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    surface = IMG_LoadSizedSVG_RW(rw, key.second, 0);
    SDL_RWclose(rw);
    if (!surface) {
      Log::Error(name_ + ": cannot rasterise: " + SDL_GetError());
      return nullptr;
    }
  }
  TexturePtr texture = Texture::Make(renderer, surface ? surface : image_);
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error(name_ + ": cannot make a texture: " + SDL_GetError());
    return nullptr;
  }
  ++rasterCount_;
  if (ahead) ahead->Spend(texture);
  Evict(renderer);
  rasters_[key] = {texture, ++useCounter_, drawingFrame};
  return texture;
}

void Sprite::Evict(SDL_Renderer* renderer) {
  // (A raster that is let go stays alive as long as a frame's list still holds it.)
  auto first = rasters_.lower_bound({renderer, 0});
  auto end = first;
  while (end != rasters_.end() && end->first.first == renderer) ++end;
  for (auto count = static_cast<size_t>(std::distance(first, end)); count >= kMaxRastersPerSprite; --count) {
    auto oldest = end;
    for (auto it = first; it != end; ++it)
      if (it->second.lastFrame != drawingFrame &&
          (oldest == end || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    if (oldest == end) return;
    if (oldest == first) ++first;
    rasters_.erase(oldest);
  }
}

void Sprite::ReleaseTextures(SDL_Renderer* renderer) {
  std::erase_if(rasters_, [&](auto& raster) { return !renderer || raster.first.first == renderer; });
}

void Sprite::BeginFrame() {
  ++drawingFrame;
}

void Sprite::ReleaseAllTextures(SDL_Renderer* renderer) {
  for (auto& weak : Live())
    if (auto sprite = weak.lock()) sprite->ReleaseTextures(renderer);
}

void Sprite::ClearCache() {
  ByPath().clear();
  Kept().clear();
  Reported().clear();
}

}  // namespace engine
