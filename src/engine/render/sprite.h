#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A picture that can be drawn at any size: an SVG drawing, rasterised at the size it is shown (rounded up
// to a size step, so that a resize does not rasterise every frame), or a PNG/JPEG image. Rasters are kept
// and reused, for each renderer that draws the sprite; nothing is rasterised per frame. A few sizes are kept
// at once, and never fewer than a frame uses.
class Sprite {
 public:
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // A sprite by resource path ("Sprites/icons/coin", no extension), shared by every user of the path;
  // nullptr (with an error naming the path, once) when there is no such picture or it cannot be read.
  // The sprites last asked for stay loaded a while after their last user has gone.
  static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
  // A sprite from a picture file anywhere on disk (downloaded icons); nullptr and an error when the file
  // is not a picture.
  static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file);
  // A sprite from picture bytes in memory; nullptr and an error when they are not a picture.
  static std::shared_ptr<Sprite> FromBytes(std::string bytes, std::string name = "picture in memory");

  const std::string& name() const { return name_; }
  // The picture's own size in pixels (an SVG's declared size); also its size in canvas units when shown
  // at "native size", and its size in world units times 1/100.
  glm::vec2 nativeSize() const { return nativeSize_; }
  bool isSvg() const { return svg_; }

  // A texture of `renderer` of at least `pixelWidth` pixels across (SVG) or the image itself (PNG/JPEG),
  // made on first use and kept. nullptr when rasterising fails. Asked ahead of need, with an allowance, a
  // texture not yet kept is made only while the allowance is left, and spends from it.
  TexturePtr Texture(SDL_Renderer* renderer, float pixelWidth, AheadAllowance* ahead = nullptr);
  // How many rasters have been made of this sprite (tests check that drawing reuses them).
  int rasterCount() const { return rasterCount_; }

  // A renderer begins a frame: the sizes asked for from now on are kept until the next one.
  static void BeginFrame();
  // Drops every texture that `renderer` made of any sprite (it is going away).
  static void ReleaseAllTextures(SDL_Renderer* renderer);
  // Forgets the sprites cached by path (a new engine, or a test that rewrites assets, calls it).
  static void ClearCache();

 private:
  Sprite() = default;
  static std::shared_ptr<Sprite> Make(std::string bytes, std::string name);
  void ReleaseTextures(SDL_Renderer* renderer);
  // Makes room for one more raster for `renderer`, keeping those used in this frame.
  void Evict(SDL_Renderer* renderer);

  std::string name_;
  std::string bytes_;  // SVG source, kept for rasters at new sizes
  bool svg_ = false;
  glm::vec2 nativeSize_{0.0f};
  SDL_Surface* image_ = nullptr;  // PNG/JPEG pixels
  struct Raster {
    TexturePtr texture;
    std::int64_t lastUse = 0;
    std::int64_t lastFrame = 0;
  };
  std::map<std::pair<SDL_Renderer*, int>, Raster> rasters_;  // by renderer and raster width
  int rasterCount_ = 0;
  std::int64_t useCounter_ = 0;
};

}  // namespace engine
