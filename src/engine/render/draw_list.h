#pragma once

#include <cstdint>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

namespace engine {

// A texture of a picture, blended and filtered for drawing at any size, with a number of its own: a
// drawing compared with an earlier one tells it from a freed texture that had the same address. nullptr
// when SDL cannot make it.
SDL_Texture* MakeTexture(SDL_Renderer* sdl, SDL_Surface* picture);

// One frame's drawing as a list of triangle meshes, in the order they are drawn, each with its texture,
// its clip rectangle and the output pixels it can touch. Two frames' lists are compared to find the parts
// of the picture that differ, and only those are drawn again.
class DrawList {
 public:
  struct Command {
    SDL_Texture* texture = nullptr;
    std::uintptr_t textureNumber = 0;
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
  void Add(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
           const SDL_Rect& clip);

  // Leaves out the meshes that something opaque drawn later hides wholly: they change no pixel.
  void LeaveOutHidden();

  const std::vector<Command>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  // Draws, in order, the meshes from `first` on that touch `area`, clipped to it, up to `end` at most.
  void Draw(SDL_Renderer* sdl, const SDL_Rect& area, size_t first = 0, size_t end = SIZE_MAX) const;
  // The parts of the output that differ between a picture drawn from `before` and one drawn from this list
  // (rectangles that may overlap), and how many meshes at the start are drawn as they were before.
  std::vector<SDL_Rect> DamageSince(const DrawList& before, size_t& unchanged) const;

 private:
  bool Same(const Command& a, const DrawList& other, const Command& b) const;
  // The pixels that a mesh paints over wholly: an opaque rectangle, whole or in pieces, in full colour.
  SDL_Rect Cover(SDL_Texture* texture, std::uintptr_t textureNumber, const std::vector<SDL_Vertex>& vertices,
                 const std::vector<int>& indices, const SDL_Rect& clip) const;

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> commands_;
};

// Rectangles joined where that costs few extra pixels, and into one when there are many.
std::vector<SDL_Rect> MergeRects(std::vector<SDL_Rect> rects);

}  // namespace engine
