#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_rasters.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// A headless engine that draws into an offscreen picture.
class RenderTest : public ::testing::Test {
 protected:
  void Start(int width, int height, std::filesystem::path assets = QB_TEST_DATA_DIR, bool window = false) {
    EngineOptions options;
    options.assetsDir = std::move(assets);
    options.audio = false;
    options.width = width;
    options.height = height;
    options.window = window;
    options.clock = std::make_unique<SimulatedClock>(1.7e12);
    engine_ = std::make_unique<Engine>(std::move(options));
  }
  void TearDown() override { engine_.reset(); }

  Object* MakeCanvas(const char* name, int order) {
    auto root = std::make_unique<Object>(name);
    root->AddComponent<Canvas>()->SetSortingOrder(order);
    return engine_->scenes().AddRoot(std::move(root));
  }
  static Object* Rect(Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                      glm::vec2 size) {
    Object* o = parent->CreateChild("Rect");
    o->SetUi(true);
    o->transform().anchorMin = anchorMin;
    o->transform().anchorMax = anchorMax;
    o->transform().localPosition = {pos, 0};
    o->transform().sizeDelta = size;
    return o;
  }
  static Image* Fill(Object* o, Color color) {
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  // The colour of an output pixel, read back from a screenshot.
  SDL_Color Pixel(int x, int y) {
    auto file =
        std::filesystem::temp_directory_path() / ("quobbeton_render_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(engine_->renderer()->SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    std::filesystem::remove(file);
    SDL_Color c{0, 0, 0, 0};
    if (!raw) return c;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    return c;
  }
  static void ExpectColour(SDL_Color c, int r, int g, int b, const char* where) {
    EXPECT_NEAR(c.r, r, 3) << where;
    EXPECT_NEAR(c.g, g, 3) << where;
    EXPECT_NEAR(c.b, b, 3) << where;
  }

  // Whether a real window can be opened here.
  static bool DisplayAtHand() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && !(driver && std::string(driver) == "dummy");
  }

  std::unique_ptr<Engine> engine_;
};

TEST_F(RenderTest, LetterboxesTheGameAndDrawsLayersInOrder) {
  // A square output: the 9:16 game is the middle 169 pixels across.
  Start(320, 320);
  Object* camera = engine_->scenes().AddRoot(std::make_unique<Object>("Main Camera"));
  camera->AddComponent<Camera>()->backgroundColor = Color::Rgb(0x00ff00);
  // A red world line across the middle, under every canvas.
  auto* line = engine_->scenes().AddRoot(std::make_unique<Object>("Line"))->AddComponent<LineRenderer>();
  line->SetPositions({{-5, 0, 0}, {5, 0, 0}});
  line->width = 1.0f;
  line->color = Color::Rgb(0xff0000);
  // Drawn later in the scene but on a lower canvas: the blue top half is covered by white.
  Object* high = MakeCanvas("High", 2);
  Fill(Rect(high, {0, 0.5f}, {1, 1}, {0, 0}, {0, 0}), Color::Rgb(0x0000ff));
  Object* low = MakeCanvas("Low", 1);
  Fill(Rect(low, {0, 0.75f}, {1, 1}, {0, 0}, {0, 0}), Color::Rgb(0xffffff));
  // Later siblings on top; a mask clips its child to the lower quarter's left half.
  Object* masked = Rect(high, {0, 0}, {0.5f, 0.25f}, {0, 0}, {0, 0});
  masked->AddComponent<RectMask>();
  Fill(Rect(masked, {0, 0}, {2, 1}, {0, 0}, {0, 0}), Color::Rgb(0xffff00));
  engine_->Step();

  ExpectColour(Pixel(10, 160), 5, 7, 15, "letterbox");
  ExpectColour(Pixel(160, 160), 255, 0, 0, "world line at the centre");
  ExpectColour(Pixel(160, 100), 0, 0, 255, "upper half, higher canvas");
  ExpectColour(Pixel(160, 200), 0, 255, 0, "camera background");
  ExpectColour(Pixel(120, 300), 255, 255, 0, "masked child, inside the mask");
  ExpectColour(Pixel(200, 300), 0, 255, 0, "masked child, clipped");

  // Group alpha multiplies down: half of blue over the green ground.
  high->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  engine_->Step();
  ExpectColour(Pixel(160, 100), 0, 128, 128, "half blue over the green ground");
}

// A canvas in the world that is still clear as it begins to grow leaves what the world draws above it as
// it was: only the canvas's own drawing is made ahead.
TEST_F(RenderTest, AClearGrowingCanvasInTheWorldLeavesWhatIsDrawnAboveIt) {
  Start(320, 320);
  Object* camera = engine_->scenes().AddRoot(std::make_unique<Object>("Main Camera"));
  auto* eye = camera->AddComponent<Camera>();
  eye->backgroundColor = Color::Rgb(0x00ff00);
  Object* popup = MakeCanvas("Popup", 0);
  auto* canvas = popup->GetComponent<Canvas>();
  canvas->SetRenderMode(CanvasRenderMode::Camera);
  canvas->SetWorldCamera(eye);
  popup->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
  Fill(Rect(popup, {0, 0}, {1, 1}, {0, 0}, {0, 0}), Color::Rgb(0x0000ff));
  auto* line = engine_->scenes().AddRoot(std::make_unique<Object>("Line"))->AddComponent<LineRenderer>();
  line->SetPositions({{-5, 0, 0}, {5, 0, 0}});
  line->width = 1.0f;
  line->color = Color::Rgb(0xff0000);
  line->SetSortingOrder(1);
  popup->transform().localScale = glm::vec3(0.5f);
  Tweens::Scale(popup, glm::vec3(1.0f), 1.0f);
  engine_->Step();
  engine_->Step();
  ExpectColour(Pixel(160, 160), 255, 0, 0, "world line over the clear canvas");
  ExpectColour(Pixel(160, 100), 0, 255, 0, "camera background through the clear canvas");
}

TEST_F(RenderTest, PicturesAndTextAreRasterisedOnceAndReused) {
  Start(270, 480);
  // (The count is of the renderer's own rasters: the drawing check makes its own beside them.)
  engine_->renderer()->SetCheckEveryFrame(false);
  Object* canvas = MakeCanvas("Canvas", 0);
  auto* image = Fill(Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {400, 200}), Color{});
  image->SetSprite("Test/dot");
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->nativeSize(), glm::vec2(40, 20));
  auto* text = Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200})->AddComponent<Text>();
  text->SetText("Level 1 第一关");
  TextRasters& rasters = engine_->renderer()->textRasters();
  for (int i = 0; i < 5; ++i) engine_->Step();
  EXPECT_EQ(rasters.rasterCount(), 1);
  EXPECT_EQ(image->sprite()->rasterCount(), 1);

  text->SetText("Level 2 第二关");
  for (int i = 0; i < 5; ++i) engine_->Step();
  EXPECT_EQ(rasters.rasterCount(), 2);
  // The old picture is dropped once it has gone unused for a while.
  for (int i = 0; i < 400; ++i) engine_->Step();
  EXPECT_EQ(rasters.size(), 1u);
}

