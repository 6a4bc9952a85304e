#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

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
// Changed frames running, each keeping more meshes at the start than the picture below holds, before it
// takes in the fewest of them: drawn over, it costs about what one of those frames draws above it.
constexpr int kFramesBeforeRaising = 3;
// ...when what they draw outside the parts drawn again in that frame is at most this share of the output
// (1 / kRaisingShare); otherwise after this many.
constexpr std::int64_t kRaisingShare = 4;
constexpr int kFramesBeforeRaisingAnyway = 30;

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

// The bars round the game area and its ground, within `area`.
void FillGround(SDL_Renderer* sdl, const SDL_Rect& area, const SDL_Rect& view, const Color& letterbox,
                const Color& background) {
  SDL_RenderSetClipRect(sdl, &area);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SetColour(sdl, letterbox);
  SDL_RenderFillRect(sdl, &area);
  SDL_Rect ground;
  if (SDL_IntersectRect(&area, &view, &ground)) {
    SetColour(sdl, background);
    SDL_RenderFillRect(sdl, &ground);
  }
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

// FillGround into a picture in memory, with the pixels that SDL's software renderer fills.
void FillGroundInMemory(SDL_Surface* picture, const SDL_Rect& area, const SDL_Rect& view,
                        const Color& letterbox, const Color& background) {
  auto pixel = [&](const Color& c) {
    return SDL_MapRGBA(picture->format, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  };
  SDL_FillRect(picture, &area, pixel(letterbox));
  SDL_Rect ground;
  if (SDL_IntersectRect(&area, &view, &ground)) SDL_FillRect(picture, &ground, pixel(background));
}

// Copies `area` of one picture in memory into another of the same size and layout.
void CopyInMemory(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area) {
  const SDL_Rect all{0, 0, to->w, to->h};
  SDL_Rect part;
  if (!SDL_IntersectRect(&area, &all, &part)) return;
  const size_t bytes = static_cast<size_t>(part.w) * to->format->BytesPerPixel;
  for (int y = part.y; y < part.y + part.h; ++y)
    std::memcpy(static_cast<Uint8*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch +
                    static_cast<ptrdiff_t>(part.x) * to->format->BytesPerPixel,
                static_cast<const Uint8*>(from->pixels) + static_cast<ptrdiff_t>(y) * from->pitch +
                    static_cast<ptrdiff_t>(part.x) * from->format->BytesPerPixel,
                bytes);
}

std::int64_t Area(const SDL_Rect& r) {
  return static_cast<std::int64_t>(r.w) * r.h;
}

}  // namespace

// The check's own drawing: a software renderer over a picture of the output's size and pixel format, with
// its own rasters of pictures and text, so that it shares nothing that the partial redraw may have got
// wrong.
class Renderer::WholeFrame {
 public:
  ~WholeFrame() { Release(); }

  // Ready for an output of `size` in `format`; false when it cannot be made.
  bool Fit(glm::ivec2 size, std::uint32_t format) {
    if (picture_ && picture_->w == size.x && picture_->h == size.y && picture_->format->format == format)
      return true;
    Release();
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, format);
    if (picture_) sdl_ = SDL_CreateSoftwareRenderer(picture_);
    if (!sdl_) {
      Log::Error(std::string("drawing check: cannot draw: ") + SDL_GetError());
      Release();
      return false;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<TextRasters>(sdl_);
    made_ = true;
    return true;
  }
  SDL_Renderer* sdl() const { return sdl_; }
  TextRasters* text() const { return text_.get(); }
  // Where the frame is taken down.
  DrawList& list() { return list_; }
  // Draws the list whole on `ground`. The picture is already that when the list it was last drawn from held
  // exactly the same: textures are never changed once made, so the same list draws the same pixels.
  void Draw(const Ground& ground) {
    if (!made_ && ground == drawnGround_ && list_.Identical(drawn_)) return;
    const SDL_Rect all{0, 0, picture_->w, picture_->h};
    const SDL_Rect view{ground.viewX, ground.viewY, ground.viewW, ground.viewH};
    FillGround(sdl_, all, view, ground.letterbox, ground.background);
    list_.Draw(sdl_, all);
    SDL_RenderFlush(sdl_);
    std::swap(list_, drawn_);
    drawnGround_ = ground;
    made_ = false;
  }
  // The picture's pixels, row after row without gaps.
  const std::uint32_t* Pixels() const { return static_cast<const std::uint32_t*>(picture_->pixels); }
  void EndFrame() { text_->EndFrame(); }

 private:
  void Release() {
    list_.Clear();
    drawn_.Clear();
    text_.reset();
    if (sdl_) {
      Sprite::ReleaseAllTextures(sdl_);
      SDL_DestroyRenderer(sdl_);
    }
    sdl_ = nullptr;
    if (picture_) SDL_FreeSurface(picture_);
    picture_ = nullptr;
  }

  SDL_Surface* picture_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<TextRasters> text_;
  DrawList list_, drawn_;
  Ground drawnGround_;
  bool made_ = true;
};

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
  // A picture in memory is drawn there straight, with the textures' own pixels.
  if (output_ != Output::BackBuffer) Texture::KeepPixels(sdl_, true);
  text_ = std::make_unique<TextRasters>(sdl_);
  FitViewport();
  SetCheckEveryFrame(SDL_getenv("QB_CHECK_DRAWING") != nullptr);
}

