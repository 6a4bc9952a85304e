#pragma once

#include <SDL_render.h>

struct SDL_Surface;

namespace engine {

class Texture;

// Draws a mesh straight into a picture in memory, pixel for pixel as SDL's own software renderer draws it
// with SDL_RenderGeometry, only faster.
//
// SDL draws each triangle on its own (the mesh's quads are cut along the diagonal that its shortcut for
// rectangles does not take): for every pixel of the triangle's bounding box it tests the three edges, and
// for every pixel inside it divides twice in 64 bits to find the texel, then blends in integers. This does
// the same arithmetic with the same rounding, but walks each row only over the span inside the triangle,
// steps the texel coordinates from one pixel to the next without dividing, and passes over texels that
// leave the pixel as it is. A triangle without a texture is filled and blended as SDL fills it into a
// picture of its own and blends that in.
//
// Returns false, having drawn nothing, for a mesh that it does not draw as SDL would: one with a part that
// SDL takes as a rectangle, colours that vary across a triangle, a texture whose pixels it does not hold,
// a picture that is not 32 bits with a byte for each channel, or points so far out that SDL's arithmetic
// would overflow. The caller then lets SDL draw it.
bool DrawInMemory(SDL_Surface* target, const SDL_Rect& clip, const Texture* texture,
                  const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
// Whether DrawInMemory would draw the mesh, drawing nothing.
bool DrawsInMemory(const SDL_Surface* target, const SDL_Rect& clip, const Texture* texture,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

}  // namespace engine