// A popup moving to its size once draws its pictures and text from the rasters of the larger end, scaled,
// rather than rasterising them again at every size on the way; at rest they are its own size's again.
TEST_F(RenderTest, WhatAScaleTweenMovesIsRasterisedForItsLargerEndAndAtRestForItsOwnSize) {
  Start(270, 480);
  Object* canvas = MakeCanvas("Canvas", 0);
  auto build = [&](float scale) {
    Object* popup = Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800});
    popup->transform().localScale = glm::vec3(scale);
    auto* image = Fill(Rect(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {400, 400}), Color{});
    image->SetSprite("Test/round");
    auto* text = Rect(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -250}, {800, 200})->AddComponent<Text>();
    text->fontSize = 90;
    text->SetText("Shop 商店");
    return std::pair(popup, image);
  };
  auto [popup, image] = build(1.0f);
  engine_->Step();
  TextRasters& text = engine_->renderer()->textRasters();
  const int sprites = image->sprite()->rasterCount(), texts = text.rasterCount();
  Tweens::Scale(popup, 0.5f, 0.5f);
  for (int i = 0; i < 24; ++i) {
    engine_->Step();
    EXPECT_EQ(image->sprite()->rasterCount(), sprites) << "frame " << i;
    EXPECT_EQ(text.rasterCount(), texts) << "frame " << i;
  }
  for (int i = 0; i < 30; ++i) engine_->Step();
  ASSERT_FLOAT_EQ(popup->transform().localScale.x, 0.5f);
  EXPECT_GT(image->sprite()->rasterCount(), sprites);
  EXPECT_GT(text.rasterCount(), texts);

  // At rest it looks as the same popup put at that size straight.
  auto picture = [&] {
    auto file =
        std::filesystem::temp_directory_path() / ("quobbeton_rest_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(engine_->renderer()->SaveScreenshot(file));
    std::string bytes = *ReadFile(file);
    std::filesystem::remove(file);
    return bytes;
  };
  const std::string rested = picture();
  popup->Destroy();
  build(0.5f);
  engine_->Step();
  EXPECT_TRUE(picture() == rested);
}

