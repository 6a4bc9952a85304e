#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/color.h"

struct SDL_Renderer;
struct SDL_Surface;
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
class Renderer {
 public:
  // Throws std::runtime_error when a window is asked for and there is no display.
  explicit Renderer(const EngineOptions& options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Draw();
  // Writes the last drawn frame as a PNG; false (and a log line) on failure.
  bool SaveScreenshot(const std::filesystem::path& file);

  bool windowed() const { return window_ != nullptr; }
  SDL_Renderer* sdl() const { return sdl_; }
  TextRasters& textRasters() { return *text_; }
  std::int64_t framesDrawn() const { return framesDrawn_; }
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
  void DrawFrame(bool present);
  void FitViewport();
  void Release();

  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<TextRasters> text_;
  bool ownsVideo_ = false;
  float pixelsPerUnit_ = 0.5f;
  glm::vec2 origin_{0.0f};
  int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
  std::int64_t framesDrawn_ = 0;
};

}  // namespace engine
