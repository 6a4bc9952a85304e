// The sliding rules, played through the real sensor (ray casts at wall objects) on small boards.
#include <gtest/gtest.h>

#include "ascii_board.h"
#include "gameplay/piece/check_stop.h"
#include "gameplay_fixture.h"

namespace {

struct SlideCase {
  const char* name;
  std::vector<std::string> art;
  Direction swipe;
  glm::ivec2 rest;  // (column, row) where the piece comes to rest
  int cells;        // cells entered on the way
};

// Target far away in a sealed corner so that no case ends by winning.
const std::vector<SlideCase> kCases = {
    {"corridor runs to its dead end",
     {"+-+-+-+-+-+", "|T|. . . S|", "+ +-+-+-+-+", "|. . . . .|", "+-+-+-+-+-+"},
     Direction::Left,
     {1, 1},
     3},
    // A turn always meets one open side: a cell open both up and down would be a junction, where the
    // slide stops, so the turn order itself never shows.
    {"corners are followed, turning up and then right",
     {"+-+-+-+-+", "|T|. . .|", "+ + +-+-+", "|.|. . S|", "+-+-+-+-+"},
     Direction::Left,
     {3, 1},
     5},
    {"a bend downward turns down",
     {"+-+-+-+-+", "|T|. . S|", "+ + +-+-+", "|.|. . .|", "+-+-+-+-+"},
     Direction::Left,
     {3, 0},
     5},
    {"a junction stops the slide",
     {"+-+-+-+-+-+", "|T . . . .|", "+-+-+ +-+-+", "|. . . . S|", "+-+-+-+-+-+"},
     Direction::Left,
     {2, 0},
     2},
    {"ice is crossed straight to the wall without turning",
     {"+-+-+-+-+-+", "|T . . . .|", "+ + + + +-+", "|I I I I S|", "+-+-+-+-+-+"},
     Direction::Left,
     {0, 0},
     4},
    {"the grid edge stops the piece like a wall",
     {"+-+-+-+-+-+", " . . . .|T|", "+ +-+-+-+ +", " . S . . .|", "+ + + + + +"},
     Direction::Left,
     {3, 1},
     5},
};

class SlideRules : public GameplayTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideRules, PieceRestsWhereTheRulesSay) {
  const SlideCase& c = GetParam();
  StartBoard(AsciiBoard(c.art));
  const int before = static_cast<int>(moving().currentMovingPoints.size());
  Swipe(c.swipe);
  EXPECT_FALSE(moving().isMoving);
  EXPECT_FALSE(moving().isWin);
  EXPECT_EQ(Cell(), c.rest);
  EXPECT_EQ(static_cast<int>(moving().currentMovingPoints.size()) - before, c.cells);
  EXPECT_EQ(glm::vec2(piece().WorldPosition()), glm::vec2(map().charPoss()->at(c.rest.y).at(c.rest.x)));
}

INSTANTIATE_TEST_SUITE_P(Boards, SlideRules, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

const std::vector<std::string> kCorridor = {"+-+-+-+-+-+", "|T|. . . S|", "+ +-+-+-+-+", "|. . . . .|",
                                            "+-+-+-+-+-+"};

TEST_F(GameplayTest, SlideTakesFiveFramesACellAndSoundsOnceAtTheStop) {
  StartBoard(AsciiBoard(kCorridor));
  sounds_.clear();
  auto* camera = engine::Camera::main();
  glm::vec2 from = camera->WorldToScreen(piece().WorldPosition());
  engine_->input().InjectPointer(engine::PointerPhase::Down, from);
  Frames(1);
  engine_->input().InjectPointer(engine::PointerPhase::Move, from + glm::vec2(-160.0f, 0.0f));
  Frames(1);  // the swipe is taken in this frame
  EXPECT_TRUE(moving().isMoving);
  int frames = 0;
  while (moving().isMoving && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 3 * 5);
  EXPECT_EQ(Count(SFX::swipe), 1);
  // At rest the arrows show the open sides: only the way back.
  EXPECT_TRUE(piece().Find("ArrowRight")->activeSelf());
  EXPECT_FALSE(piece().Find("ArrowLeft")->activeSelf());
}

// A pause during a slide lets the cell under way finish; the piece then waits there, at the start of its
// next cell, until the level is resumed, and the slide goes on to where it would have ended.
TEST_F(GameplayTest, APausedSlideWaitsAtItsNextCell) {
  StartBoard(AsciiBoard(kCorridor));
  auto* camera = engine::Camera::main();
  const glm::vec2 from = camera->WorldToScreen(piece().WorldPosition());
  engine_->input().InjectPointer(engine::PointerPhase::Down, from);
  Frames(1);
  engine_->input().InjectPointer(engine::PointerPhase::Move, from + glm::vec2(-160.0f, 0.0f));
  Frames(3);  // into the first cell of the slide
  ASSERT_TRUE(moving().isMoving);
  game().PauseByPlayer();
  RunSeconds(2.0);
  const glm::vec2 next = map().charPoss()->at(1).at(3);
  EXPECT_EQ(glm::vec2(piece().WorldPosition()), next);
  EXPECT_TRUE(moving().isMoving);
  game().ResumeByPlayer();
  Frames(2);
  EXPECT_LT(piece().WorldPosition().x, next.x);
  for (int i = 0; i < 100 && moving().isMoving; ++i) Frames(1);
  EXPECT_EQ(Cell(), glm::ivec2(1, 1));
}

TEST_F(GameplayTest, SwipeIntoAWallOnlyComplains) {
  StartBoard(AsciiBoard(kCorridor));
  sounds_.clear();
  Swipe(Direction::Up);
  EXPECT_EQ(Cell(), glm::ivec2(4, 1));
  EXPECT_EQ(Count(SFX::errorMove), 1);
  EXPECT_EQ(Count(SFX::swipe), 0);
}

TEST_F(GameplayTest, SteppingBackShortensPathAndLine) {
  StartBoard(AsciiBoard(kCorridor));
  Swipe(Direction::Left);
  auto* line = piece().GetComponent<PlayerController>()->line();
  EXPECT_EQ(moving().currentMovingPoints.size(), 4u);
  EXPECT_EQ(line->positionCount(), 5);
  Swipe(Direction::Right);
  EXPECT_EQ(Cell(), glm::ivec2(4, 1));
  EXPECT_EQ(moving().currentMovingPoints.size(), 1u);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_FALSE(moving().isReserve);
}

}  // namespace
