// Pictures of the maze for looking at: a small and a large board of each mode, and the tutorial. Runs
// only when QB_SHOTS_DIR names a folder to write them to.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "gameplay/board/hint_generation.h"
#include "gameplay_fixture.h"

namespace {

// Plays boards through the gameplay fixture and saves a picture of each at a chosen moment. SetUp
// boots the engine with drawing on, and Shoot draws one more frame before it saves. Boards follows
// each level's hint points by swiping, first for a partial trail and then to a win, while Tutorial
// drags the piece with raw pointer events.
class Shots : public GameplayTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("QB_SHOTS_DIR");
    // Skipping returns from SetUp before the engine boots, and the test body does not run.
    if (!dir) GTEST_SKIP() << "QB_SHOTS_DIR is not set";
    dir_ = dir;
    std::filesystem::create_directories(dir_);
    Boot(QB_ASSETS_DIR, true);
    GameplayLinks::Reset();
    AddPlayerState();
  }
  void Shoot(const std::string& name) {
    engine_->Step(true);
    engine_->renderer()->SaveScreenshot(dir_ / (name + ".png"));
  }
  std::filesystem::path dir_;
};

TEST_F(Shots, Boards) {
  engine_->scenes().LoadScene("Classic 1");
  Frames(10);  // the home screen is up, as a player finds it
  const std::vector<std::pair<Mode, int>> boards = {
      {Mode::Classic, 1}, {Mode::Classic, 100}, {Mode::Monster, 1}, {Mode::Monster, 100},
      {Mode::Ice, 3},     {Mode::Ice, 45},      {Mode::Dark, 1},    {Mode::Dark, 100},
      {Mode::Trap, 2},    {Mode::Trap, 100},    {Mode::Time, 1},    {Mode::Time, 100}};
  // Skins run from 10001 to 10009 and start over, so the tenth board, Trap 100, has 10001 again.
  int skin = 10001;
  for (auto [mode, n] : boards) {
    StartLevel(mode, n, skin);
    skin = skin == 10009 ? 10001 : skin + 1;
    RunSeconds(1.0);
    const LevelPtr level = map().level();
    // A few swipes along the route, so that the trail shows.
    size_t next = 0;
    // next is the route index to head for. A slide can pass several points, so the resting cell is
    // searched for from next onwards: resting at route[4] makes next 5. A rest off the route ends
    // the swiping.
    for (int i = 0; i < 2 && next < level->hintPoints.size() && !moving().isWin; ++i) {
      std::vector<glm::ivec2> route(level->hintPoints.begin(), level->hintPoints.end());
      Swipe(Toward(Cell(), route[next]));
      auto at = std::find(route.begin() + static_cast<long>(next), route.end(), Cell());
      if (at == route.end()) break;
      next = static_cast<size_t>(at - route.begin()) + 1;
    }
    if (mode == Mode::Classic || mode == Mode::Ice) {
      game().KvHintUse();
      RunSeconds(0.6);
    }
    RunSeconds(0.3);
    Shoot(ModeName(mode) + "_" + std::to_string(n));
  }
  // A win.
  StartLevel(Mode::Classic, 1);
  const LevelPtr level = map().level();
  std::vector<glm::ivec2> route(level->hintPoints.begin(), level->hintPoints.end());
  size_t next = 0;
  // The same walk without the two-swipe limit; the cap of 50 ends it if the win never comes.
  for (int i = 0; i < 50 && !moving().isWin && next < route.size(); ++i) {
    Swipe(Toward(Cell(), route[next]));
    auto at = std::find(route.begin() + static_cast<long>(next), route.end(), Cell());
    if (at == route.end()) break;
    next = static_cast<size_t>(at - route.begin()) + 1;
  }
  // An EXPECT, so the picture is saved even when the level was not won.
  EXPECT_TRUE(moving().isWin) << "at " << Cell().x << ", " << Cell().y << " paused " << game().isPause();
  RunSeconds(0.5);
  Shoot("Classic_1_won");
}

TEST_F(Shots, Tutorial) {
  engine_->scenes().LoadScene("Tutorial");
  Frames(30);
  Shoot("Tutorial_start");
  auto* camera = engine::Camera::main();
  // Each pointer phase gets its own frame. The piece is found and projected afresh for every drag
  // because the last one moved it.
  auto drag = [&](glm::vec2 step) {
    auto* piece = engine_->scenes().Find("Board/Piece");
    glm::vec2 from = camera->WorldToScreen(piece->WorldPosition());
    engine_->input().InjectPointer(engine::PointerPhase::Down, from);
    Frames(1);
    engine_->input().InjectPointer(engine::PointerPhase::Move, from + step);
    Frames(1);
    engine_->input().InjectPointer(engine::PointerPhase::Up, from + step);
    RunSeconds(1.0);
  };
  drag({160.0f, 0.0f});
  Shoot("Tutorial_second");
  drag({0.0f, -160.0f});
  RunSeconds(0.4);
  Shoot("Tutorial_end");
}

}  // namespace