// A popup that is still clear as it begins to grow (it fades in a little later) has its pictures and text
// made in the frames before it shows, a few in each frame, and shows without making any. Nothing of it is
// drawn while it is clear.
TEST_F(RenderTest, APopupClearAsItBeginsToGrowHasItsRastersMadeBeforeItShows) {
  Start(270, 480);
  // (The count is of the renderer's own rasters: the drawing check makes its own beside them.)
  engine_->renderer()->SetCheckEveryFrame(false);
  Object* canvas = MakeCanvas("Canvas", 0);
  engine_->Step();
  Object* popup = Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1200});
  auto* group = popup->AddComponent<CanvasGroup>();
  std::vector<Image*> images;
  for (int i = 0; i < 6; ++i) {
    const std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" )"
        R"(fill="#{:02x}4080"/></svg>)",
        40 * i);
    auto* image =
        Fill(Rect(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200 + 400 * (i % 2), 350 - 300 * (i / 2)}, {300, 300}),
             Color{});
    image->SetSprite(Sprite::FromBytes(svg, fmt::format("drawing {}", i)));
    images.push_back(image);
  }
  auto* text = Rect(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -500}, {800, 150})->AddComponent<Text>();
  text->fontSize = 80;
  text->SetText("Shop 商店");
  TextRasters& texts = engine_->renderer()->textRasters();
  auto made = [&] {
    int count = texts.rasterCount();
    for (Image* image : images) count += image->sprite()->rasterCount();
    return count;
  };
  const int before = made();
  popup->transform().localScale = glm::vec3(0.0f);
  group->SetAlpha(0.0f);
  Tweens::Scale(popup, glm::vec3(1.0f), 0.5f).SetEase(Ease::OutBack);
  Tweens::Fade(group, 1.0f, 0.4f).SetDelay(0.1f);

  int clearFrames = 0, framesMaking = 0, mostInAFrame = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const int was = made();
    engine_->Step();
    if (group->alpha() > 0.0f) break;
    ++clearFrames;
    EXPECT_EQ(engine_->renderer()->pixelsDrawn(), 0) << "frame " << frame;
    framesMaking += made() > was;
    mostInAFrame = std::max(mostInAFrame, made() - was);
  }
  ASSERT_GT(clearFrames, 3);
  EXPECT_EQ(made(), before + 7) << "each picture and the text made once, before the popup shows";
  EXPECT_GT(framesMaking, 1) << "spread over the frames";
  EXPECT_LT(mostInAFrame, 7);
  EXPECT_GT(engine_->renderer()->pixelsDrawn(), 0);
  for (int frame = 0; frame < 60; ++frame) engine_->Step();
  ASSERT_FLOAT_EQ(popup->transform().localScale.x, 1.0f);
  EXPECT_EQ(made(), before + 7) << "nothing made as it showed, grew and came to rest";
}

// A drawing's own size is read from what its root states, as the rasteriser reads it; one stated otherwise
// is rasterised once to learn it.
TEST_F(RenderTest, ADrawingsSizeIsTheOneItsRasterHas) {
  Start(90, 160);
  const char* roots[] = {
      R"(width="120" height="48")",        R"(width="120px" height="48px")", R"(width="48" height="120")",
      R"(width="30.5" height="12.5")",     R"(width="2in" height="1in")",    R"(viewBox="0 0 64 32")",
      R"(width="64" viewBox="0 0 64 32")",
  };
  for (const char* root : roots) {
    SCOPED_TRACE(root);
    const std::string svg = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + root +
                            R"(><rect x="1" y="1" width="20" height="10" fill="#f00"/></svg>)";
    std::shared_ptr<Sprite> sprite = Sprite::FromBytes(svg, "drawing");
    ASSERT_NE(sprite, nullptr);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* natural = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(sprite->nativeSize(), glm::vec2(natural->w, natural->h));
    SDL_FreeSurface(natural);
  }
}

// Widths are remembered by text, size and weight alike.
TEST_F(RenderTest, AWidthIsTheTextsAtItsOwnSizeAndWeight) {
  Start(90, 160);
  Fonts& fonts = Fonts::Get();
  ASSERT_TRUE(fonts.available());
  const float regular = fonts.Measure("Wide words 宽", 30, false);
  const float bold = fonts.Measure("Wide words 宽", 30, true);
  const float larger = fonts.Measure("Wide words 宽", 60, false);
  EXPECT_NE(bold, regular);
  EXPECT_NEAR(larger, 2.0f * regular, 0.1f * regular);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(fonts.Measure("Wide words 宽", 60, false), larger);
    EXPECT_EQ(fonts.Measure("Wide words 宽", 30, true), bold);
    EXPECT_EQ(fonts.Measure("Wide words 宽", 30, false), regular);
    EXPECT_LT(fonts.Measure("Wide words", 30, false), regular);
  }
}

