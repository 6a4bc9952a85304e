#include "engine/render/draw_list.h"

#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

using engine::DrawList;
using engine::TexturePtr;

namespace {

// A software renderer over a small picture, for textures to draw with.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(sdl_, nullptr);
  }
  void TearDown() override {
    textures_.clear();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(target_);
  }
  // A picture of 16 x 16 pixels, opaque but for `clear` pixels at the given places.
  TexturePtr Picture(const std::vector<SDL_Point>& clear = {}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff808080u);
    for (SDL_Point p : clear) static_cast<Uint32*>(s->pixels)[p.y * 16 + p.x] = 0x00808080u;
    TexturePtr t = engine::Texture::Make(sdl_, s);
    SDL_FreeSurface(s);
    textures_.push_back(t);
    return t;
  }
  // A picture of 16 x 16 pixels without alpha whose middle pixel has the colour key.
  TexturePtr ColourKeyed() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(s, nullptr, 0x808080u);
    static_cast<Uint32*>(s->pixels)[8 * 16 + 8] = 0x00ff00u;
    SDL_SetColorKey(s, SDL_TRUE, 0x00ff00u);
    TexturePtr t = engine::Texture::Make(sdl_, s);
    SDL_FreeSurface(s);
    textures_.push_back(t);
    return t;
  }
  // A rectangle as two triangles, showing the whole of `texture` (or a plain colour).
  static void AddRect(DrawList& list, const TexturePtr& texture, SDL_FRect r, Uint8 alpha = 255) {
    const SDL_Color c{255, 255, 255, alpha};
    std::vector<SDL_Vertex> v = {{{r.x, r.y}, c, {0, 0}},
                                 {{r.x + r.w, r.y}, c, {1, 0}},
                                 {{r.x + r.w, r.y + r.h}, c, {1, 1}},
                                 {{r.x, r.y + r.h}, c, {0, 1}}};
    list.Add(texture, v, {0, 1, 2, 0, 2, 3}, kAll);
  }
  static bool Covers(const std::vector<SDL_Rect>& damage, SDL_Rect area) {
    for (const SDL_Rect& d : damage)
      if (d.x <= area.x && d.y <= area.y && d.x + d.w >= area.x + area.w && d.y + d.h >= area.y + area.h)
        return true;
    return false;
  }

  static constexpr SDL_Rect kAll{0, 0, 200, 200};
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::vector<TexturePtr> textures_;
};

TEST_F(DrawListTest, DamageIsWhereTheDrawingDiffers) {
  TexturePtr picture = Picture();
  auto base = [&](DrawList& list) {
    list.Clear();
    AddRect(list, picture, {10, 10, 50, 50});
    AddRect(list, nullptr, {40, 40, 50, 50}, 128);
    AddRect(list, picture, {120, 120, 30, 30});
  };
  DrawList before, after;
  base(before);
  base(after);
  size_t unchanged = 0;
  EXPECT_TRUE(after.DamageSince(before, unchanged).empty()) << "the same drawing";
  EXPECT_EQ(unchanged, 3u);

  // A moved rectangle damages where it was and where it is, and nothing else.
  after.Clear();
  AddRect(after, picture, {10, 10, 50, 50});
  AddRect(after, nullptr, {40, 40, 50, 50}, 128);
  AddRect(after, picture, {150, 150, 30, 30});
  std::vector<SDL_Rect> damage = after.DamageSince(before, unchanged);
  EXPECT_EQ(unchanged, 2u);
  EXPECT_TRUE(Covers(damage, {120, 120, 30, 30}));
  EXPECT_TRUE(Covers(damage, {150, 150, 30, 30}));
  EXPECT_FALSE(Covers(damage, {10, 10, 10, 10}));

  // The same rectangles in another order differ where they overlap.
  after.Clear();
  AddRect(after, nullptr, {40, 40, 50, 50}, 128);
  AddRect(after, picture, {10, 10, 50, 50});
  AddRect(after, picture, {120, 120, 30, 30});
  damage = after.DamageSince(before, unchanged);
  EXPECT_TRUE(Covers(damage, {40, 40, 20, 20}));
  EXPECT_FALSE(Covers(damage, {120, 120, 30, 30}));

  // Another texture of the same pixels is another picture: a texture is known by its number, which no
  // later texture is given, whatever address it has.
  base(before);
  textures_.clear();
  std::weak_ptr<const engine::Texture> first = picture;
  picture = Picture();
  base(after);
  damage = after.DamageSince(before, unchanged);
  EXPECT_TRUE(Covers(damage, {10, 10, 50, 50}));
  EXPECT_TRUE(Covers(damage, {120, 120, 30, 30}));
  // The list of the frame before still holds the texture that it drew, and lets it go when cleared.
  EXPECT_FALSE(first.expired());
  before.Clear();
  after.Clear();
  EXPECT_TRUE(first.expired());
}

