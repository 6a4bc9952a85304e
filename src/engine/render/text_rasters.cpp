/*
 * Caches text textures under a string key and ages them by a frame counter: Get stamps the entry
 * it returns, and EndFrame advances the counter and erases entries left unstamped too long.
 */
#include "engine/render/text_rasters.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/render/draw_list.h"
#include "engine/render/fonts.h"

namespace engine {
namespace {

// A block unused for this many drawn frames is dropped.
constexpr std::int64_t kKeepFrames = 300;

}  // namespace

TexturePtr TextRasters::Get(const std::vector<std::string>& lines, int pixelSize, bool bold, float align,
                            glm::ivec2& size, AheadAllowance* ahead) {
  std::string key = fmt::format("{}|{}|{}|", pixelSize, bold ? 1 : 0, align);
  // Ending each line with a newline keeps {"ab", "c"} and {"a", "bc"} apart.
  for (auto& line : lines) {
    key += line;
    key += '\n';
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    if (ahead && !ahead->left()) return nullptr;
    // An entry is stored even when Render gives no surface, so that block is not tried again while
    // it stays cached.
    Entry entry;
    if (SDL_Surface* surface = Fonts::Get().Render(lines, pixelSize, bold, align)) {
      entry.texture = Texture::Make(renderer_, surface);
      entry.size = {surface->w, surface->h};
      SDL_FreeSurface(surface);
    }
    ++rasterCount_;
    if (ahead) ahead->Spend(entry.texture);
    it = entries_.emplace(std::move(key), entry).first;
  }
  it->second.lastFrame = frame_;
  size = it->second.size;
  return it->second.texture;
}

void TextRasters::EndFrame() {
  ++frame_;
  // A block last fetched in frame 10 survives through frame 310 and goes at 311.
  std::erase_if(entries_, [&](auto& pair) { return frame_ - pair.second.lastFrame > kKeepFrames; });
}

}  // namespace engine