TEST_F(RenderTest, BestFitShrinksUntilTheTextFits) {
  Start(270, 480);
  Object* canvas = MakeCanvas("Canvas", 0);
  auto* text = Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120})->AddComponent<Text>();
  text->bestFit = true;
  text->minSize = 10;
  text->maxSize = 80;
  text->SetText("OK");
  EXPECT_EQ(text->fittedSize(), 80);

  text->SetText("A much longer message that cannot fit at the largest size 这段文字也需要换行");
  int size = text->fittedSize();
  EXPECT_LT(size, 80);
  EXPECT_GE(size, 10);
  Fonts& fonts = Fonts::Get();
  EXPECT_LE(fonts.LineHeight(size) * static_cast<float>(text->lines().size()), 120.5f);
  for (auto& line : text->lines()) EXPECT_LE(fonts.Measure(line, size, false), 300.5f) << line;
  // One size larger would not fit.
  auto wider = fonts.Wrap(text->text(), size + 1, false, 300);
  float widest = 0;
  for (auto& line : wider) widest = std::max(widest, fonts.Measure(line, size + 1, false));
  EXPECT_TRUE(fonts.LineHeight(size + 1) * static_cast<float>(wider.size()) > 120.5f || widest > 300.5f);

  // What does not fit even at the smallest size is shown at that size.
  text->minSize = 40;
  text->SetText("A much longer message that cannot fit at any size the text allows, however it wraps");
  EXPECT_EQ(text->fittedSize(), 40);
  EXPECT_GT(fonts.LineHeight(40) * static_cast<float>(text->lines().size()), 120.5f);
}

TEST_F(RenderTest, ChineseWrapsBetweenCharactersButNotBeforeClosingMarks) {
  Start(270, 480);
  Fonts& fonts = Fonts::Get();
  ASSERT_TRUE(fonts.available());
  auto lines = fonts.Wrap("滑动屏幕，方块会一直滑到墙边再停下。Swipe【提示】", 40, false, 200);
  ASSERT_GT(lines.size(), 2u);
  for (auto& line : lines) {
    EXPECT_LE(fonts.Measure(line, 40, false), 200.0f) << line;
    EXPECT_NE(line.rfind("，", 0), 0u) << line;
    EXPECT_NE(line.rfind("。", 0), 0u) << line;
    EXPECT_NE(line.rfind("】", 0), 0u) << line;
  }
  // Latin words stay whole.
  auto words = fonts.Wrap("alpha beta gamma", 40, false, fonts.Measure("alpha beta", 40, false) + 1);
  EXPECT_EQ(words, (std::vector<std::string>{"alpha beta", "gamma"}));
}

TEST_F(RenderTest, FileThatIsNotAPictureGivesNoSprite) {
  Start(90, 160);
  auto dir = std::filesystem::path(QB_TEST_DATA_DIR) / "resources" / "Test";
  EXPECT_EQ(Sprite::FromFile(dir / "not_a_picture.png"), nullptr);
  EXPECT_EQ(Sprite::FromFile(dir / "missing.png"), nullptr);
  EXPECT_EQ(Sprite::FromBytes("<svg broken"), nullptr);
  EXPECT_EQ(Sprite::Load("Test/no_such_picture"), nullptr);
  auto svg = Sprite::FromFile(dir / "dot.svg");
  ASSERT_NE(svg, nullptr);
  EXPECT_TRUE(svg->isSvg());
}

// Without a display the game stops with one line that says so, and leaves no engine behind.
TEST(NoDisplayTest, AWindowWithoutADisplayIsOneClearError) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  } saved[] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"SDL_VIDEODRIVER", {}}};
  for (auto& s : saved) {
    if (const char* v = std::getenv(s.name)) s.value = v;
    unsetenv(s.name);
  }
  // (A display that is named but cannot be reached gives "...: x11 not available"; opening it goes through
  // system libraries that keep a little memory for good, so the sanitizer run would not be clean.)
  std::string error;
  EngineOptions options;
  options.assetsDir = QB_TEST_DATA_DIR;
  options.window = true;
  options.audio = false;
  options.clock = std::make_unique<SimulatedClock>(1.7e12);
  try {
    Engine engine(std::move(options));
    ADD_FAILURE() << "a window opened without a display";
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "no display to open a window on: set DISPLAY or WAYLAND_DISPLAY");
  EXPECT_EQ(Engine::TryGet(), nullptr);
  for (auto& s : saved)
    if (s.value)
      setenv(s.name, s.value->c_str(), 1);
    else
      unsetenv(s.name);
}

