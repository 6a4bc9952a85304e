#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// A picture of what lies below is drawn only when it holds at least this many meshes.
constexpr size_t kFewestBelow = 1;
// Changed frames on one picture below before it may be drawn again with more in it.
constexpr int kFramesBeforeRaising = 30;

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Whether an OpenGL renderer is a software rasteriser (as on a machine without a graphics card).
bool RasterisesInSoftware(SDL_Renderer* sdl) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  void* address = SDL_GL_GetProcAddress("glGetString");
  if (!address) return false;
  GetString getString = nullptr;
  static_assert(sizeof(getString) == sizeof(address));
  std::memcpy(&getString, &address, sizeof(address));
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  const std::string renderer(reinterpret_cast<const char*>(name));
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (renderer.find(software) != std::string::npos) return true;
  return false;
}

void SetColour(SDL_Renderer* sdl, const Color& c) {
  SDL_SetRenderDrawColor(sdl, Byte(c.r), Byte(c.g), Byte(c.b), 255);
}

std::int64_t Area(const SDL_Rect& r) {
  return static_cast<std::int64_t>(r.w) * r.h;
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
    MakeWindowRenderer();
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
  check_ = SDL_getenv("QB_CHECK_DRAWING") != nullptr;
  FitViewport();
}

void Renderer::MakeWindowRenderer() {
  // A renderer named in SDL_RENDER_DRIVER is taken as it is.
  const bool chosen = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
  sdl_ = SDL_CreateRenderer(window_, -1, chosen ? 0 : SDL_RENDERER_ACCELERATED);
  if (sdl_ && !chosen && RasterisesInSoftware(sdl_)) {
    SDL_DestroyRenderer(sdl_);
    // The window's own memory, as the display shares it, rather than a texture that is copied into it;
    // a display that shares none (Wayland) keeps the OpenGL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) return;
  SDL_RendererInfo info;
  outputLasts_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
  Release();
}

void Renderer::Release() {
  text_.reset();
  Sprite::ReleaseAllTextures();
  for (SDL_Texture* texture : {picture_, below_})
    if (texture) SDL_DestroyTexture(texture);
  picture_ = below_ = nullptr;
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
  // (The kept picture is the target only while a frame is drawn, and has the output's size.)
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

void Renderer::TakeDown(DrawList& list) {
  list.Clear();
  SDL_Rect view{viewX_, viewY_, viewW_, viewH_};
  DrawContext context;
  context.sdl = sdl_;
  context.list = &list;
  context.text = text_.get();
  context.pixelsPerUnit = pixelsPerUnit_;
  context.origin = origin_;
  Camera* camera = Camera::main();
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
  auto fresh = [&] {
    context.alpha = 1.0f;
    context.tint = Color{};
    context.clip = view;
  };
  for (auto& item : items) {
    fresh();
    if (item.renderer) {
      context.matrix = canvasFromWorld;
      Guarded("drawing", [&] { item.renderer->DrawWorld(context); });
    } else {
      Guarded("drawing", [&] { Ui::DrawLayer(*item.canvas, context); });
    }
  }
  for (Canvas* canvas : Ui::Layers(false)) {
    fresh();
    Guarded("drawing", [&] { Ui::DrawLayer(*canvas, context); });
  }
  // The check draws everything, so that it also shows whether what was left out was truly hidden.
  if (check_) everything_ = list;
  list.LeaveOutHidden();
}

bool Renderer::OutputTexture(SDL_Texture*& texture) {
  // (Asked with the output as the target, which is where a frame begins and ends.)
  glm::ivec2 size = ground_.output;
  int w = 0, h = 0;
  if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != size.x || h != size.y)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (texture) return true;
  texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return true;
}

bool Renderer::TargetPicture() {
  if (outputLasts_) return SDL_SetRenderTarget(sdl_, nullptr) == 0;
  SDL_Texture* before = picture_;
  if (!OutputTexture(picture_)) return false;
  if (picture_ != before) whole_ = true;
  return SDL_SetRenderTarget(sdl_, picture_) == 0;
}

void Renderer::FillGround(const SDL_Rect& area) {
  SDL_RenderSetClipRect(sdl_, &area);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SetColour(sdl_, ground_.letterbox);
  SDL_RenderFillRect(sdl_, &area);
  SDL_Rect view{viewX_, viewY_, viewW_, viewH_}, ground;
  if (SDL_IntersectRect(&area, &view, &ground)) {
    SetColour(sdl_, ground_.background);
    SDL_RenderFillRect(sdl_, &ground);
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawArea(const SDL_Rect& area) {
  if (belowCount_ > 0) {
    SDL_RenderSetClipRect(sdl_, &area);
    SDL_RenderCopy(sdl_, below_, &area, &area);
  } else {
    FillGround(area);
  }
  list_.Draw(sdl_, area, belowCount_);
}

bool Renderer::DrawBelow(size_t count) {
  if (!OutputTexture(below_) || SDL_SetRenderTarget(sdl_, below_) != 0) {
    TargetPicture();
    return false;
  }
  const SDL_Rect all{0, 0, ground_.output.x, ground_.output.y};
  FillGround(all);
  list_.Draw(sdl_, all, 0, count);
  return TargetPicture();
}

void Renderer::KeepBelow(bool whole, size_t unchanged, bool changed) {
  if (whole || unchanged < belowCount_) belowCount_ = 0;
  if (!changed || whole) return;
  size_t count = unchanged;
  if (belowCount_ > 0) {
    // Drawn again higher up once whatever changed low down has been still for a while.
    fewestUnchanged_ = std::min(fewestUnchanged_, unchanged);
    if (++framesOnBelow_ < kFramesBeforeRaising || fewestUnchanged_ <= belowCount_) return;
    count = fewestUnchanged_;
  }
  belowCount_ = 0;
  if (count < kFewestBelow || !DrawBelow(count)) return;
  belowCount_ = count;
  framesOnBelow_ = 0;
  fewestUnchanged_ = SIZE_MAX;
}

void Renderer::Draw() {
  FitViewport();
  Ui::LayoutAll();

  Camera* camera = Camera::main();
  std::swap(list_, previous_);
  previousGround_ = ground_;
  ground_ = {outputSize(),
             viewX_,
             viewY_,
             viewW_,
             viewH_,
             letterboxColor,
             camera ? camera->backgroundColor : Color::Rgb(0x0b1030)};
  TakeDown(list_);

  const SDL_Rect all{0, 0, ground_.output.x, ground_.output.y};
  // Without a kept picture (a renderer that cannot draw into a texture) a changed frame is drawn whole,
  // and so is one that must be shown again, since a shown back buffer is undefined.
  const bool kept = TargetPicture();
  const bool whole = whole_ || ground_ != previousGround_ || (!kept && exposed_);
  size_t unchanged = 0;
  std::vector<SDL_Rect> damage = whole ? std::vector<SDL_Rect>{all} : list_.DamageSince(previous_, unchanged);
  if (!kept && !damage.empty()) damage = {all};
  whole_ = false;
  if (kept)
    KeepBelow(whole, unchanged, !damage.empty());
  else
    belowCount_ = 0;
  pixelsDrawn_ = 0;
  for (const SDL_Rect& area : damage) {
    DrawArea(area);
    pixelsDrawn_ += Area(area);
  }
  if (check_ && kept) CheckAgainstWhole();
  if (!outputLasts_) SDL_SetRenderTarget(sdl_, nullptr);

  const bool changed = !damage.empty();
  if (window_ && (changed || exposed_)) {
    if (!outputLasts_) {
      if (picture_) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderCopy(sdl_, picture_, nullptr, nullptr);
      }
      SDL_RenderPresent(sdl_);
    } else if (exposed_ || SDL_RenderFlush(sdl_) != 0 ||
               SDL_UpdateWindowSurfaceRects(window_, damage.data(), static_cast<int>(damage.size())) != 0) {
      // Drawn into the window's memory: only the parts drawn again are sent to the display.
      SDL_RenderPresent(sdl_);
    }
    exposed_ = false;
  }
  framesShown_ += changed;
  text_->EndFrame();
  ++framesDrawn_;
}

bool Renderer::ReadPicture(std::vector<std::uint32_t>& pixels) {
  glm::ivec2 size = ground_.output;
  pixels.assign(static_cast<size_t>(size.x) * size.y, 0);
  return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), size.x * 4) == 0;
}

void Renderer::CheckAgainstWhole() {
  std::vector<std::uint32_t> kept, whole;
  if (!ReadPicture(kept)) return;
  const SDL_Rect all{0, 0, ground_.output.x, ground_.output.y};
  FillGround(all);
  everything_.Draw(sdl_, all);
  if (!ReadPicture(whole)) return;
  size_t differing = 0;
  for (size_t i = 0; i < kept.size(); ++i) differing += ((kept[i] ^ whole[i]) & 0x00ffffffu) != 0;
  if (differing == 0) return;
  ++framesThatDiffered_;
  Log::Error("drawing: " + std::to_string(differing) + " pixels of frame " + std::to_string(framesDrawn_) +
             " differ from the whole picture");
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  Draw();
  glm::ivec2 size = ground_.output;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Log::Error(std::string("screenshot: ") + SDL_GetError());
    return false;
  }
  bool ok = TargetPicture() &&
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!outputLasts_) SDL_SetRenderTarget(sdl_, nullptr);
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
  return ok;
}

}  // namespace engine
