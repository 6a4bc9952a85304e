#pragma once

#include <cstddef>
#include <vector>

#include <SDL.h>

// The SDL drawing calls of one frame, taken down as the engine makes them, so that a plain SDL loop can
// draw the very same pictures without the engine: the floor that a drawn frame is measured against.
namespace bench {

struct DrawCall {
  enum class Kind { Colour, Clear, Fill, Clip, Geometry };
  Kind kind = Kind::Clear;
  SDL_Color colour{};
  SDL_Rect rect{};
  bool hasRect = false;
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

struct DrawLog {
  std::vector<DrawCall> calls;
  size_t Count(DrawCall::Kind kind) const;
  size_t Triangles() const;
};

// While a log is given, the drawing calls made on `renderer` are added to it (and still carried out).
// nullptr stops the recording.
void Record(SDL_Renderer* renderer, DrawLog* log);
// Makes the logged calls again, straight into SDL.
void Replay(SDL_Renderer* renderer, const DrawLog& log);

}  // namespace bench