// A button shows when it is pressed or takes no presses, whether that is its switch, its component or a
// group above it; and it looks normal again once it takes presses again, also after being hidden.
TEST_F(RenderTest, ButtonsShowWhenTheyArePressedOrDisabled) {
  Start(90, 160);
  Object* canvas = MakeCanvas("Canvas", 0);
  Object* o = Rect(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* image = Fill(o, Color::Rgb(0xffffff));
  image->SetSprite("Test/round");
  auto* button = o->AddComponent<Button>();
  button->disabledSprite = "Test/dot";
  auto normal = image->sprite();
  auto centre = [&] {
    engine_->Step();
    return Pixel(45, 80).r;
  };
  EXPECT_EQ(centre(), 255);
  PointerEventData data;
  button->OnPointerDown(data);
  EXPECT_LT(centre(), 230) << "pressed";
  button->OnPointerUp(data);
  EXPECT_EQ(centre(), 255);

  auto* group = canvas->AddComponent<CanvasGroup>();
  struct Case {
    const char* how;
    std::function<void(bool)> set;
  } cases[] = {
      {"interactable", [&](bool on) { button->SetInteractable(on); }},
      {"component", [&](bool on) { button->SetEnabled(on); }},
      {"group", [&](bool on) { group->interactable = on; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.set(false);
    EXPECT_LT(centre(), 200);
    c.set(true);
    EXPECT_EQ(centre(), 255);
  }
  button->SetEnabled(false);
  EXPECT_EQ(image->sprite()->name(), "Test/dot");
  button->SetEnabled(true);
  EXPECT_EQ(image->sprite(), normal);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(image->sprite(), normal) << "shown again";
}

// White pictures with clear rounded corners over a white ground must leave the ground white at every size,
// cut and fade. A grey rim means that the colour of clear pixels (black in many files) was blended in by
// the texture filter, which only a window's renderer uses: that half runs where a display is at hand.
class ClearCornersTest : public RenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClearCornersTest, LeaveTheGroundUntouched) {
  const bool window = GetParam();
  if (window && !DisplayAtHand()) GTEST_SKIP() << "no display for a window";
  Start(270, 480, QB_TEST_DATA_DIR, window);
  // A picture file whose clear pixels are black, as most painting programs and the server's icons write it.
  auto png =
      std::filesystem::temp_directory_path() / ("quobbeton_corners_" + std::to_string(getpid()) + ".png");
  {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, 0, 0, 0, 0));
    SDL_Rect inner{4, 4, 16, 16};
    SDL_FillRect(art, &inner, SDL_MapRGBA(art->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(art, png.string().c_str()), 0);
    SDL_FreeSurface(art);
  }
  std::shared_ptr<Sprite> square = Sprite::FromFile(png);
  std::filesystem::remove(png);
  ASSERT_NE(square, nullptr);

  Object* canvas = MakeCanvas("Canvas", 0);
  Fill(Rect(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}), Color::Rgb(0xffffff));
  struct Case {
    glm::vec2 pos, size;
    ImageType type;
    float alpha;
    bool file;
  };
  const Case cases[] = {
      {{-300, 650}, {90, 90}, ImageType::Simple, 1.0f, false},
      {{60, 650}, {400, 400}, ImageType::Simple, 1.0f, false},
      {{380, 650}, {31, 57}, ImageType::Simple, 0.5f, false},
      {{-250, 100}, {420, 160}, ImageType::Sliced, 1.0f, false},
      {{250, 100}, {300, 500}, ImageType::Sliced, 0.6f, false},
      {{-300, -350}, {260, 260}, ImageType::Filled, 1.0f, false},
      {{200, -350}, {300, 300}, ImageType::Simple, 1.0f, true},
      {{-250, -750}, {150, 110}, ImageType::Simple, 0.7f, true},
      {{200, -750}, {300, 200}, ImageType::Sliced, 1.0f, true},
  };
  for (const Case& c : cases) {
    auto* image =
        Fill(Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, c.pos, c.size), Color{1.0f, 1.0f, 1.0f, c.alpha});
    if (c.file)
      image->SetSprite(square);
    else
      image->SetSprite("Test/round");
    image->type = c.type;
    image->border = glm::vec4(c.file ? 8.0f : 16.0f);
    image->fillMethod = FillMethod::Radial360;
    image->SetFillAmount(0.8f);
  }
  engine_->Step();
  auto shot =
      std::filesystem::temp_directory_path() / ("quobbeton_shot_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(engine_->renderer()->SaveScreenshot(shot));
  SDL_Surface* raw = IMG_Load(shot.string().c_str());
  std::filesystem::remove(shot);
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  int darkest = 255, darkX = -1, darkY = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
      if (int v = std::min({r, g, b}); v < darkest) darkest = v, darkX = x, darkY = y;
    }
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  EXPECT_GE(darkest, 248) << "at " << darkX << ", " << darkY;
}

