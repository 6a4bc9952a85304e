#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// an object shown or hidden) changes what it draws, so no change can be missed. A new output surface (a
// new size, an exposure, a reset) is drawn whole.
//
// What lies below everything that changes (the ground, the background, a board's walls, the panels
// under a popup) is also kept, as a picture of its own: a part drawn again starts from a copy of it and
// draws only what lies above. It is drawn anew when something in it changes.
//
// Without a graphics card, SDL's own renderer draws into the window's memory: it sends the window only
// the pixels that changed, where a software OpenGL would copy and send the whole picture every frame.
// There, and offscreen, the meshes are drawn into that memory straight, pixel for pixel as SDL would draw
// them but several times faster (DrawInMemory); SDL draws what that does not draw alike.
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
  // What was shown is gone (the window has a new surface: a new size, an exposure; or the picture was
  // drawn over): the next frame is drawn whole. The picture below is the renderer's own, and is kept.
  void Invalidate() { invalid_ = true; }
  // The renderer's target textures lost what they held: the picture below is drawn anew as well.
  void LoseTargets() { invalid_ = targetsLost_ = true; }

  bool windowed() const { return window_ != nullptr; }
  SDL_Renderer* sdl() const { return sdl_; }
  TextRasters& textRasters() { return *text_; }
  std::int64_t framesDrawn() const { return framesDrawn_; }
  // Frames in which something was drawn again (and shown, in a window).
  std::int64_t framesShown() const { return framesShown_; }
  // Pixels drawn again in the last frame.
  std::int64_t pixelsDrawn() const { return pixelsDrawn_; }
  // The meshes at the start of the frame's list that the picture of what lies below holds.
  size_t meshesBelow() const { return below_.meshes; }

  // The check of the partial redraw (QB_CHECK_DRAWING in the environment switches it on from the start):
  // every frame is also drawn whole, from the scene, by a software renderer of its own into a picture of
  // its own, with its own rasters of pictures and text; the kept picture must equal it pixel for pixel.
  // Each frame that differs is logged as an error, counted, and handed to `onDifferingFrame`. Needs a
  // renderer that draws in software; what is shown is never touched.
  void SetCheckEveryFrame(bool on);
  // Whether a picture in memory (offscreen, or a window drawn by SDL's software renderer) is drawn there
  // straight where that draws alike (DrawInMemory), as it is from the start; off, SDL draws every mesh.
  void SetDrawInMemory(bool on) { inMemory_ = on; }
  int framesThatDiffered() const { return framesThatDiffered_; }
  // A test program sets this to fail the test that drew a differing frame.
  static inline std::function<void(const std::string&)> onDifferingFrame;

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
  // Where the kept picture lives: in the offscreen picture, in the window's own memory (SDL's software
  // renderer; the parts drawn again are sent to the display), or in a texture that is copied whole into
  // a back buffer that does not last from one frame to the next (OpenGL).
  enum class Output { Offscreen, WindowMemory, BackBuffer };
  // The picture of the ground and the first `meshes` meshes of the list, drawn whole (none when 0); and
  // the changed frames running that kept more than those at the start, and the fewest that they kept. Where
  // the kept picture lies in memory and every one of those meshes is drawn there alike, it lies in memory
  // beside it, in its layout (`pixels`, and `inMemory`); otherwise SDL draws it into a texture.
  struct Below {
    SDL_Texture* picture = nullptr;
    SDL_Surface* pixels = nullptr;
    bool inMemory = false;
    size_t meshes = 0;
    int stillFrames = 0;
    size_t fewestStill = SIZE_MAX;
  };
  // What one frame draws, decided before anything is drawn.
  struct Plan {
    // The parts of the output drawn again; none when nothing differs, and then nothing is shown.
    std::vector<SDL_Rect> areas;
    // The meshes at the start of the list that the picture below holds in this frame (0: none, each area
    // is drawn from the ground up), and whether it is drawn anew with them first: whole, or over the
    // first `belowKept` of them that it holds already.
    size_t below = 0;
    bool rebuildBelow = false;
    size_t belowKept = 0;
  };
  class WholeFrame;

  void MakeWindowRenderer();
  void FitViewport();
  // What the scene draws, taken down for `sdl`'s textures.
  void TakeDown(DrawList& list, SDL_Renderer* sdl, TextRasters* text);
  Plan PlanFrame();
  // Draws `area` afresh from the ground up (from the picture below, when it holds `below` meshes), into
  // the kept picture.
  void DrawArea(const SDL_Rect& area, size_t below);
  // The kept picture when it lies in memory that the meshes can be drawn into straight (see DrawInMemory).
  SDL_Surface* PictureInMemory() const;
  // Draws the picture below with the first `meshes` meshes, over the first `kept` of them that it holds
  // already (0: anew, from the ground up); false when it cannot.
  bool DrawBelow(size_t kept, size_t meshes);
  // The same in memory, beside `memory`; false when a mesh is not drawn there alike.
  bool DrawBelowInMemory(const SDL_Surface* memory, size_t kept, size_t meshes);
  void Show(const std::vector<SDL_Rect>& areas);
  // Makes the kept picture the target; false when there is none (a back buffer without target textures).
  bool TargetPicture();
  // A target texture of the output's size in `texture`, made anew when the size changed (then `made`).
  bool OutputTexture(SDL_Texture*& texture, bool* made = nullptr);
  // Draws the whole frame in the check's own picture and compares the kept picture with it.
  void CheckAgainstWhole();
  bool ReadPicture(std::vector<std::uint32_t>& pixels, std::uint32_t format);
  void Release();

  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  Output output_ = Output::Offscreen;
  // The kept picture of a back buffer.
  SDL_Texture* picture_ = nullptr;
  Below below_;
  DrawList list_, previous_;
  Ground ground_, previousGround_;
  bool inMemory_ = true;
  bool invalid_ = true;
  bool targetsLost_ = false;
  std::unique_ptr<WholeFrame> check_;
  int framesThatDiffered_ = 0;
  std::int64_t framesShown_ = 0;
  std::int64_t pixelsDrawn_ = 0;
  std::unique_ptr<TextRasters> text_;
  bool ownsVideo_ = false;
  float pixelsPerUnit_ = 0.5f;
  glm::vec2 origin_{0.0f};
  SDL_Rect view_{0, 0, 1, 1};
  std::int64_t framesDrawn_ = 0;
};

}  // namespace engine
