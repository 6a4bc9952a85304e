#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct EngineOptions;
class TextRasters;

// Draws the world through the main camera, then the canvases, into a resizable window or into an
// offscreen picture of options.width x options.height (headless: screenshots and the benchmark draw the
// same). The portrait 9:16 game area is fitted into the output and letterboxed, and everything is drawn at
// the output's own resolution, so it stays sharp at any size.
//
// Order: the world's renderers and camera canvases by sortingOrder (then scene order), then the overlay
// canvases by sortingOrder, each canvas's objects in tree order (later siblings on top).
//
// The picture is kept from one frame to the next. Each frame takes down what the scene would draw and
// compares it with the frame before; only the parts of the picture where something differs are drawn
// again (whatever lies there, bottom to top), and a frame in which nothing differs is neither drawn nor
// shown. Whatever the scene changes (a place, a size, a colour, a fade, a text, a picture, the order,
// an object shown or hidden) changes what it draws, so no change can be missed.
//
// What lies below everything that changes (the ground, the background, a board's walls, the panels
// under a popup) is also kept, as a picture of its own: a part drawn again starts from a copy of it and
// draws only what lies above. It is drawn anew when something in it changes.
//
// Without a graphics card, SDL's own renderer draws into the window's memory: it sends the window only
// the pixels that changed, where a software OpenGL would copy and send the whole picture every frame.
class Renderer {
 public:
  // Throws std::runtime_error when a window is asked for and there is no display.
  explicit Renderer(const EngineOptions& options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Draw();
  // Writes the scene as it is now as a PNG; false (and a log line) on failure.
  bool SaveScreenshot(const std::filesystem::path& file);
  // The kept picture is lost (the renderer's targets were reset): the next frame is drawn whole.
  void Invalidate() { whole_ = true; }
  // The window was uncovered: the next frame is shown even if nothing in it changed.
  void Expose() { exposed_ = true; }

  bool windowed() const { return window_ != nullptr; }
  SDL_Renderer* sdl() const { return sdl_; }
  TextRasters& textRasters() { return *text_; }
  std::int64_t framesDrawn() const { return framesDrawn_; }
  // Frames in which something was drawn again (and shown, in a window).
  std::int64_t framesShown() const { return framesShown_; }
  // Pixels drawn again in the last frame.
  std::int64_t pixelsDrawn() const { return pixelsDrawn_; }
  // Draws every frame whole as well, leaving nothing out, and compares the two pictures (QB_CHECK_DRAWING in
  // the environment switches it on from the start); a difference is logged as an error and counted.
  void SetCheckEveryFrame(bool on) { check_ = on; }
  int framesThatDiffered() const { return framesThatDiffered_; }
  // Size of the output in pixels.
  glm::ivec2 outputSize() const;
  // Output pixels per canvas unit, and the output pixel where the canvas origin lies.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  glm::vec2 canvasOrigin() const { return origin_; }
  // A point in window coordinates (as the mouse reports it) in canvas units.
  glm::vec2 WindowToCanvas(glm::ivec2 windowPoint) const;
  glm::vec2 CanvasToPixels(glm::vec2 canvasPoint) const;

  // The colour of the bars around the game area.
  Color letterboxColor = Color::Rgb(0x05070f);

 private:
  // What lies under everything: the bars, and the ground of the game area.
  struct Ground {
    glm::ivec2 output{0};
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    Color letterbox, background;
    bool operator==(const Ground&) const = default;
  };

  void MakeWindowRenderer();
  void FitViewport();
  void TakeDown(DrawList& list);
  void FillGround(const SDL_Rect& area);
  // Draws `area` afresh from the ground up (from the picture of what lies below, when there is one), into
  // the kept picture.
  void DrawArea(const SDL_Rect& area);
  // Makes the kept picture the target (a window's renderer keeps it in a texture); false when it cannot.
  bool TargetPicture();
  // Decides whether the picture of what lies below is still true, and draws it anew when that pays.
  void KeepBelow(bool whole, size_t unchanged, bool changed);
  bool DrawBelow(size_t count);
  // A target texture of the output's size in `texture`, made anew when the size changed.
  bool OutputTexture(SDL_Texture*& texture);
  void CheckAgainstWhole();
  bool ReadPicture(std::vector<std::uint32_t>& pixels);
  void Release();

  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  // The kept picture of a renderer whose output does not last (OpenGL's back buffer).
  SDL_Texture* picture_ = nullptr;
  bool outputLasts_ = true;
  // The ground and the first `belowCount_` meshes of the list, drawn whole (none when 0).
  SDL_Texture* below_ = nullptr;
  size_t belowCount_ = 0;
  // Changed frames since it was drawn, and the fewest meshes that stayed at the start in any of them.
  int framesOnBelow_ = 0;
  size_t fewestUnchanged_ = 0;
  DrawList list_, previous_;
  DrawList everything_;  // this frame's list with nothing left out, for the check
  Ground ground_, previousGround_;
  bool whole_ = true;
  bool exposed_ = false;
  bool check_ = false;
  int framesThatDiffered_ = 0;
  std::int64_t framesShown_ = 0;
  std::int64_t pixelsDrawn_ = 0;
  std::unique_ptr<TextRasters> text_;
  bool ownsVideo_ = false;
  float pixelsPerUnit_ = 0.5f;
  glm::vec2 origin_{0.0f};
  int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
  std::int64_t framesDrawn_ = 0;
};

}  // namespace engine