TEST_F(DrawListTest, WhatAnOpaqueRectangleHidesWhollyIsLeftOut) {
  TexturePtr opaque = Picture();
  // Clear pixels along one edge are the band a rasterised drawing may leave; one inside is a hole.
  TexturePtr banded = Picture({{0, 15}, {5, 15}, {15, 15}});
  TexturePtr holed = Picture({{8, 8}});
  TexturePtr keyed = ColourKeyed();
  struct Case {
    const char* what;
    TexturePtr cover;
    SDL_FRect coverRect;
    Uint8 alpha;
    bool hidden;
  } cases[] = {
      {"an opaque picture", opaque, {0, 0, 200, 200}, 255, true},
      {"a plain colour", nullptr, {0, 0, 200, 200}, 255, true},
      {"a picture with a clear band along its edge", banded, {0, 0, 200, 200}, 255, true},
      {"a picture with a hole", holed, {0, 0, 200, 200}, 255, false},
      {"a picture with a colour key", keyed, {0, 0, 200, 200}, 255, false},
      {"a faded picture", opaque, {0, 0, 200, 200}, 254, false},
      {"a picture that covers only part", opaque, {0, 0, 70, 200}, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    AddRect(list, opaque, {50, 50, 30, 30});
    AddRect(list, c.cover, c.coverRect, c.alpha);
    AddRect(list, opaque, {60, 60, 30, 30});
    list.LeaveOutHidden();
    ASSERT_EQ(list.size(), c.hidden ? 2u : 3u);
  }
}

TEST_F(DrawListTest, WhatAnUnchangedOpaquePieceDrawnLastHidesIsNotDrawnAgain) {
  // A card as a sliced picture is drawn: a 4 x 4 grid of corners, 9 pieces, its corners clear.
  auto addCard = [&](DrawList& list, const TexturePtr& texture, float x) {
    const float xs[4] = {x, x + 20, x + 120, x + 140}, ys[4] = {30, 50, 150, 170};
    const float us[4] = {0, 0.25f, 0.75f, 1}, vs[4] = {0, 0.25f, 0.75f, 1};
    std::vector<SDL_Vertex> v;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, {255, 255, 255, 255}, {us[i], vs[j]}});
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const int a = j * 4 + i;
        indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
      }
    list.Add(texture, v, indices, kAll);
  };
  const TexturePtr card = Picture({{0, 0}, {15, 0}, {0, 15}, {15, 15}});
  const TexturePtr holed = Picture({{0, 0}, {15, 0}, {0, 15}, {15, 15}, {8, 8}});
  const TexturePtr picture = Picture();
  // A change under the card's middle piece, which lies from (30, 50) to (130, 150).
  const SDL_Rect middle{45, 65, 80, 70};
  struct Case {
    const char* what;
    TexturePtr card;
    float cardAfter;
    bool changeAbove;
    bool middleDrawn;
  } cases[] = {
      {"an opaque card, unchanged, drawn last", card, 10, false, false},
      {"a card with a hole in its middle", holed, 10, false, true},
      {"a card that moved", card, 12, false, true},
      {"a card with a change drawn above it", card, 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList before, after;
    AddRect(before, picture, {40, 60, 90, 80});
    AddRect(after, picture, {42, 60, 90, 80});
    addCard(before, c.card, 10);
    addCard(after, c.card, c.cardAfter);
    AddRect(before, picture, {150, 150, 20, 20});
    AddRect(after, picture, {150, c.changeAbove ? 160.0f : 150.0f, 20, 20});
    size_t unchanged = 0;
    const std::vector<SDL_Rect> damage = after.DamageSince(before, unchanged);
    EXPECT_EQ(Covers(damage, middle), c.middleDrawn);
    bool touched = false;
    for (const SDL_Rect& d : damage) {
      SDL_Rect inside;
      touched = touched || SDL_IntersectRect(&d, &middle, &inside);
    }
    EXPECT_EQ(touched, c.middleDrawn);
    // What changed beside the middle is drawn again in any case.
    EXPECT_TRUE(Covers(damage, {130, 60, 2, 80}));
  }
}

}  // namespace
