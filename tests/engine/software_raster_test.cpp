#include "engine/render/software_raster.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"

using engine::DrawInMemory;
using engine::Texture;
using engine::TexturePtr;

namespace {

constexpr int kSize = 160;

// One mesh drawn twice on the same starting picture: by SDL's own software renderer, and in memory. The two
// pictures must be the same to the last byte.
struct Mesh {
  std::string what;
  TexturePtr texture;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Rect clip{0, 0, kSize, kSize};
};

class SoftwareRasterTest : public ::testing::TestWithParam<Uint32> {
 protected:
  void SetUp() override {
    sdlPicture_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, GetParam());
    memory_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, GetParam());
    sdl_ = SDL_CreateSoftwareRenderer(sdlPicture_);
    ASSERT_NE(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    Texture::KeepPixels(sdl_, true);
  }
  void TearDown() override {
    textures_.clear();
    Texture::KeepPixels(sdl_, false);
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(sdlPicture_);
    SDL_FreeSurface(memory_);
  }

  // A picture of w x h with every kind of texel: clear, opaque and see-through in between.
  TexturePtr Picture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
      const Uint32 colour = random_() & 0xffffffu;
      const int kind = static_cast<int>(random_() % 4);
      const Uint32 alpha = kind == 0 ? 0 : kind == 1 ? 255 : random_() % 256;
      p[i] = alpha << 24 | colour;
    }
    TexturePtr t = Texture::Make(sdl_, s);
    SDL_FreeSurface(s);
    textures_.push_back(t);
    return t;
  }
  SDL_Color Colour() {
    switch (random_() % 4) {
      case 0:
        return {255, 255, 255, 255};
      case 1:
        return {255, 255, 255, static_cast<Uint8>(random_() % 256)};
      case 2:
        return {static_cast<Uint8>(random_()), static_cast<Uint8>(random_()), static_cast<Uint8>(random_()),
                255};
      default:
        return {static_cast<Uint8>(random_()), static_cast<Uint8>(random_()), static_cast<Uint8>(random_()),
                static_cast<Uint8>(random_())};
    }
  }
  float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  // A quad turned by `degrees` round its centre, cut as the game cuts it (corners anticlockwise from the
  // bottom left on the output, the diagonal from there) unless `otherDiagonal`.
  Mesh Quad(const TexturePtr& texture, SDL_FPoint centre, SDL_FPoint half, float degrees, SDL_Color c,
            bool otherDiagonal = false) {
    const float r = degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
    const SDL_FPoint corners[4] = {
        {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Mesh m;
    m.texture = texture;
    for (int i = 0; i < 4; ++i)
      m.vertices.push_back({{centre.x + corners[i].x * cs - corners[i].y * sn,
                             centre.y + corners[i].x * sn + corners[i].y * cs},
                            c,
                            uv[i]});
    m.indices = otherDiagonal ? std::vector<int>{1, 2, 3, 1, 3, 0} : std::vector<int>{0, 1, 2, 0, 2, 3};
    return m;
  }
  // A fan round a centre, as a radial fill or a disc is drawn.
  Mesh Fan(const TexturePtr& texture, SDL_FPoint centre, float radius, int sides, SDL_Color c) {
    Mesh m;
    m.texture = texture;
    m.vertices.push_back({centre, c, {0.5f, 0.5f}});
    for (int i = 0; i <= sides; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
      m.vertices.push_back({{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)},
                            c,
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
      if (i > 0) m.indices.insert(m.indices.end(), {0, i, i + 1});
    }
    return m;
  }

  // Draws `m` both ways over the same noise; the number of bytes that differ, and whether it was drawn in
  // memory at all.
  size_t Differing(const Mesh& m, bool& drawnInMemory) {
    auto* a = static_cast<Uint8*>(sdlPicture_->pixels);
    for (int i = 0; i < sdlPicture_->pitch * kSize; ++i) a[i] = static_cast<Uint8>(random_());
    std::memcpy(memory_->pixels, a, static_cast<size_t>(sdlPicture_->pitch) * kSize);
    SDL_RenderSetClipRect(sdl_, &m.clip);
    SDL_RenderGeometry(sdl_, m.texture ? m.texture->sdl() : nullptr, m.vertices.data(),
                       static_cast<int>(m.vertices.size()), m.indices.data(),
                       static_cast<int>(m.indices.size()));
    SDL_RenderFlush(sdl_);
    drawnInMemory =
        DrawInMemory(memory_, m.clip, m.texture.get(), m.vertices.data(), static_cast<int>(m.vertices.size()),
                     m.indices.data(), static_cast<int>(m.indices.size()));
    if (!drawnInMemory) return 0;
    const auto* b = static_cast<const Uint8*>(memory_->pixels);
    size_t differing = 0;
    for (int i = 0; i < sdlPicture_->pitch * kSize; ++i) differing += a[i] != b[i];
    return differing;
  }

  std::mt19937 random_{20270104};
  SDL_Surface* sdlPicture_ = nullptr;
  SDL_Surface* memory_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::vector<TexturePtr> textures_;
};

TEST_P(SoftwareRasterTest, DrawsEveryMeshAsSdlDoes) {
  // Fixed cases first: each way a mesh can lie, then many at random.
  std::vector<Mesh> meshes;
  TexturePtr small = Picture(7, 5), large = Picture(64, 48), one = Picture(1, 1);
  const SDL_Color white{255, 255, 255, 255}, veil{20, 30, 60, 153};
  auto named = [&](std::string what, Mesh m) {
    m.what = std::move(what);
    meshes.push_back(std::move(m));
  };
  named("upright picture", Quad(large, {80, 80}, {50, 30}, 0, white));
  named("picture tinted and half clear", Quad(large, {80, 80}, {50, 30}, 0, {255, 224, 138, 128}));
  named("picture turned 30 degrees", Quad(large, {70, 90}, {60, 40}, 30, white));
  named("picture larger than the output, turned",
        Quad(large, {40, 120}, {150, 150}, 17, {255, 224, 138, 128}));
  named("picture shrunk below its texels", Quad(large, {80, 80}, {6, 4}, 10, white));
  named("single texel", Quad(one, {80, 80}, {30, 30}, 45, white));
  named("plain veil over everything", Quad(nullptr, {80, 80}, {200, 200}, 0, veil));
  named("plain opaque, turned", Quad(nullptr, {80, 80}, {50, 20}, 60, {200, 10, 10, 255}));
  named("plain clear", Quad(nullptr, {80, 80}, {50, 20}, 60, {200, 10, 10, 0}));
  named("thinner than a pixel", Quad(small, {80, 80}, {60, 0.3f}, 5, white));
  named("partly off every edge", Quad(small, {0, 160}, {90, 90}, 40, white));
  named("wholly off", Quad(small, {-100, 80}, {20, 20}, 0, white));
  named("textured fan", Fan(large, {80, 80}, 60, 24, white));
  named("plain disc", Fan(nullptr, {90, 70}, 45, 40, veil));
  Mesh clipped = Quad(large, {80, 80}, {70, 70}, 25, white);
  clipped.clip = {30, 40, 57, 61};
  named("clipped", clipped);
  for (int i = 0; i < 300; ++i) {
    // A third of the quads are upright pictures, as most of the game's are drawn. (SDL fills an upright
    // plain quad as a rectangle.)
    const bool upright = random_() % 3 == 0;
    const int kind = upright ? 1 + static_cast<int>(random_() % 2) : static_cast<int>(random_() % 3);
    const TexturePtr texture = kind == 0   ? nullptr
                               : kind == 1 ? small
                                           : Picture(1 + random_() % 90, 1 + random_() % 90);
    Mesh m = random_() % 3 == 0
                 ? Fan(texture, {Between(-20, 180), Between(-20, 180)}, Between(0.5f, 120),
                       3 + static_cast<int>(random_() % 30), Colour())
                 : Quad(texture, {Between(-40, 200), Between(-40, 200)},
                        {Between(0.2f, 140), Between(0.2f, 140)}, upright ? 0.0f : Between(0, 360), Colour());
    if (random_() % 4 == 0)
      m.clip = {static_cast<int>(random_() % 150), static_cast<int>(random_() % 150),
                static_cast<int>(random_() % 100), static_cast<int>(random_() % 100)};
    m.what = fmt::format("random mesh {}", i);
    meshes.push_back(std::move(m));
  }

  // None of them has a part that SDL takes as a rectangle, so each is drawn in memory.
  for (const Mesh& m : meshes) {
    bool drawn = false;
    EXPECT_EQ(Differing(m, drawn), 0u) << m.what;
    EXPECT_TRUE(drawn) << m.what;
  }
}

TEST_P(SoftwareRasterTest, LeavesToSdlWhatItWouldNotDrawAlike) {
  TexturePtr picture = Picture(16, 16);
  bool drawn = true;
  // SDL copies an upright quad cut along the other diagonal as a rectangle, and a quarter-turned one cut
  // along the game's.
  Differing(Quad(picture, {80, 80}, {30, 20}, 0, {255, 255, 255, 255}, true), drawn);
  EXPECT_FALSE(drawn);
  Differing(Quad(picture, {80, 80}, {30, 20}, 90, {255, 255, 255, 255}), drawn);
  EXPECT_FALSE(drawn);
  // Colours that vary across a triangle.
  Mesh varied = Quad(picture, {80, 80}, {30, 20}, 20, {255, 255, 255, 255});
  varied.vertices[1].color = {10, 20, 30, 40};
  Differing(varied, drawn);
  EXPECT_FALSE(drawn);
  // A texture whose pixels are not kept.
  Texture::KeepPixels(sdl_, false);
  TexturePtr unkept = Picture(16, 16);
  Differing(Quad(unkept, {80, 80}, {30, 20}, 20, {255, 255, 255, 255}), drawn);
  EXPECT_FALSE(drawn);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SoftwareRasterTest,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                                           SDL_PIXELFORMAT_ABGR8888),
                         [](const auto& info) {
                           return std::string(info.param == SDL_PIXELFORMAT_ARGB8888 ? "Argb"
                                              : info.param == SDL_PIXELFORMAT_RGB888 ? "Xrgb"
                                                                                     : "Abgr");
                         });

}  // namespace
