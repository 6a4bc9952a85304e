#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"
#include "engine/render/text_rasters.h"
#include "engine/render/world_renderer.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {
namespace {

// What the world shows when no camera exists: a view of the same height as a default camera's.
constexpr float kDefaultOrthographicSize = 5.0f;

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Renderer::Renderer(const EngineOptions& options) {
  Sprite::ClearCache();
  int width = std::max(options.width, 16), height = std::max(options.height, 16);
  if (options.window) {
    // Without either display SDL would try each of its drivers in turn, and some of them print their own
    // complaints; one line that says what is missing is clearer.
    const bool x11 = SDL_getenv("DISPLAY"), wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
      if (!x11 && !wayland)
        throw std::runtime_error("no display to open a window on: set DISPLAY or WAYLAND_DISPLAY");
      // Only the kind of display that is named, so that a wrong name is reported as such.
      if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::string error = SDL_GetError();
      if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
      throw std::runtime_error("no display to open a window on: " + error);
    }
    ownsVideo_ = true;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    window_ = SDL_CreateWindow("Quobbeton", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      std::string error = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error("cannot open a window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target_) sdl_ = SDL_CreateSoftwareRenderer(target_);
  }
  if (!sdl_) {
    std::string error = SDL_GetError();
    Release();
    throw std::runtime_error("cannot draw: " + error);
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  text_ = std::make_unique<TextRasters>(sdl_);
  FitViewport();
}

Renderer::~Renderer() {
  Release();
}

void Renderer::Release() {
  text_.reset();
  Sprite::ReleaseAllTextures();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  if (target_) SDL_FreeSurface(target_);
  target_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also ends what it set up behind the subsystems.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  ownsVideo_ = false;
}

glm::ivec2 Renderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return {w, h};
}

void Renderer::FitViewport() {
  glm::ivec2 out = outputSize();
  // The largest 9:16 area that fits, centred.
  float scale = std::min(out.x / kCanvasSize.x, out.y / kCanvasSize.y);
  viewW_ = std::max(1, static_cast<int>(std::lround(kCanvasSize.x * scale)));
  viewH_ = std::max(1, static_cast<int>(std::lround(kCanvasSize.y * scale)));
  viewX_ = (out.x - viewW_) / 2;
  viewY_ = (out.y - viewH_) / 2;
  pixelsPerUnit_ = static_cast<float>(viewH_) / kCanvasSize.y;
  origin_ = {viewX_ + viewW_ * 0.5f, viewY_ + viewH_ * 0.5f};
}

glm::vec2 Renderer::WindowToCanvas(glm::ivec2 windowPoint) const {
  glm::vec2 p(windowPoint);
  if (window_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    glm::ivec2 out = outputSize();
    if (ww > 0 && wh > 0) p *= glm::vec2(out) / glm::vec2(ww, wh);
  }
  return {(p.x - origin_.x) / pixelsPerUnit_, (origin_.y - p.y) / pixelsPerUnit_};
}

glm::vec2 Renderer::CanvasToPixels(glm::vec2 c) const {
  return {origin_.x + c.x * pixelsPerUnit_, origin_.y - c.y * pixelsPerUnit_};
}

void Renderer::Draw() {
  DrawFrame(true);
}

void Renderer::DrawFrame(bool present) {
  FitViewport();
  Ui::LayoutAll();

  Camera* camera = Camera::main();
  Color background = camera ? camera->backgroundColor : Color::Rgb(0x0b1030);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, Byte(letterboxColor.r), Byte(letterboxColor.g), Byte(letterboxColor.b), 255);
  SDL_RenderClear(sdl_);
  SDL_Rect view{viewX_, viewY_, viewW_, viewH_};
  SDL_SetRenderDrawColor(sdl_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
  SDL_RenderFillRect(sdl_, &view);
  SDL_RenderSetClipRect(sdl_, &view);

  DrawContext context;
  context.sdl = sdl_;
  context.text = text_.get();
  context.pixelsPerUnit = pixelsPerUnit_;
  context.origin = origin_;
  Affine canvasFromWorld =
      camera ? camera->CanvasFromWorld() : Camera::CanvasFromWorld({0.0f, 0.0f}, kDefaultOrthographicSize);

  // The world: renderers and camera canvases by sorting order, scene order among equals.
  struct Item {
    int order;
    WorldRenderer* renderer;
    Canvas* canvas;
  };
  std::vector<Item> items;
  Eng().scenes().Walk([&](Object& o) {
    if (o.destroyed()) return;
    for (auto& c : o.components())
      if (auto* r = dynamic_cast<WorldRenderer*>(c.get()); r && c->enabled())
        items.push_back({r->sortingOrder(), r, nullptr});
  });
  for (Canvas* canvas : Ui::Layers(true)) items.push_back({canvas->sortingOrder(), nullptr, canvas});
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
  for (auto& item : items) {
    context.alpha = 1.0f;
    context.tint = Color{};
    if (item.renderer) {
      context.matrix = canvasFromWorld;
      Guarded("drawing", [&] { item.renderer->DrawWorld(context); });
    } else {
      Guarded("drawing", [&] { Ui::DrawLayer(*item.canvas, context); });
      SDL_RenderSetClipRect(sdl_, &view);
    }
  }
  for (Canvas* canvas : Ui::Layers(false)) {
    context.alpha = 1.0f;
    context.tint = Color{};
    Guarded("drawing", [&] { Ui::DrawLayer(*canvas, context); });
    SDL_RenderSetClipRect(sdl_, &view);
  }

  if (window_ && present) SDL_RenderPresent(sdl_);
  text_->EndFrame();
  ++framesDrawn_;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  // Drawn afresh: a window's back buffer is undefined once presented.
  DrawFrame(false);
  glm::ivec2 size = outputSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Log::Error(std::string("screenshot: ") + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // The picture is opaque whatever the blending left in the alpha channel.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    auto* pixels = static_cast<Uint32*>(shot->pixels);
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) pixels[y * (shot->pitch / 4) + x] |= 0xff000000u;
    ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
  }
  if (!ok) Log::Error("screenshot " + file.filename().string() + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  if (window_) SDL_RenderPresent(sdl_);
  return ok;
}

}  // namespace engine