INSTANTIATE_TEST_SUITE_P(Drawing, ClearCornersTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InAWindow" : "Offscreen"; });

// The picture is kept between frames and only what changed is drawn again. Every kind of change must show
// in the very next frame, pixel for pixel as a picture drawn whole, and a frame without change draws
// nothing. The window half runs where a display is at hand.
class KeptPictureTest : public RenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptPictureTest, EveryChangeShowsInTheNextFrame) {
  const bool window = GetParam();
  if (window && !DisplayAtHand()) GTEST_SKIP() << "no display for a window";
  Start(180, 320, QB_TEST_DATA_DIR, window);
  Renderer& renderer = *engine_->renderer();
  renderer.SetCheckEveryFrame(true);
  Object* cameraObject = engine_->scenes().AddRoot(std::make_unique<Object>("Main Camera"));
  auto* camera = cameraObject->AddComponent<Camera>();
  Object* spriteObject = engine_->scenes().AddRoot(std::make_unique<Object>("Dot"));
  auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
  sprite->SetSprite("Test/round");
  sprite->size = {2.0f, 2.0f};
  auto* line = engine_->scenes().AddRoot(std::make_unique<Object>("Line"))->AddComponent<LineRenderer>();
  line->SetPositions({{-3, -3, 0}, {3, -2, 0}});
  line->width = 0.4f;
  line->color = Color::Rgb(0xff4040);

  Object* low = MakeCanvas("Low", 1);
  // An opaque card over the top of the world, with the sprite's upper part below it.
  Image* cover = Fill(Rect(low, {0, 0.55f}, {1, 1}, {0, 0}, {0, 0}), Color::Rgb(0x203060));
  Image* a = Fill(Rect(low, {0.5f, 0.5f}, {0.5f, 0.5f}, {-120, 200}, {300, 300}), Color::Rgb(0x40c040, 0.8f));
  Image* b = Fill(Rect(low, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 260}, {300, 300}), Color::Rgb(0xc0c040, 0.8f));
  b->SetSprite("Test/round");
  Object* masked = Rect(low, {0, 0}, {0.5f, 0.3f}, {0, 0}, {0, 0});
  auto* mask = masked->AddComponent<RectMask>();
  Fill(Rect(masked, {0, 0}, {2, 1}, {0, 0}, {0, 0}), Color::Rgb(0xffff00, 0.6f));
  auto* text = Rect(low, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {900, 200})->AddComponent<Text>();
  text->SetText("Level 1");
  text->fontSize = 90;
  Object* high = MakeCanvas("High", 2);
  auto* group = high->AddComponent<CanvasGroup>();
  Image* top =
      Fill(Rect(high, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {500, 240}), Color::Rgb(0xffffff, 0.7f));

  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a place", [&] { a->transform().localPosition.x += 37.0f; }},
      {"a size", [&] { b->transform().sizeDelta.y += 50.0f; }},
      {"a turn", [&] { b->transform().localAngle = 20.0f; }},
      {"a colour", [&] { a->SetColor(Color::Rgb(0x4040ff, 0.8f)); }},
      {"a group's fade", [&] { group->SetAlpha(0.4f); }},
      {"a text", [&] { text->SetText("Level 2"); }},
      {"a picture", [&] { b->SetSprite("Test/dot"); }},
      {"an object hidden", [&] { b->node().SetActive(false); }},
      {"and shown", [&] { b->node().SetActive(true); }},
      {"the order of siblings", [&] { a->node().SetAsLastSibling(); }},
      {"a mask switched off", [&] { mask->SetEnabled(false); }},
      {"the order of canvases", [&] { low->GetComponent<Canvas>()->SetSortingOrder(3); }},
      {"a world sprite moved",
       [&] {
         spriteObject->transform().localPosition = {1.0f, -1.5f, 0.0f};
       }},
      {"a line's points",
       [&] {
         line->SetPosition(1, {3, 0, 0});
       }},
      {"the world's ground", [&] { camera->backgroundColor = Color::Rgb(0x102010); }},
      {"the camera moved", [&] { cameraObject->transform().localPosition.x = 0.5f; }},
      {"the bars round the game", [&] { renderer.letterboxColor = Color::Rgb(0x301010); }},
      {"what a cover hid, uncovered", [&] { cover->SetColor(Color::Rgb(0x203060, 0.5f)); }},
      {"an image removed", [&] { top->node().Destroy(); }},
  };
  engine_->Step();
  engine_->Step();
  ASSERT_EQ(renderer.pixelsDrawn(), 0) << "a frame without change";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    engine_->Step();
    EXPECT_GT(renderer.pixelsDrawn(), 0);
    EXPECT_EQ(renderer.framesThatDiffered(), 0);
    engine_->Step();
    EXPECT_EQ(renderer.pixelsDrawn(), 0) << "the frame after";
  }
  // The world's sprite moved under the opaque card is hidden: nothing to draw.
  cover->SetColor(Color::Rgb(0x203060));
  engine_->Step();
  spriteObject->transform().localPosition = {0.0f, 3.0f, 0.0f};
  engine_->Step();
  spriteObject->transform().localPosition = {0.5f, 3.2f, 0.0f};
  engine_->Step();
  EXPECT_EQ(renderer.pixelsDrawn(), 0);
  EXPECT_EQ(renderer.framesThatDiffered(), 0);
}

