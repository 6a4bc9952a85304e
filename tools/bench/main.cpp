// quobbeton-bench: what a frame, a board build and a ray cast cost, on the whole game put together as the
// driver has it (no window, SDL's dummy video driver, drawing into a 540 x 960 picture), on the home screen
// and in the largest Monster level with the status bar over it. The floors: a clear and two full-screen
// copies of a picture in the same renderer (the least a shown frame can cost), and the level's frame drawn
// whole by a plain SDL loop without the engine. Each ratio to a target is printed once both its rows are in.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/driver.h"
#include "app/game_app.h"
#include "backend/user_manager.h"
#include "draw_log.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "foundation/prefs.h"
#include "gameplay/board/init_map.h"
#include "gameplay/piece/check_stop.h"
#include "screens/common/screen_links.h"
#include "startup/loading_fill_bar.h"

namespace {

constexpr Mode kMode = Mode::Monster;
constexpr int kLargest = 99;  // 28 x 22, the most walls of its mode
constexpr int kSmallest = 1;  // 9 x 7
constexpr int kWidth = 540, kHeight = 960;

void Expect(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// The game, booted once for every row, past start-up and into a level through the home screen's button.
class Game {
 public:
  Game() {
    dataDir_ = std::filesystem::temp_directory_path() / fmt::format("quobbeton-bench-{}", ::getpid());
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    GameConfig config;
    config.window = false;
    config.drawing = true;
    config.audio = false;
    config.simulatedTime = true;
    config.recordUrls = true;
    config.options.dataDir = dataDir_;
    config.options.seed = 1;
    app_ = std::make_unique<GameApp>(std::move(config));
    Prefs::SetInt(LoadingFillBar::kFirstTimeKey, 1);  // past the tutorial
    app_->Boot();
    driver_ = std::make_unique<Driver>(*app_);
    glm::ivec2 size = renderer().outputSize();
    Expect(size == glm::ivec2(kWidth, kHeight), fmt::format("the picture is {} x {}", size.x, size.y));
    Expect(driver_->WaitFor("MainPanel/btnSetting", 60), "the home screen did not come");
    // The banner and the chest's progress settle.
    for (int i = 0; i < kSettleFrames; ++i) engine().Step(false);
  }
  ~Game() {
    driver_.reset();
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  engine::Engine& engine() { return app_->engine(); }
  engine::Renderer& renderer() { return *app_->engine().renderer(); }
  Driver& driver() { return *driver_; }

  // Whether the home screen is still up: the first level is started from it, and it is not seen again.
  bool AtHome() const { return !entered_; }

  // Starts `level` of `mode` as the home screen does, and lets it settle for two seconds (drawing every
  // `drawEvery`th frame, if any), unless it is already in play.
  void Play(Mode mode, int level, int drawEvery = 0) {
    Enter();
    if (playing_ == std::pair(mode, level)) return;
    UserManager* user = UserManager::instance();
    Expect(user != nullptr, "no player state");
    user->mode = static_cast<int>(mode);
    user->level = level;
    ScreenLinks::Call(ScreenLinks::startLevel);
    for (int i = 1; i <= kSettleFrames; ++i) engine().Step(drawEvery > 0 && i % drawEvery == 0);
    const LevelPtr& built = InitMap::Instance()->level();
    Expect(InLevel() && built, fmt::format("{} {} did not start", ModeName(mode), level));
    playing_ = {mode, level};
  }
  // The board in play was changed behind the level controller's back.
  void Forget() { playing_ = {}; }

 private:
  static constexpr int kSettleFrames = 120;

  static bool InLevel() { return Driver::gameState && Driver::gameState().present; }

  // Into the player's level through the home screen's button, the first time.
  void Enter() {
    if (entered_) return;
    entered_ = true;
    Expect(driver_->Execute("tap MainPanel/btnPlay")["ok"].get<bool>(), "the play button did not take");
    for (int i = 0; i < 600 && !InLevel(); ++i) driver_->Frame();
    Expect(InLevel(), "no level started from the home screen");
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<Driver> driver_;
  std::pair<Mode, int> playing_{Mode::Tutorial, 0};
  bool entered_ = false;
};

Game* game = nullptr;

// Bytes of the picture as last drawn.
std::vector<Uint32> Pixels(SDL_Renderer* sdl) {
  std::vector<Uint32> pixels(static_cast<size_t>(kWidth) * kHeight);
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
  return pixels;
}

// The least that a shown frame can cost: a clear, an opaque and a blended copy of a full-screen picture
// (the home screen as drawn), and the present, in the renderer that the game draws with.
void Composite(benchmark::State& state) {
  engine::Renderer& renderer = game->renderer();
  SDL_Renderer* sdl = renderer.sdl();
  renderer.Invalidate();
  game->engine().Step(true);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  Expect(picture != nullptr, "no surface for the picture");
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch);
  SDL_Texture* opaque = SDL_CreateTextureFromSurface(sdl, picture);
  // The same picture, half see-through.
  auto* pixels = static_cast<Uint32*>(picture->pixels);
  for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = (pixels[i] & 0x00ffffffu) | 0x80000000u;
  SDL_Texture* blended = SDL_CreateTextureFromSurface(sdl, picture);
  SDL_FreeSurface(picture);
  Expect(opaque && blended, "no textures for the picture");
  SDL_SetTextureBlendMode(opaque, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(blended, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(sdl, nullptr);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 5, 7, 15, 255);
    SDL_RenderClear(sdl);
    SDL_RenderCopy(sdl, opaque, nullptr, nullptr);
    SDL_RenderCopy(sdl, blended, nullptr, nullptr);
    SDL_RenderPresent(sdl);
    // (Reading one pixel waits until the drawing is done, whatever the renderer queues.)
    Uint32 pixel = 0;
    SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
  SDL_DestroyTexture(opaque);
  SDL_DestroyTexture(blended);
  // The game's kept picture was drawn over.
  renderer.Invalidate();
}

// The home screen with the status bar and the banner, at rest.
void HomeFrame(benchmark::State& state) {
  if (!game->AtHome()) {
    state.SkipWithError("the home screen is no longer up");
    return;
  }
  for (auto _ : state) game->engine().Step(true);
}

// The shop popping in over the home screen: each frame from the tap on its button until nothing moves, each
// drawn. The row's time is the mean of those frames, and `worst` the slowest of them (in microseconds).
void ShopOpens(benchmark::State& state) {
  if (!game->AtHome()) {
    state.SkipWithError("the home screen is no longer up");
    return;
  }
  constexpr int kMostFrames = 240;
  engine::Engine& engine = game->engine();
  engine::Renderer& renderer = game->renderer();
  Driver& driver = game->driver();
  double worst = 0.0;
  int frames = 0;
  for (auto _ : state) {
    engine::Object* button =
        driver.WaitFor("MainPanel/btnShop", 10) ? driver.FindVisible("MainPanel/btnShop") : nullptr;
    if (!button) {
      state.SkipWithError(("no shop button: " + driver.Execute("tree").dump()).substr(0, 2000).c_str());
      return;
    }
    const glm::vec2 at = engine::Ui::CanvasCentre(*button);
    engine.input().InjectPointer(engine::PointerPhase::Down, at);
    engine.SimulatedFrame(true);
    engine.input().InjectPointer(engine::PointerPhase::Up, at);
    double total = 0.0;
    int drawn = 0;
    for (bool resting = false; !resting && drawn < kMostFrames; ++drawn) {
      auto start = std::chrono::steady_clock::now();
      engine.Step(true);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      engine.Settle();
      total += seconds;
      worst = std::max(worst, seconds);
      resting = renderer.pixelsDrawn() == 0 && driver.FindVisible("ShopPanel/btnExit");
    }
    frames += drawn;
    state.SetIterationTime(total / drawn);
    // Back home, untimed, for the next opening.
    Expect(driver.Execute("tap ShopPanel/btnExit")["ok"].get<bool>(), "the shop did not close");
    for (int i = 0; i < kMostFrames && (i < 2 || renderer.pixelsDrawn() > 0); ++i)
      engine.SimulatedFrame(true);
  }
  state.counters["worst"] = worst * 1e6;
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void BareDraw(benchmark::State& state) {
  game->Play(kMode, kLargest);
  engine::Renderer& renderer = game->renderer();
  SDL_Renderer* sdl = renderer.sdl();
  bench::DrawLog log;
  // The frame drawn whole, and by SDL alone so that every mesh is taken down as an SDL call: the game keeps
  // its picture and would draw only what changed, and draws most meshes in memory.
  renderer.Invalidate();
  renderer.SetDrawInMemory(false);
  bench::Record(sdl, &log);
  game->engine().Step(true);
  bench::Record(nullptr, nullptr);
  renderer.SetDrawInMemory(true);
  // The plain loop must draw what the engine drew, pixel for pixel.
  std::vector<Uint32> drawn = Pixels(sdl);
  bench::Replay(sdl, log);
  std::vector<Uint32> replayed = Pixels(sdl);
  size_t differing = 0;
  for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != replayed[i];
  if (differing > 0)
    state.SkipWithError(fmt::format("{} pixels differ from the engine's", differing).c_str());
  for (auto _ : state) bench::Replay(sdl, log);
  renderer.Invalidate();
  state.counters["quads"] = static_cast<double>(log.Count(bench::DrawCall::Kind::Geometry));
  state.counters["triangles"] = static_cast<double>(log.Triangles());
}

void Frame(benchmark::State& state) {
  game->Play(kMode, kLargest);
  engine::Renderer& renderer = game->renderer();
  const std::int64_t shown = renderer.framesShown();
  std::int64_t pixels = 0;
  for (auto _ : state) {
    game->engine().Step(true);
    pixels += renderer.pixelsDrawn();
  }
  // How much of the picture a frame draws again, and how often anything at all.
  state.counters["redrawn"] = benchmark::Counter(static_cast<double>(pixels) / (kWidth * kHeight),
                                                 benchmark::Counter::kAvgIterations);
  state.counters["changed"] = benchmark::Counter(static_cast<double>(renderer.framesShown() - shown),
                                                 benchmark::Counter::kAvgIterations);
}

// The level with the status bar drawn whole, as after a new window surface, through the engine.
void WholeBoard(benchmark::State& state) {
  game->Play(kMode, kLargest);
  engine::Renderer& renderer = game->renderer();
  for (auto _ : state) {
    renderer.Invalidate();
    game->engine().Step(true);
  }
}

void Step(benchmark::State& state) {
  game->Play(kMode, kLargest);
  for (auto _ : state) game->engine().Step(false);
}

void Raycast(benchmark::State& state) {
  game->Play(kMode, kLargest);
  InitMap& map = *InitMap::Instance();
  const CheckStop* sensor = map.player()->GetComponent<CheckStop>();
  Expect(sensor != nullptr, "the piece has no wall sensor");
  auto& physics = game->engine().physics();
  const CellTable& cells = *map.charPoss();
  const glm::vec2 directions[] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
  int rays = 0, hits = 0;
  for (auto _ : state) {
    rays = hits = 0;
    // The piece's four rays from the centre of every cell.
    for (const auto& row : cells)
      for (const glm::vec3& centre : row)
        for (glm::vec2 d : directions) {
          hits += physics.Raycast(glm::vec2(centre), d, sensor->distance, sensor->wallLayer).has_value();
          ++rays;
        }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["rays"] = rays;
  state.counters["hits"] = hits;
  state.counters["per_ray"] =
      benchmark::Counter(rays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Reading the level file and building its board, as a start or a retry does. The old board goes in the
// next frame; that frame is left out of the time and shown as "teardown".
void BoardBuild(benchmark::State& state, int level) {
  game->Play(kMode, kLargest);
  InitMap& map = *InitMap::Instance();
  const int skin = UserManager::instance()->CharacterIdx();
  double teardown = 0.0;
  for (auto _ : state) {
    bool built = map.Init(skin, kMode, level);
    state.PauseTiming();
    if (!built) state.SkipWithError("the level did not build");
    auto start = std::chrono::steady_clock::now();
    game->engine().Step(false);
    teardown += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.ResumeTiming();
  }
  game->Forget();
  state.counters["walls"] = static_cast<double>(map.level()->wall.size());
  state.counters["teardown"] = benchmark::Counter(teardown, benchmark::Counter::kAvgIterations);
}

struct Memory {
  double rss = 0.0, peak = 0.0, heap = 0.0;  // MB
};

Memory MemoryNow() {
  Memory m;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      m.rss = std::stod(line.substr(6)) / 1024.0;
    else if (line.rfind("VmHWM:", 0) == 0)
      m.peak = std::stod(line.substr(6)) / 1024.0;
  m.heap = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
  return m;
}

// 200 levels in a row across the modes, each started from the home screen's path and played for two
// seconds, every fourth frame drawn; the memory after 20 and after 200.
void Levels(benchmark::State& state) {
  const Mode modes[] = {Mode::Classic, Mode::Monster, Mode::Ice, Mode::Dark, Mode::Trap, Mode::Time};
  Memory at20, at200;
  for (auto _ : state) {
    for (int i = 1; i <= 200; ++i) {
      Mode mode = modes[i % 6];
      game->Play(mode, 1 + (i * 7) % ModeLevelCount(mode), 4);
      if (i == 20) at20 = MemoryNow();
    }
    at200 = MemoryNow();
  }
  game->Forget();
  state.counters["rss20_MB"] = at20.rss;
  state.counters["rss200_MB"] = at200.rss;
  state.counters["heap20_MB"] = at20.heap;
  state.counters["heap200_MB"] = at200.heap;
  state.counters["peak_MB"] = at200.peak;
}

// The table in the format asked for (--benchmark_format), and each ratio to the targets as soon as both of
// its rows are in: below the table on the console, on standard error beside JSON or CSV.
class Report : public benchmark::BenchmarkReporter {
 public:
  Report() : inner_(benchmark::CreateDefaultDisplayReporter()) {
    console_ = dynamic_cast<benchmark::ConsoleReporter*>(inner_) != nullptr;
  }
  bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
  void Finalize() override { inner_->Finalize(); }
  void ReportRuns(const std::vector<Run>& runs) override {
    inner_->ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      double ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      std::string name = run.run_name.function_name;
      if (aggregate || !ns_.contains(name)) ns_[name] = ns;
      // A row's slowest frame, in the row's unit, is compared as a row of its own.
      if (auto worst = run.counters.find("worst"); worst != run.counters.end())
        ns_[name + " worst"] = worst->second.value / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }
    std::FILE* out = console_ ? stdout : stderr;
    for (Ratio& ratio : ratios_) {
      if (ratio.shown || !ns_.contains(ratio.row) || !ns_.contains(ratio.floor)) continue;
      ratio.shown = true;
      double r = ns_[ratio.row] / ns_[ratio.floor];
      std::fprintf(out, "%-21s / %-17s = %6.3f   target at most %5.2f   %s\n", ratio.row, ratio.floor, r,
                   ratio.target, r <= ratio.target ? "met" : "MISSED");
    }
    std::fflush(out);
  }

 private:
  struct Ratio {
    const char* row;
    const char* floor;
    double target;
    bool shown = false;
  };
  benchmark::BenchmarkReporter* inner_;  // Google Benchmark's own, kept by it
  bool console_ = true;
  std::map<std::string, double> ns_;
  std::vector<Ratio> ratios_{
      {"Frame/Home", "Composite/540x960", 3.0},    {"Frame/ShopOpens worst", "Composite/540x960", 3.0},
      {"Frame/28x22", "Composite/540x960", 3.0},   {"Frame/WholeBoard", "Composite/540x960", 3.0},
      {"Step/28x22", "BareDraw/28x22", 0.1},       {"BoardBuild/28x22", "BareDraw/28x22", 5.0},
      {"BoardBuild/28x22", "BoardBuild/9x7", 12.0}};
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  // Besides Google Benchmark's own flags: --shot=FILE writes the level's frame as a PNG after the rows.
  std::string shot;
  if (argc == 2 && std::strncmp(argv[1], "--shot=", 7) == 0) {
    shot = argv[1] + 7;
    argc = 1;
  }
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    auto session = std::make_unique<Game>();
    game = session.get();
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    benchmark::RegisterBenchmark("Composite/540x960", Composite)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("Frame/Home", HomeFrame)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("Frame/ShopOpens", ShopOpens)
        ->Unit(kMicrosecond)
        ->UseManualTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("BareDraw/28x22", BareDraw)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("Frame/28x22", Frame)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("Frame/WholeBoard", WholeBoard)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("Step/28x22", Step)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("BoardBuild/28x22", BoardBuild, kLargest)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("BoardBuild/9x7", BoardBuild, kSmallest)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("Raycast/28x22", Raycast)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("Levels/200", Levels)->Unit(kMillisecond)->Iterations(1);
    Report report;
    benchmark::RunSpecifiedBenchmarks(&report);
    if (!shot.empty()) {
      game->Play(kMode, kLargest);
      Expect(game->renderer().SaveScreenshot(shot), "could not write " + shot);
    }
    game = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quobbeton-bench: %s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
