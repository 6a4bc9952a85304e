// The benchmark defines the five SDL drawing functions the engine calls. The program's own definitions
// take precedence over the shared library's, so the engine's calls come here; each is passed on to SDL's
// own function, found behind this one with dlsym.
#include "draw_log.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <dlfcn.h>

namespace bench {
namespace {

// Take logs a call only while `active` is set and the call's renderer is `recorded`; drawing on
// another renderer still passes through to SDL, unlogged.
SDL_Renderer* recorded = nullptr;
DrawLog* active = nullptr;

template <class F>
F Next(const char* name) {
  // RTLD_NEXT searches only the libraries after the object holding this code. A search from the
  // start would find the definitions below, and each would call itself without end.
  void* symbol = dlsym(RTLD_NEXT, name);
  if (!symbol) throw std::runtime_error(std::string("SDL has no ") + name);
  F f;
  static_assert(sizeof(f) == sizeof(symbol));
  // Copying the bytes turns the void* into a function pointer without a cast between the two
  // kinds; the assertion above guarantees that they are the same size.
  std::memcpy(&f, &symbol, sizeof(f));
  return f;
}

struct Sdl {
  using Colour = int (*)(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
  using Clear = int (*)(SDL_Renderer*);
  using Rect = int (*)(SDL_Renderer*, const SDL_Rect*);
  using Geometry = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
  Colour colour = Next<Colour>("SDL_SetRenderDrawColor");
  Clear clear = Next<Clear>("SDL_RenderClear");
  Rect fill = Next<Rect>("SDL_RenderFillRect");
  Rect clip = Next<Rect>("SDL_RenderSetClipRect");
  Geometry geometry = Next<Geometry>("SDL_RenderGeometry");
};

const Sdl& Real() {
  // The lookups run on first use, so a drawing call made before any Record works too.
  static const Sdl sdl;
  return sdl;
}

// Returns the new entry, or null when the call is not to be logged. The pointer leads into the
// log's vector and the next logged call may move it, so callers fill the entry in at once.
DrawCall* Take(SDL_Renderer* renderer, DrawCall::Kind kind) {
  if (!active || renderer != recorded) return nullptr;
  DrawCall& call = active->calls.emplace_back();
  call.kind = kind;
  return &call;
}

// SDL gives a null rectangle its own meaning: fill the whole target, or switch clipping off.
// `hasRect` then stays false, and Replay passes null again.
void TakeRect(DrawCall* call, const SDL_Rect* rect) {
  if (!call || !rect) return;
  call->rect = *rect;
  call->hasRect = true;
}

}  // namespace

size_t DrawLog::Count(DrawCall::Kind kind) const {
  size_t n = 0;
  for (const DrawCall& call : calls) n += call.kind == kind;
  return n;
}

// Three indices make a triangle, or three vertices where a call has no indices: 4 vertices with 6
// indices count as 2.
size_t DrawLog::Triangles() const {
  size_t n = 0;
  for (const DrawCall& call : calls)
    if (call.kind == DrawCall::Kind::Geometry)
      n += call.indices.empty() ? call.vertices.size() / 3 : call.indices.size() / 3;
  return n;
}

void Record(SDL_Renderer* renderer, DrawLog* log) {
  // Resolves SDL's functions before recording starts, so a missing one throws here and not in the
  // middle of a recorded frame.
  Real();
  recorded = renderer;
  active = log;
}

void Replay(SDL_Renderer* renderer, const DrawLog& log) {
  // Going through these pointers keeps replayed calls out of any log being recorded. Logged
  // textures are bare pointers and must still exist.
  const Sdl& sdl = Real();
  for (const DrawCall& call : log.calls) {
    switch (call.kind) {
      case DrawCall::Kind::Colour:
        sdl.colour(renderer, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
        break;
      case DrawCall::Kind::Clear:
        sdl.clear(renderer);
        break;
      case DrawCall::Kind::Fill:
        sdl.fill(renderer, call.hasRect ? &call.rect : nullptr);
        break;
      case DrawCall::Kind::Clip:
        sdl.clip(renderer, call.hasRect ? &call.rect : nullptr);
        break;
      case DrawCall::Kind::Geometry:
        sdl.geometry(renderer, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                     call.indices.empty() ? nullptr : call.indices.data(),
                     static_cast<int>(call.indices.size()));
        break;
    }
  }
}

}  // namespace bench

using bench::DrawCall;

extern "C" {

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  if (DrawCall* call = bench::Take(renderer, DrawCall::Kind::Colour)) call->colour = {r, g, b, a};
  return bench::Real().colour(renderer, r, g, b, a);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
  bench::Take(renderer, DrawCall::Kind::Clear);
  return bench::Real().clear(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  bench::TakeRect(bench::Take(renderer, DrawCall::Kind::Fill), rect);
  return bench::Real().fill(renderer, rect);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  bench::TakeRect(bench::Take(renderer, DrawCall::Kind::Clip), rect);
  return bench::Real().clip(renderer, rect);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int num_vertices, const int* indices, int num_indices) {
  // The arrays are copied, since the caller may reuse its buffers once this returns.
  if (DrawCall* call = bench::Take(renderer, DrawCall::Kind::Geometry)) {
    call->texture = texture;
    if (vertices && num_vertices > 0) call->vertices.assign(vertices, vertices + num_vertices);
    if (indices && num_indices > 0) call->indices.assign(indices, indices + num_indices);
  }
  return bench::Real().geometry(renderer, texture, vertices, num_vertices, indices, num_indices);
}

}  // extern "C"