// The bytes of a paletted PNG of 16 x 16 that is red but for a clear square in its middle: the clear colour
// is a palette entry whose alpha is 0, which SDL reads as a colour key over pixels with no alpha of their
// own.
std::string ColourKeyedPng() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 8, SDL_PIXELFORMAT_INDEX8);
  const SDL_Color colours[2] = {{220, 40, 40, 255}, {0, 0, 0, 255}};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
  SDL_FillRect(s, nullptr, 0);
  const SDL_Rect hole{4, 4, 8, 8};
  SDL_FillRect(s, &hole, 1);
  auto file =
      std::filesystem::temp_directory_path() / ("quobbeton_keyed_" + std::to_string(getpid()) + ".png");
  EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
  std::string png = *ReadFile(file);
  std::filesystem::remove(file);
  // The written file has no transparency: a tRNS chunk after the palette makes entry 1 clear.
  auto crc = [](const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
  };
  auto bigEndian = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const std::string body = std::string("tRNS") + '\xff' + '\x00';
  const size_t palette = png.find("PLTE") - 4;
  const size_t afterPalette =
      palette + 12 +
      (static_cast<unsigned char>(png[palette + 2]) << 8 | static_cast<unsigned char>(png[palette + 3]));
  png.insert(afterPalette, bigEndian(2) + body + bigEndian(crc(body)));
  return png;
}

// Where the kept picture went wrong before: textures that come and go within a frame, a picture that lets
// some of what lies below show through, and new window surfaces. Each must leave the picture equal to the
// one drawn whole, and come to rest in the frame after.
TEST_P(KeptPictureTest, HoldsWhereTexturesAndSurfacesAreMadeAnew) {
  const bool window = GetParam();
  if (window && !DisplayAtHand()) GTEST_SKIP() << "no display for a window";
  constexpr int kWidth = 180, kHeight = 320;
  Start(kWidth, kHeight, QB_TEST_DATA_DIR, window);
  Renderer& renderer = *engine_->renderer();
  renderer.SetCheckEveryFrame(true);
  Object* canvas = MakeCanvas("Canvas", 0);
  // Moves in every row, low down, so that each frame draws something again.
  Image* mover = Fill(Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}), Color::Rgb(0x40c040));
  auto round = [&](glm::vec2 pos, float size) {
    Image* image = Fill(Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {size, size}), Color{});
    image->SetSprite("Test/round");
    return image;
  };
  auto push = [&](Uint32 type, Uint8 windowEvent) {
    SDL_Event event{};
    event.type = type;
    event.window.event = windowEvent;
    event.window.windowID = SDL_GetWindowID(SDL_RenderGetWindow(renderer.sdl()));
    SDL_PushEvent(&event);
  };
  std::shared_ptr<Sprite> keyed = Sprite::FromBytes(ColourKeyedPng(), "keyed");
  ASSERT_NE(keyed, nullptr);

  struct Case {
    const char* what;
    bool needsWindow;
    std::function<void()> change;
    bool drawnWhole;
  } cases[] = {
      {"five sizes of one picture in a frame", false,
       [&] {
         // Each a size step apart (output pixels are 6 canvas units).
         for (int i = 0; i < 5; ++i) round({-400.0f + 200.0f * i, 700.0f}, 60.0f * (1 << i) / 2.0f + 60.0f);
       },
       false},
      {"a colour-keyed picture over what moves", false,
       [&] {
         Image* cover = Fill(Rect(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}), Color{});
         cover->SetSprite(keyed);
         mover->transform().localPosition.x += 30.0f;
       },
       false},
      {"what moves below it", false, [&] { mover->transform().localPosition.x += 30.0f; }, false},
      {"a size there and back", true,
       [&] {
         SDL_Window* w = SDL_RenderGetWindow(renderer.sdl());
         SDL_SetWindowSize(w, 300, 500);
         SDL_SetWindowSize(w, kWidth, kHeight);
         mover->transform().localPosition.x -= 30.0f;
       },
       true},
      {"an exposure", true, [&] { push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); }, true},
      {"a reset of the renderer's targets", true, [&] { push(SDL_RENDER_TARGETS_RESET, 0); }, true},
  };
  engine_->Step();
  engine_->Step();
  for (const Case& c : cases) {
    if (c.needsWindow && !window) continue;
    SCOPED_TRACE(c.what);
    const int differed = renderer.framesThatDiffered();
    c.change();
    engine_->Step();
    if (c.drawnWhole) {
      EXPECT_EQ(renderer.pixelsDrawn(), std::int64_t{kWidth} * kHeight);
    }
    EXPECT_GT(renderer.pixelsDrawn(), 0);
    engine_->Step();
    EXPECT_EQ(renderer.pixelsDrawn(), 0) << "the frame after";
    EXPECT_EQ(renderer.framesThatDiffered(), differed);
  }
}

