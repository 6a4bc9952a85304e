// The shipped pictures and sounds load the way the game loads them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

const std::filesystem::path kResources = std::filesystem::path(QB_ASSETS_DIR) / "resources";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The SVG loader skips what it does not know without a word, so such a picture would show up blank.
TEST(Assets, EveryPictureUsesOnlyWhatTheLoaderDrawsAndShowsSomething) {
  const char* unsupported[] = {"<text", "<filter", "<mask",  "<clipPath", "<pattern",
                               "<use",  "<image",  "class=", "href=",     "objectBoundingBox"};
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kResources / "Sprites")) {
    if (entry.path().extension() != ".svg") continue;
    ++pictures;
    const std::string text = ReadAll(entry.path());
    // The loader draws what it could read of a broken file, so a bad attribute passes unseen there.
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str())) << entry.path() << " is not well-formed XML";
    for (const char* word : unsupported)
      EXPECT_EQ(text.find(word), std::string::npos) << entry.path() << " " << word;
    // Gradients in the shape's box are the loader's default and it places them wrongly.
    for (const char* tag : {"<linearGradient", "<radialGradient"}) {
      for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
        const std::string head = text.substr(at, text.find('>', at) - at);
        EXPECT_NE(head.find("userSpaceOnUse"), std::string::npos) << entry.path();
      }
    }
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(source, 48, 48);
    SDL_RWclose(source);
    ASSERT_NE(raw, nullptr) << entry.path() << ": " << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    int seen = 0;
    const auto* pixels = static_cast<const Uint8*>(image->pixels);
    for (int y = 0; y < image->h; ++y)
      for (int x = 0; x < image->w; ++x) seen += pixels[y * image->pitch + x * 4 + 3] > 16;
    EXPECT_GT(seen, 4) << entry.path() << " draws nothing";
    SDL_FreeSurface(image);
  }
  EXPECT_GT(pictures, 100);
}

TEST(Assets, EverySoundEffectHasAShortQuietClip) {
  // One clip per effect name, then the meta-game's click and the music loop.
  const std::vector<std::string> names = {
      "clickSFX",  "theme",      "slicer",        "monster",     "swipe",       "start",
      "lose",      "win",        "prepareLevels", "selectModes", "notUnlocked", "timetick",
      "levelup",   "getNewHint", "buttonPlay",    "genMatrix",   "usehint",     "enemiDie",
      "popupShow", "errorMove",  "hintfailed",    "Click",       "ClickSound",  "Music"};
  for (const std::string& name : names) {
    const std::filesystem::path file = kResources / "Sounds" / (name + ".wav");
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(file.c_str(), &spec, &data, &bytes), nullptr) << file << ": " << SDL_GetError();
    EXPECT_EQ(spec.freq, 44100) << name;
    EXPECT_EQ(spec.channels, 1) << name;
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << name;
    const double seconds = bytes / 2.0 / spec.freq;
    if (name == "Music")
      EXPECT_GE(seconds, 15) << name;
    else
      EXPECT_LE(seconds, 2.5) << name << " is not short";
    int peak = 0;
    const auto* samples = reinterpret_cast<const Sint16*>(data);
    for (Uint32 i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 1000) << name << " is silent";
    EXPECT_LT(peak, 32767 * 6 / 10) << name << " is not soft";
    SDL_FreeWAV(data);
  }
}

}  // namespace
