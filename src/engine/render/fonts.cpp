/*
 * Finds a Latin and a Chinese font through fontconfig, opens them with SDL_ttf and turns text into
 * widths, wrapped lines and white surfaces. Runs splits a line into stretches of one face, FontAt
 * supplies that face at a pixel size, and Measure adds the stretches up; Wrap decides its breaks
 * with Measure, and Render sets the same stretches side by side. The open sizes and the known
 * widths are caches changed without a lock, so calls have to come one at a time.
 */
#include "engine/render/fonts.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
// Sizes of one face kept open at once.
constexpr size_t kMostSizes = 32;
// Widths kept before they are all forgotten and measured afresh.
constexpr size_t kMostWidths = 16384;

// An empty file name means that no font was found; the index picks a face inside a collection
// file.
struct FontFile {
  std::string file;
  int index = 0;
};

// The file that fontconfig picks for `pattern`, if its family is the one asked for.
FontFile FindFont(const char* pattern, const char* family) {
  FontFile found;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return found;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  // fontconfig settles for the nearest font when the family is not installed, so the family of the
  // result is checked. A family name that merely contains the wanted one passes too.
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(fam)).find(family) != std::string::npos) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The path is copied here because `file` points into `match`, which is destroyed just below.
      found = {reinterpret_cast<char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return found;
}

// Decodes one UTF-8 character at `i`, moving past it; malformed bytes read as U+FFFD.
char32_t NextChar(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many bytes follow it; -1 marks a stray continuation byte or an
  // impossible lead.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A sequence cut short by the end of the text counts as malformed as well. Only one byte is
  // passed over, so reading picks up again at the next good character.
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F, leaving 3;
  // the loop then makes (3 << 6) | 0x29 = U+00E9.
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Only tells Wrap where a line may break; the face is chosen by the glyphs a font has. Full-width
// forms and Hangul count too, while characters above U+FFFF do not and hold together like Latin
// letters.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3000 && c <= 0x303F);
}

// Punctuation that must not begin a line.
bool IsClosing(char32_t c) {
  static constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'！', U'？', U'；', U'：', U'）', U'】',
                                          U'」', U'』', U'》', U'〉', U'”',  U'’',  U'…',  U'·'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Punctuation that must not end a line.
bool IsOpening(char32_t c) {
  static constexpr char32_t kOpening[] = {U'（', U'【', U'「', U'『', U'《', U'〈', U'“', U'‘'};
  return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

}  // namespace

Fonts& Fonts::Get() {
  static Fonts fonts;
  return fonts;
}

Fonts::Fonts() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("text: the font library did not start: ") + TTF_GetError());
    return;
  }
  FcInit();
  FontFile latin = FindFont("Quicksand:style=Medium", "Quicksand");
  if (latin.file.empty()) latin = FindFont("Quicksand", "Quicksand");
  FontFile bold = FindFont("Quicksand:style=Bold", "Quicksand");
  FontFile cjk = FindFont("WenQuanYi Micro Hei", "WenQuanYi Micro Hei");
  if (cjk.file.empty()) Log::Warning("text: no Chinese font found (fonts-wqy-microhei)");
  // Each missing face falls back on another, so one installed font is enough to fill all four.
  if (latin.file.empty()) latin = cjk;
  if (bold.file.empty()) bold = latin;
  faces_[kLatin] = {latin.file, latin.index};
  // When regular and bold come from one file, the bold is made by SDL_ttf's style instead.
  faces_[kLatinBold] = {bold.file, bold.index, bold.file == latin.file};
  faces_[kCjk] = {cjk.file.empty() ? latin.file : cjk.file, cjk.file.empty() ? latin.index : cjk.index};
  // Copied while `font` is still null: a copy taken after opening would share the pointer, and the
  // destructor would close it twice.
  faces_[kCjkBold] = faces_[kCjk];
  faces_[kCjkBold].synthesiseBold = true;
  for (Face& face : faces_) {
    if (face.file.empty()) continue;
    face.font = TTF_OpenFontIndex(face.file.c_str(), 24, face.index);
    if (face.font && face.synthesiseBold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    if (!face.font) continue;
    // Faces of one file share its bytes.
    for (const Face& other : faces_)
      if (&other != &face && other.file == face.file && other.bytes) face.bytes = other.bytes;
    if (face.bytes) continue;
    std::ifstream in(face.file, std::ios::binary);
    face.bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>());
  }
  if (!faces_[kLatin].font) Log::Error("text: no usable font found (fonts-quicksand, fonts-wqy-microhei)");
}

