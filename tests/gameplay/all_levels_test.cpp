// Every shipped level is won in the real game by swipes along its stored route, with the hazards taken
// off the board and everything else live: the sensor's rays, the sliding rules, the win.
#include <chrono>

#include <gtest/gtest.h>

#include "gameplay_fixture.h"

namespace {

class AllLevels : public GameplayTest, public ::testing::WithParamInterface<Mode> {
 protected:
  // Swipes toward each next route cell from where the piece rests; the piece must come to rest on the
  // route every time and end on the target.
  ::testing::AssertionResult WinByRoute(Mode mode, int n) {
    StartLevel(mode, n);
    RemoveHazards();
    const LevelPtr level = map().level();
    if (!level) return ::testing::AssertionFailure() << "level did not start";
    std::vector<glm::ivec2> route;
    for (glm::vec2 p : level->hintPoints) route.emplace_back(p);
    size_t next = 0;
    for (int swipes = 0; swipes < 400 && !moving().isWin; ++swipes) {
      if (next >= route.size()) return ::testing::AssertionFailure() << "ran off the end of the route";
      Swipe(Toward(Cell(), route[next]));
      if (moving().isMoving) return ::testing::AssertionFailure() << "slide never ended";
      auto at = std::find(route.begin() + static_cast<long>(next), route.end(), Cell());
      if (at == route.end())
        return ::testing::AssertionFailure() << "swipe " << swipes + 1 << " rested off the route at ("
                                             << Cell().x << ", " << Cell().y << ")";
      next = static_cast<size_t>(at - route.begin()) + 1;
    }
    if (!moving().isWin || !game().isWinn) return ::testing::AssertionFailure() << "not won";
    if (Cell() != glm::ivec2(level->targetPos)) return ::testing::AssertionFailure() << "won off the target";
    return ::testing::AssertionSuccess();
  }
};

TEST_P(AllLevels, EachIsWonAlongItsRoute) {
  const Mode mode = GetParam();
  const auto began = std::chrono::steady_clock::now();
  for (int n = 1; n <= ModeLevelCount(mode); ++n)
    EXPECT_TRUE(WinByRoute(mode, n)) << ModeName(mode) << " " << n;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  RecordProperty("seconds", std::to_string(seconds));
}

INSTANTIATE_TEST_SUITE_P(Modes, AllLevels,
                         ::testing::Values(Mode::Classic, Mode::Monster, Mode::Ice, Mode::Dark, Mode::Trap,
                                           Mode::Time),
                         [](const auto& info) { return ModeName(info.param); });

}  // namespace
