#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

namespace engine {

// How much of a picture hides what lies beneath it. A picture is opaque when every texel is, but for a
// thin band along its edges (as a drawing rasterised at a size it does not divide shows in its last row);
// the band's width in texels on each side.
struct Opacity {
  bool opaque = false;
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A picture made into a texture of one renderer, blended and filtered for drawing at any size. Its number
// is never given to another texture, so that a drawing compared with an earlier one tells it from a
// texture made later at the same address. Shared by whatever draws it: a frame's list holds the textures
// it draws, so none is freed before the frame is shown. All must go before their renderer does.
class Texture {
 public:
  // nullptr when SDL cannot make it.
  static std::shared_ptr<const Texture> Make(SDL_Renderer* sdl, SDL_Surface* picture);
  // Whether the textures made for `sdl` from now on keep their pixels, to be drawn in memory (a software
  // renderer draws its own picture so; see DrawInMemory).
  static void KeepPixels(SDL_Renderer* sdl, bool keep);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* sdl() const { return sdl_; }
  std::uint64_t number() const { return number_; }
  const Opacity& opacity() const { return opacity_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Whether every texel from (x0, y0) to (x1, y1), both included, is opaque. Known for small pictures
  // (the pieces of a sliced picture are asked about); false for a larger one that is not opaque whole.
  bool OpaqueIn(int x0, int y0, int x1, int y1) const;
  // The pixels as the texture holds them, in ARGB8888; nullptr unless its renderer keeps them.
  const SDL_Surface* pixels() const { return pixels_; }

 private:
  Texture() = default;

  SDL_Texture* sdl_ = nullptr;
  SDL_Surface* pixels_ = nullptr;
  // For a small picture, the texels that are not opaque in each rectangle from the origin ((w + 1) x
  // (h + 1) sums), so that any rectangle is told in four lookups; empty otherwise.
  std::vector<std::uint32_t> notOpaque_;
  std::uint64_t number_ = 0;
  Opacity opacity_;
  int width_ = 0, height_ = 0;
};
using TexturePtr = std::shared_ptr<const Texture>;

// What one frame may still spend on rasters made ahead of need (for a popup that is still clear as it
// begins to grow in), so that their cost is spread over the frames before it shows: a raster costs its
// pixels and a fixed part for setting up. The raster that crosses the line is still made.
class AheadAllowance {
 public:
  bool left() const { return left_ > 0; }
  void Spend(const TexturePtr& made) {
    if (made) left_ -= std::int64_t{made->width()} * made->height() + kSetUp;
  }

 private:
  // About a millisecond of rasterising drawings, and a twelfth of that to set one up.
  static constexpr std::int64_t kPerFrame = 24 * 1024;
  static constexpr std::int64_t kSetUp = 6 * 1024;
  std::int64_t left_ = kPerFrame;
};

// One frame's drawing as a list of triangle meshes, in the order they are drawn, each with its texture,
// its clip rectangle and the output pixels it can touch. Two frames' lists are compared to find the parts
// of the picture that differ, and only those are drawn again.
class DrawList {
 public:
  struct Command {
    TexturePtr texture;
    // The texture's number, 0 for a plain colour.
    std::uint64_t textureNumber = 0;
    SDL_Rect clip{};
    // The pixels it can touch, inside the clip.
    SDL_Rect bounds{};
    // The pixels it paints over with full opacity, hiding what lies below (often none).
    SDL_Rect cover{};
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    std::uint64_t hash = 0;
  };

  void Clear();
  // A mesh clipped to `clip`; a mesh wholly outside it is left out.
  void Add(const TexturePtr& texture, const std::vector<SDL_Vertex>& vertices,
           const std::vector<int>& indices, const SDL_Rect& clip);

  // Leaves out the meshes that something opaque drawn later hides wholly: they change no pixel.
  void LeaveOutHidden();

  const std::vector<Command>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  // Draws, in order, the meshes from `first` on that touch `area`, clipped to it, up to `end` at most. With
  // `memory` (the picture that `sdl`, a software renderer, draws into), the meshes that DrawInMemory draws
  // alike are drawn straight into it, and SDL draws the rest.
  void Draw(SDL_Renderer* sdl, const SDL_Rect& area, size_t first = 0, size_t end = SIZE_MAX,
            SDL_Surface* memory = nullptr) const;
  // Draws the meshes from `first` up to `end` that touch `area` into `memory` alone (see DrawInMemory);
  // false, with the rest left undrawn, at the first that is not drawn so alike.
  bool DrawOnlyInMemory(SDL_Surface* memory, const SDL_Rect& area, size_t first, size_t end) const;
  // Whether DrawOnlyInMemory would draw them all, drawing nothing.
  bool DrawsOnlyInMemory(const SDL_Surface* memory, const SDL_Rect& area, size_t first, size_t end) const;
  // About how many pixels that the meshes from `first` up to `end` can touch lie outside `areas`.
  std::int64_t PixelsOutside(const std::vector<SDL_Rect>& areas, size_t first, size_t end) const;
  // The parts of the output that differ between a picture drawn from `before` and one drawn from this list
  // (rectangles that may overlap), and how many meshes at the start are drawn as they were before. What an
  // unchanged opaque mesh hides, with nothing but unchanged meshes above it in both frames, is left out.
  std::vector<SDL_Rect> DamageSince(const DrawList& before, size_t& unchanged) const;
  // Whether this list holds exactly what `other` holds: the same textures, clips and meshes, byte for byte.
  // A plain comparison of the whole list, kept apart from the one that finds what changed between frames,
  // so that the drawing check does not lean on what it checks.
  bool Identical(const DrawList& other) const;

 private:
  bool Same(const Command& a, const DrawList& other, const Command& b) const;
  // DrawOnlyInMemory, or (`drawing` false) only whether it would draw them all.
  bool OnlyInMemory(SDL_Surface* memory, const SDL_Rect& area, size_t first, size_t end, bool drawing) const;
  // The pixels that a mesh paints over wholly: an opaque rectangle, whole or in pieces, in full colour.
  static SDL_Rect Cover(const Texture* texture, const std::vector<SDL_Vertex>& vertices,
                        const std::vector<int>& indices, const SDL_Rect& clip);
  // The largest piece of a mesh that paints over wholly: two triangles across an axis-aligned rectangle,
  // in full colour, over texels that are all opaque (as the middle of a sliced picture is).
  static SDL_Rect PieceCover(const Texture* texture, const std::vector<SDL_Vertex>& vertices,
                             const std::vector<int>& indices, const SDL_Rect& clip);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> commands_;
};

// Rectangles joined where that costs few extra pixels, and into one when there are many.
std::vector<SDL_Rect> MergeRects(std::vector<SDL_Rect> rects);
// The parts of `rects` outside `hole`.
std::vector<SDL_Rect> Without(std::vector<SDL_Rect> rects, const SDL_Rect& hole);

}  // namespace engine