Fonts::~Fonts() {
  for (auto& face : faces_) {
    if (face.font) TTF_CloseFont(face.font);
    // These fonts read from `bytes`, so they are closed here, before the members are destroyed.
    for (auto& sized : face.sizes) TTF_CloseFont(sized.font);
  }
  FcFini();
}

// The font returned stays owned by the cache and may be closed or resized by a later call, so
// callers use it at once and do not keep it.
TTF_Font* Fonts::FontAt(int face, int size) {
  size = std::clamp(size, kMinSize, kMaxSize);
  Face* f = &faces_[face];
  // A face that did not open is replaced by the regular one of the other script.
  if (!f->font) f = &faces_[face >= kCjk ? kLatin : kCjk];
  if (!f->font) return nullptr;
  for (auto& sized : f->sizes)
    if (sized.size == size) {
      sized.lastUse = ++uses_;
      return sized.font;
    }
  // SDL_RWFromConstMem does not copy, so the bytes must outlive each font opened on them; the face
  // holds both.
  SDL_RWops* rw = !f->bytes || f->bytes->empty()
                      ? nullptr
                      : SDL_RWFromConstMem(f->bytes->data(), static_cast<int>(f->bytes->size()));
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, size, f->index) : nullptr;
  if (!font) {
    // As it was opened, set to the size.
    TTF_SetFontSize(f->font, size);
    return f->font;
  }
  if (f->synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // Makes room by closing the size used longest ago. This happens before the new one is added, so
  // the font about to be returned cannot be the one closed.
  if (f->sizes.size() >= kMostSizes) {
    auto oldest =
        std::min_element(f->sizes.begin(), f->sizes.end(),
                         [](const Face::Sized& a, const Face::Sized& b) { return a.lastUse < b.lastUse; });
    TTF_CloseFont(oldest->font);
    f->sizes.erase(oldest);
  }
  f->sizes.push_back({size, font, ++uses_});
  return font;
}

std::vector<Fonts::Run> Fonts::Runs(std::string_view text, bool bold) {
  std::vector<Run> runs;
  TTF_Font* latin = faces_[bold ? kLatinBold : kLatin].font;
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    char32_t c = NextChar(text, i);
    // Spaces go to the Latin face without a lookup. "Hi 你好" gives "Hi " in Latin and "你好" in the
    // Chinese face, if the Latin font lacks those characters.
    bool inLatin = c == U' ' || (latin && TTF_GlyphIsProvided32(latin, c));
    int face = inLatin ? (bold ? kLatinBold : kLatin) : (bold ? kCjkBold : kCjk);
    if (!runs.empty() && runs.back().face == face)
      runs.back().text.append(text.substr(start, i - start));
    else
      runs.push_back({std::string(text.substr(start, i - start)), face});
  }
  return runs;
}

float Fonts::Measure(std::string_view text, int size, bool bold) {
  // Counts bytes, not characters: five bytes at size 20 measure 50.
  if (!available()) return 0.5f * size * static_cast<float>(text.size());
  // The numbers come first, so a '|' within the text cannot make two keys alike.
  std::string key = fmt::format("{}|{}|", size, bold ? 1 : 0);
  key += text;
  if (auto known = widths_.find(key); known != widths_.end()) return known->second;
  // Has to come before the reference below is taken, which clearing would leave dangling.
  if (widths_.size() >= kMostWidths) widths_.clear();
  float& width = widths_[std::move(key)];
  for (auto& run : Runs(text, bold)) {
    int w = 0, h = 0;
    if (TTF_Font* font = FontAt(run.face, size); font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0)
      width += static_cast<float>(w);
  }
  return width;
}

float Fonts::LineHeight(int size) {
  TTF_Font* font = available() ? FontAt(kLatin, size) : nullptr;
  // The Latin face sets the height for every line, whichever faces its characters use, so that
  // lines stay evenly spaced.
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : 1.25f * static_cast<float>(size);
}