// Once a change low down has settled and only what lies above moves, the picture of what lies below takes
// in what stayed still, drawn over rather than anew. Every frame stays equal to the one drawn whole.
TEST_P(KeptPictureTest, ThePictureBelowTakesInWhatHasStayedStill) {
  const bool window = GetParam();
  if (window && !DisplayAtHand()) GTEST_SKIP() << "no display for a window";
  Start(180, 320, QB_TEST_DATA_DIR, window);
  Renderer& renderer = *engine_->renderer();
  renderer.SetCheckEveryFrame(true);
  Object* canvas = MakeCanvas("Canvas", 0);
  Fill(Rect(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}), Color::Rgb(0x203060));
  Image* low = Fill(Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}), Color::Rgb(0x40c040, 0.8f));
  Image* card =
      Fill(Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 30}, {360, 240}), Color::Rgb(0xffffff, 0.9f));
  card->SetSprite("Test/round");
  Image* mover =
      Fill(Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {200, 200}), Color::Rgb(0xc04040, 0.7f));
  engine_->Step();
  engine_->Step();
  low->SetColor(Color::Rgb(0x4040c0, 0.8f));
  engine_->Step();
  ASSERT_EQ(renderer.meshesBelow(), 1u) << "the ground card alone stayed as it was";
  for (int i = 0; i < 8; ++i) {
    mover->transform().localPosition.x += 40.0f;
    engine_->Step();
    EXPECT_EQ(renderer.framesThatDiffered(), 0) << "frame " << i;
  }
  EXPECT_EQ(renderer.meshesBelow(), 3u) << "the ground, and the two that stayed still over it";

  // So do frames drawn whole, one after another, as while a window is resized: the picture below, lost as
  // the card changes, is built again and raised.
  card->SetColor(Color::Rgb(0xffe0a0, 0.9f));
  for (int i = 0; i < 8; ++i) {
    mover->transform().localPosition.x -= 40.0f;
    renderer.Invalidate();
    engine_->Step();
    EXPECT_EQ(renderer.framesThatDiffered(), 0) << "whole frame " << i;
  }
  EXPECT_EQ(renderer.meshesBelow(), 3u);
}

// The check draws the whole frame on its own and leaves the picture as it was: a kept picture spoilt
// behind the renderer's back is found, and still shown.
TEST_F(RenderTest, TheDrawingCheckFindsAndLeavesAWrongPicture) {
  Start(90, 160);
  Renderer& renderer = *engine_->renderer();
  renderer.SetCheckEveryFrame(true);
  Object* canvas = MakeCanvas("Canvas", 0);
  Image* dot = Fill(Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {200, 200}), Color::Rgb(0xffffff));
  engine_->Step();
  ASSERT_EQ(renderer.framesThatDiffered(), 0);
  std::vector<std::string> reported;
  auto saved =
      std::exchange(Renderer::onDifferingFrame, [&](const std::string& e) { reported.push_back(e); });
  SDL_Renderer* sdl = renderer.sdl();
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 255, 0, 0, 255);
  const SDL_Rect spoilt{10, 120, 8, 8};
  SDL_RenderFillRect(sdl, &spoilt);
  dot->SetColor(Color::Rgb(0xc0c0c0));
  engine_->Step();
  Renderer::onDifferingFrame = saved;
  EXPECT_EQ(renderer.framesThatDiffered(), 1);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("64 pixels"), std::string::npos) << reported[0];
  Uint32 pixel = 0;
  const SDL_Rect one{12, 122, 1, 1};
  SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  EXPECT_EQ(pixel & 0x00ffffffu, 0x00ff0000u) << "the check drew over the picture";
}

INSTANTIATE_TEST_SUITE_P(Drawing, KeptPictureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InAWindow" : "Offscreen"; });

// Writes a picture of a sample panel when QB_UI_DEMO_SHOT names a file (for looking at the UI kit).
TEST_F(RenderTest, SamplePanelScreenshot) {
  const char* shot = std::getenv("QB_UI_DEMO_SHOT");
  if (!shot) GTEST_SKIP() << "set QB_UI_DEMO_SHOT to write the picture";
  // The test templates with the game's pictures.
  auto assets = std::filesystem::temp_directory_path() / ("quobbeton_demo_" + std::to_string(getpid()));
  std::filesystem::create_directories(assets / "resources");
  std::filesystem::create_directory_symlink(std::filesystem::path(QB_ASSETS_DIR) / "resources" / "Sprites",
                                            assets / "resources" / "Sprites");
  std::filesystem::create_directory_symlink(std::filesystem::path(QB_TEST_DATA_DIR) / "resources" / "Test",
                                            assets / "resources" / "Test");
  Start(540, 960, assets);
  Object* panel = engine_->resources().Instantiate("Test/UiDemo");
  ASSERT_NE(panel, nullptr);
  engine_->Step();
  EXPECT_TRUE(engine_->renderer()->SaveScreenshot(shot));
  engine_.reset();
  std::filesystem::remove_all(assets);
}

}  // namespace