void Renderer::SetCheckEveryFrame(bool on) {
  SDL_RendererInfo info;
  if (on && (SDL_GetRendererInfo(sdl_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)) {
    // Another renderer rounds its blending otherwise, and would differ everywhere.
    Log::Warning("drawing check: only a renderer that draws in software can be checked");
    on = false;
  }
  if (!on)
    check_.reset();
  else if (!check_)
    check_ = std::make_unique<WholeFrame>();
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
  const bool software = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  output_ = software ? Output::WindowMemory : Output::BackBuffer;
}

Renderer::~Renderer() {
  Release();
}

void Renderer::Release() {
  check_.reset();
  // Every texture goes before its renderer: the lists' first.
  list_.Clear();
  previous_.Clear();
  text_.reset();
  if (sdl_) Sprite::ReleaseAllTextures(sdl_);
  for (SDL_Texture* texture : {picture_, below_.picture})
    if (texture) SDL_DestroyTexture(texture);
  picture_ = below_.picture = nullptr;
  if (below_.pixels) SDL_FreeSurface(below_.pixels);
  below_.pixels = nullptr;
  if (sdl_) Texture::KeepPixels(sdl_, false);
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
  view_.w = std::max(1, static_cast<int>(std::lround(kCanvasSize.x * scale)));
  view_.h = std::max(1, static_cast<int>(std::lround(kCanvasSize.y * scale)));
  view_.x = (out.x - view_.w) / 2;
  view_.y = (out.y - view_.h) / 2;
  pixelsPerUnit_ = static_cast<float>(view_.h) / kCanvasSize.y;
  origin_ = {view_.x + view_.w * 0.5f, view_.y + view_.h * 0.5f};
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

void Renderer::TakeDown(DrawList& list, SDL_Renderer* sdl, TextRasters* text) {
  list.Clear();
  const SDL_Rect view = view_;
  DrawContext context;
  context.sdl = sdl;
  context.list = &list;
  context.text = text;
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
    context.rasterScale = 1.0f;
    context.ahead = false;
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
}

bool Renderer::OutputTexture(SDL_Texture*& texture, bool* made) {
  // (Asked with the output as the target, which is where a frame begins and ends.)
  glm::ivec2 size = ground_.output;
  int w = 0, h = 0;
  if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != size.x || h != size.y)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (texture) return true;
  if (made) *made = true;
  // In the window's own layout where the picture is the window's memory, so that a copy between them is
  // a plain copy of bytes (only the byte that holds no colour is laid out otherwise).
  const Uint32 format = output_ == Output::WindowMemory ? SDL_GetWindowPixelFormat(window_)
                                                        : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  texture = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return true;
}

bool Renderer::TargetPicture() {
  if (output_ != Output::BackBuffer) return SDL_SetRenderTarget(sdl_, nullptr) == 0;
  return OutputTexture(picture_) && SDL_SetRenderTarget(sdl_, picture_) == 0;
}

Renderer::Plan Renderer::PlanFrame() {
  Plan plan;
  const SDL_Rect all{0, 0, ground_.output.x, ground_.output.y};
  bool madePicture = false;
  const bool kept = output_ != Output::BackBuffer || OutputTexture(picture_, &madePicture);
  // A new surface or size, or a kept picture made anew, holds nothing that could be kept: the frame is
  // drawn whole, from the picture below where that still holds.
  const bool whole = invalid_ || ground_ != previousGround_ || madePicture;
  const bool belowLost = targetsLost_ || ground_ != previousGround_;
  invalid_ = targetsLost_ = false;
  size_t unchanged = 0;
  plan.areas = list_.DamageSince(previous_, unchanged);
  if (whole) plan.areas = {all};
  if (!kept) {
    // Drawn straight into a back buffer, which holds nothing from the frame before.
    if (!plan.areas.empty()) plan.areas = {all};
    below_.meshes = 0;
    return plan;
  }
  // (A picture below in memory serves only while the kept picture is in memory, in the same layout.)
  const SDL_Surface* memory = PictureInMemory();
  const bool belowFits =
      !below_.inMemory || (memory && below_.pixels->format->format == memory->format->format);
  if (belowLost || unchanged < below_.meshes || !belowFits) below_.meshes = 0;
  plan.below = below_.meshes;
  // A frame drawn whole builds and raises the picture below as any other does where it lies in memory;
  // drawn by SDL, that would be a second pass over the meshes.
  if (plan.areas.empty() || (whole && !memory)) return plan;
  size_t meshes = unchanged;
  if (below_.meshes > 0) {
    // Raised, by drawing over it, once what lies just above it has been still for a few changed frames.
    if (unchanged <= below_.meshes) {
      below_.stillFrames = 0;
      below_.fewestStill = SIZE_MAX;
      return plan;
    }
    below_.fewestStill = std::min(below_.fewestStill, unchanged);
    if (++below_.stillFrames < kFramesBeforeRaising) return plan;
    meshes = below_.fewestStill;
    // Soon only where drawing them over it costs little more than drawing them in this frame's parts does,
    // and (in memory) draws them all there, where SDL would draw the picture below anew, whole and slowly;
    // otherwise once they have been still for a while.
    const bool cheap =
        list_.PixelsOutside(plan.areas, below_.meshes, meshes) <= Area(all) / kRaisingShare &&
        (!below_.inMemory || list_.DrawsOnlyInMemory(below_.pixels, all, below_.meshes, meshes));
    if (!cheap && below_.stillFrames < kFramesBeforeRaisingAnyway) return plan;
    plan.belowKept = below_.meshes;
  }
  if (meshes < kFewestBelow) return plan;
  plan.below = meshes;
  plan.rebuildBelow = true;
  return plan;
}

bool Renderer::DrawBelow(size_t kept, size_t meshes) {
  const bool inMemory = below_.inMemory;
  below_ = {below_.picture, below_.pixels};
  if (const SDL_Surface* memory = PictureInMemory();
      memory && DrawBelowInMemory(memory, inMemory ? kept : 0, meshes)) {
    below_.inMemory = true;
    below_.meshes = meshes;
    return true;
  }
  if (inMemory) kept = 0;
  if (!OutputTexture(below_.picture) || SDL_SetRenderTarget(sdl_, below_.picture) != 0) {
    TargetPicture();
    return false;
  }
  const SDL_Rect all{0, 0, ground_.output.x, ground_.output.y};
  if (kept == 0) FillGround(sdl_, all, view_, ground_.letterbox, ground_.background);
  list_.Draw(sdl_, all, kept, meshes);
  if (!TargetPicture()) return false;
  below_.meshes = meshes;
  return true;
}

bool Renderer::DrawBelowInMemory(const SDL_Surface* memory, size_t kept, size_t meshes) {
  SDL_Surface*& pixels = below_.pixels;
  if (pixels && (pixels->w != memory->w || pixels->h != memory->h ||
                 pixels->format->format != memory->format->format)) {
    SDL_FreeSurface(pixels);
    pixels = nullptr;
    kept = 0;
  }
  if (!pixels) {
    pixels = SDL_CreateRGBSurfaceWithFormat(0, memory->w, memory->h, 32, memory->format->format);
    kept = 0;
  }
  if (!pixels) return false;
  const SDL_Rect all{0, 0, pixels->w, pixels->h};
  if (kept == 0) FillGroundInMemory(pixels, all, view_, ground_.letterbox, ground_.background);
  // (Declined part of the way, it holds neither picture, and is left unused.)
  return list_.DrawOnlyInMemory(pixels, all, kept, meshes);
}

void Renderer::DrawArea(const SDL_Rect& area, size_t below) {
  if (below > 0 && below_.inMemory) {
    SDL_RenderFlush(sdl_);
    CopyInMemory(below_.pixels, PictureInMemory(), area);
  } else if (below > 0) {
    SDL_RenderSetClipRect(sdl_, &area);
    SDL_RenderCopy(sdl_, below_.picture, &area, &area);
  } else {
    FillGround(sdl_, area, view_, ground_.letterbox, ground_.background);
  }
  list_.Draw(sdl_, area, below, SIZE_MAX, PictureInMemory());
}

SDL_Surface* Renderer::PictureInMemory() const {
  if (!inMemory_) return nullptr;
  switch (output_) {
    case Output::Offscreen:
      return target_;
    case Output::WindowMemory:
      return SDL_GetWindowSurface(window_);
    case Output::BackBuffer:
      break;
  }
  return nullptr;
}

void Renderer::Show(const std::vector<SDL_Rect>& areas) {
  if (areas.empty()) return;
  switch (output_) {
    case Output::Offscreen:
      break;
    case Output::WindowMemory:
      // Only the parts drawn again are sent to the display.
      if (SDL_RenderFlush(sdl_) != 0 ||
          SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size())) != 0)
        SDL_RenderPresent(sdl_);
      break;
    case Output::BackBuffer:
      if (picture_) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderCopy(sdl_, picture_, nullptr, nullptr);
      }
      SDL_RenderPresent(sdl_);
      break;
  }
}