std::vector<std::string> Fonts::Wrap(std::string_view text, int size, bool bold, float maxWidth) {
  std::vector<std::string> lines;
  auto fits = [&](const std::string& s) { return maxWidth <= 0.0f || Measure(s, size, bold) <= maxWidth; };
  // Breaks a single piece that is wider than a line, character by character.
  auto breakLong = [&](const std::string& piece, std::string& line) {
    size_t i = 0;
    std::string part;
    while (i < piece.size()) {
      size_t start = i;
      NextChar(piece, i);
      std::string more = part + piece.substr(start, i - start);
      // A part takes at least one character even if that alone is too wide, so no empty line is
      // added and the loop moves on.
      if (!part.empty() && !fits(more)) {
        lines.push_back(part);
        part = piece.substr(start, i - start);
      } else {
        part = more;
      }
    }
    // The last part is not pushed but becomes the current line, so that the pieces after it can
    // continue on it.
    line = part;
  };
  size_t paraStart = 0;
  // The comparison is <= so that empty text gives one empty line, and "a\n" gives "a" and an empty
  // line.
  while (paraStart <= text.size()) {
    size_t paraEnd = text.find('\n', paraStart);
    if (paraEnd == std::string_view::npos) paraEnd = text.size();
    std::string_view para = text.substr(paraStart, paraEnd - paraStart);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Pieces that a line may not be broken inside, each with the spaces before it.
    struct Piece {
      std::string spaces, text;
    };
    std::vector<Piece> pieces;
    std::string spaces;
    bool glueNext = false;  // the last character was opening punctuation
    bool lastCjk = false;
    size_t i = 0;
    while (i < para.size()) {
      size_t start = i;
      char32_t c = NextChar(para, i);
      std::string ch(para.substr(start, i - start));
      if (c == U' ' || c == U'\t') {
        spaces += ' ';
        glueNext = false;
        continue;
      }
      bool cjk = IsCjk(c);
      // "你好，世界" becomes the pieces 你, 好，, 世 and 界: the comma clings to the character before it.
      // Latin letters in a row join into a word, and a space before a character prevents joining.
      bool join = !pieces.empty() && spaces.empty() && (glueNext || IsClosing(c) || (!cjk && !lastCjk));
      if (join)
        pieces.back().text += ch;
      else
        pieces.push_back({spaces, ch});
      spaces.clear();
      glueNext = IsOpening(c);
      lastCjk = cjk;
    }
    std::string line;
    for (auto& piece : pieces) {
      // The spaces before a piece count only when it follows another on the same line; at the
      // start of a line they are dropped.
      std::string candidate = line.empty() ? piece.text : line + piece.spaces + piece.text;
      if (line.empty() || fits(candidate)) {
        if (line.empty() && !fits(candidate))
          breakLong(piece.text, line);
        else
          line = candidate;
      } else {
        lines.push_back(line);
        if (fits(piece.text))
          line = piece.text;
        else
          breakLong(piece.text, line);
      }
    }
    lines.push_back(line);
    paraStart = paraEnd + 1;
  }
  return lines;
}

SDL_Surface* Fonts::Render(const std::vector<std::string>& lines, int size, bool bold, float align) {
  if (!available() || lines.empty()) return nullptr;
  std::vector<float> widths;
  float maxWidth = 0.0f;
  for (auto& line : lines) {
    widths.push_back(Measure(line, size, bold));
    maxWidth = std::max(maxWidth, widths.back());
  }
  int lineHeight = static_cast<int>(LineHeight(size));
  // Leaves one pixel free on every side; x and top start at 1 for the same reason.
  int w = static_cast<int>(std::ceil(maxWidth)) + 2;
  int h = lineHeight * static_cast<int>(lines.size()) + 2;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // Transparent white, not transparent black: blending white glyphs over it keeps the colour white
  // at soft edges, and only the alpha varies.
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  int baseAscent = TTF_FontAscent(FontAt(bold ? kLatinBold : kLatin, size));
  const SDL_Color white{255, 255, 255, 255};
  for (size_t l = 0; l < lines.size(); ++l) {
    // With a widest line of 100, a line of 60 and align 0.5, x starts at 21.
    float x = 1.0f + align * (maxWidth - widths[l]);
    int top = 1 + static_cast<int>(l) * lineHeight;
    for (auto& run : Runs(lines[l], bold)) {
      TTF_Font* font = FontAt(run.face, size);
      if (!font) continue;
      int rw = 0, rh = 0;
      TTF_SizeUTF8(font, run.text.c_str(), &rw, &rh);
      if (run.text.find_first_not_of(' ') != std::string::npos) {
        SDL_Surface* part = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
        if (part) {
          SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_BLEND);
          // Lines up the baselines of different faces: with a base ascent of 19 and a run's ascent
          // of 21, the run starts 2 pixels higher.
          SDL_Rect at{static_cast<int>(std::lround(x)), top + baseAscent - TTF_FontAscent(font), part->w,
                      part->h};
          SDL_BlitSurface(part, nullptr, out, &at);
          SDL_FreeSurface(part);
        }
      }
      // Advances by the measured width even when nothing was drawn, so runs of spaces keep their
      // room.
      x += static_cast<float>(rw);
    }
  }
  return out;
}

}  // namespace engine
