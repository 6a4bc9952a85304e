#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

struct SDL_Renderer;

namespace engine {

// Rasterised text blocks, one per (lines, pixel size, weight, alignment), made once and reused while they
// are drawn; a block not drawn for a while is dropped.
class TextRasters {
 public:
  explicit TextRasters(SDL_Renderer* renderer) : renderer_(renderer) {}
  TextRasters(const TextRasters&) = delete;
  TextRasters& operator=(const TextRasters&) = delete;

  // The texture of the block and its size in pixels; nullptr when there is nothing to draw. Asked ahead
  // of need, with an allowance, a block not yet kept is made only while the allowance is left.
  TexturePtr Get(const std::vector<std::string>& lines, int pixelSize, bool bold, float align,
                 glm::ivec2& size, AheadAllowance* ahead = nullptr);
  // Drops the blocks that have not been drawn for a while; called once per drawn frame.
  void EndFrame();

  int rasterCount() const { return rasterCount_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TexturePtr texture;
    glm::ivec2 size{0};
    std::int64_t lastFrame = 0;
  };
  SDL_Renderer* renderer_;
  std::map<std::string, Entry> entries_;
  std::int64_t frame_ = 0;
  int rasterCount_ = 0;
};

}  // namespace engine
