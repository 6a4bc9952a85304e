#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>

namespace engine {

// The game's typefaces, found with fontconfig: a rounded Latin face (regular and bold) and a Chinese face
// that also stands in for any character the first lacks, chosen per character. Measures, wraps and
// renders text at a size in pixels. Process-wide; the first use starts the font library.
class Fonts {
 public:
  static Fonts& Get();
  ~Fonts();

  // False when no usable font was found (text then measures roughly and draws nothing).
  bool available() const { return faces_[0].font != nullptr; }

  // The width of one line of text.
  float Measure(std::string_view text, int size, bool bold);
  float LineHeight(int size);
  // Breaks text into lines no wider than maxWidth (no limit when maxWidth <= 0): at spaces, between
  // Chinese characters (not before closing punctuation), at line breaks, and inside a word that is wider
  // than a whole line.
  std::vector<std::string> Wrap(std::string_view text, int size, bool bold, float maxWidth);
  // Draws the lines in white on a transparent surface, each placed by `align` (0 left, 0.5 centre, 1 right).
  // The caller frees the surface; nullptr when there is nothing to draw.
  SDL_Surface* Render(const std::vector<std::string>& lines, int size, bool bold, float align);

 private:
  Fonts();
  struct Face {
    std::string file;
    int index = 0;
    bool synthesiseBold = false;
    // Opened once, for telling which characters it has.
    TTF_Font* font = nullptr;
    // The file's bytes, and the face opened from them at each size asked for lately: a size of its own
    // keeps its rendered glyphs, where one font set to one size after another would drop them each time.
    std::shared_ptr<const std::string> bytes;
    struct Sized {
      int size = 0;
      TTF_Font* font = nullptr;
      std::int64_t lastUse = 0;
    };
    std::vector<Sized> sizes;
  };
  enum FaceId { kLatin, kLatinBold, kCjk, kCjkBold, kFaceCount };
  TTF_Font* FontAt(int face, int size);
  struct Run {
    std::string text;
    int face;
  };
  std::vector<Run> Runs(std::string_view text, bool bold);

  Face faces_[kFaceCount];
  std::int64_t uses_ = 0;
  // Widths measured lately, by size, weight and text: laying out text that comes back (a list built
  // again, a label shown again) measures nothing again.
  std::unordered_map<std::string, float> widths_;
};

}  // namespace engine
