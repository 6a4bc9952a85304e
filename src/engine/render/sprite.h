#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture that can be drawn at any size: an SVG drawing, rasterised at the size it is shown (rounded up
// to a size step, so that a resize does not rasterise every frame), or a PNG/JPEG image. Rasters are kept
// and reused; nothing is rasterised per frame.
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

  // A texture of at least `pixelWidth` pixels across (SVG) or the image itself (PNG/JPEG), made on first
  // use and kept. nullptr when rasterising fails.
  SDL_Texture* Texture(SDL_Renderer* renderer, float pixelWidth);
  // How many rasters have been made of this sprite (tests check that drawing reuses them).
  int rasterCount() const { return rasterCount_; }

  // Drops every texture of every sprite (the renderer that owns them is going away).
  static void ReleaseAllTextures();
  // Forgets the sprites cached by path (a new engine, or a test that rewrites assets, calls it).
  static void ClearCache();

 private:
  Sprite() = default;
  static std::shared_ptr<Sprite> Make(std::string bytes, std::string name);
  void ReleaseTextures();

  std::string name_;
  std::string bytes_;  // SVG source, kept for rasters at new sizes
  bool svg_ = false;
  glm::vec2 nativeSize_{0.0f};
  SDL_Surface* image_ = nullptr;  // PNG/JPEG pixels
  struct Raster {
    SDL_Texture* texture = nullptr;
    std::int64_t lastUse = 0;
  };
  std::map<int, Raster> rasters_;  // by raster width
  SDL_Renderer* owner_ = nullptr;
  int rasterCount_ = 0;
  std::int64_t useCounter_ = 0;
};

}  // namespace engine