void Renderer::Draw() {
  FitViewport();
  Ui::LayoutAll();
  Sprite::BeginFrame();

  Camera* camera = Camera::main();
  std::swap(list_, previous_);
  previousGround_ = ground_;
  ground_ = {outputSize(),
             view_.x,
             view_.y,
             view_.w,
             view_.h,
             letterboxColor,
             camera ? camera->backgroundColor : Color::Rgb(0x0b1030)};
  TakeDown(list_, sdl_, text_.get());
  list_.LeaveOutHidden();

  Plan plan = PlanFrame();
  const bool kept = TargetPicture();
  if (plan.rebuildBelow && !DrawBelow(plan.belowKept, plan.below)) plan.below = 0;
  pixelsDrawn_ = 0;
  for (const SDL_Rect& area : plan.areas) {
    DrawArea(area, plan.below);
    pixelsDrawn_ += Area(area);
  }
  if (check_ && kept) CheckAgainstWhole();
  // (The output's size is the target's while one is set.)
  SDL_SetRenderTarget(sdl_, nullptr);
  Show(plan.areas);
  framesShown_ += !plan.areas.empty();
  text_->EndFrame();
  ++framesDrawn_;
}

bool Renderer::ReadPicture(std::vector<std::uint32_t>& pixels, std::uint32_t format) {
  glm::ivec2 size = ground_.output;
  pixels.assign(static_cast<size_t>(size.x) * size.y, 0);
  return SDL_RenderReadPixels(sdl_, nullptr, format, pixels.data(), size.x * 4) == 0;
}

void Renderer::CheckAgainstWhole() {
  // The whole picture in the output's own pixel format, so that both are blended alike.
  const std::uint32_t format =
      window_ ? SDL_GetWindowPixelFormat(window_) : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
  std::vector<std::uint32_t> kept;
  if (!check_->Fit(ground_.output, format) || !ReadPicture(kept, format)) return;
  TakeDown(check_->list(), check_->sdl(), check_->text());
  check_->Draw(ground_);
  check_->EndFrame();
  const SDL_Rect all{0, 0, ground_.output.x, ground_.output.y};
  const std::uint32_t* whole = check_->Pixels();
  size_t differing = 0;
  int left = all.w, top = all.h, right = -1, bottom = -1;
  for (int y = 0; y < all.h; ++y)
    for (int x = 0; x < all.w; ++x) {
      const size_t i = static_cast<size_t>(y) * all.w + x;
      if (((kept[i] ^ whole[i]) & 0x00ffffffu) == 0) continue;
      ++differing;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (differing == 0) return;
  ++framesThatDiffered_;
  const std::string error =
      fmt::format("drawing: {} pixels of frame {} differ from the whole picture, from ({}, {}) to ({}, {})",
                  differing, framesDrawn_, left, top, right, bottom);
  Log::Error(error);
  if (onDifferingFrame) onDifferingFrame(error);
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
  SDL_SetRenderTarget(sdl_, nullptr);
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
