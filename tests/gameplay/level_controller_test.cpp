// The level controller's flow: hazards live, the Time mode's clock, hints, restarts and bad levels.
#include <cmath>

#include <gtest/gtest.h>

#include "ascii_board.h"
#include "engine/log.h"
#include "foundation/ui_mgr.h"
#include "gameplay/board/hint_generation.h"
#include "gameplay/hazards/enemy_moving.h"
#include "gameplay/hazards/trap_controller.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay_fixture.h"

namespace {

class LevelFlow : public GameplayTest {
 protected:
  // Plays the stored route; a kill restarts the level, and the route is tried again from the start.
  bool WinWithHazards(Mode mode, int n, int attempts) {
    StartLevel(mode, n);
    const LevelPtr level = map().level();
    std::vector<glm::ivec2> route;
    for (glm::vec2 p : level->hintPoints) route.emplace_back(p);
    for (int attempt = 0; attempt < attempts; ++attempt) {
      size_t next = 0;
      while (!moving().isWin && next < route.size() && piece().activeSelf() && !game().isPause()) {
        Swipe(Toward(Cell(), route[next]));
        auto at = std::find(route.begin() + static_cast<long>(next), route.end(), Cell());
        if (at == route.end()) break;
        next = static_cast<size_t>(at - route.begin()) + 1;
      }
      if (game().isWinn) return true;
      ++kills_;
      RunSeconds(1.0);  // the restart after a kill
    }
    return false;
  }
  // A strip of two rows with one trap on its floor, shooting up the middle column to the strip's top wall;
  // the piece rests out of its way. The board is built and no frame has passed yet.
  TrapController& StartTrapBoard(float delay) {
    Level level = AsciiBoard(
        {"+-+-+-+-+-+-+-+", "|T . . . . . S|", "+ + + + + + + +", "|. . . . . . .|", "+-+-+-+-+-+-+-+"});
    level.traps.emplace_back("u", 1.0f, 2.0f, delay, glm::vec2(3.0f, 0.0f), glm::vec2(4.0f, 0.0f));
    StartBoard(level, Mode::Trap, 0);
    return *game().listTraps.at(0)->GetComponent<TrapController>();
  }
  // Frames until the shuriken is shown or hidden, as asked, at most a minute of game time.
  int FramesUntilShown(const ShurikenController& shuriken, bool shown) {
    int frames = 0;
    for (; shuriken.node().activeSelf() != shown && frames < 3600; ++frames) Frames(1);
    return frames;
  }
  int kills_ = 0;
};

TEST_F(LevelFlow, MonsterAndTrapLevelsAreWonWithHazardsLive) {
  EXPECT_TRUE(WinWithHazards(Mode::Monster, 1, 20));
  EXPECT_FALSE(game().listEnemies.empty());
  EXPECT_TRUE(WinWithHazards(Mode::Trap, 1, 20));
  EXPECT_FALSE(game().listTraps.empty());
}

TEST_F(LevelFlow, TouchingAMonsterKillsAndTheLevelRestarts) {
  StartLevel(Mode::Monster, 1);
  ASSERT_FALSE(game().listEnemies.empty());
  const glm::vec2 start = piece().WorldPosition();
  engine::Object* monster = game().listEnemies[0].get();
  monster->GetComponent<EnemyMoving>()->CancelInvoke();
  monster->GetComponent<EnemyMoving>()->StopAllRoutines();
  monster->transform().localPosition = glm::vec3(start, 0.0f);
  Frames(2);
  EXPECT_TRUE(game().isPause());
  EXPECT_FALSE(piece().activeSelf());
  EXPECT_EQ(Count(SFX::monster), 1);
  RunSeconds(0.6);
  EXPECT_TRUE(piece().activeSelf());
  EXPECT_FALSE(game().isPause());
  EXPECT_EQ(piece().WorldPosition(), start);
}

// A monster or a shuriken on the piece kills a level in play, and nothing else: not a level paused behind a
// panel, nor one already won; the restart that a kill would bring never unpauses it.
TEST_F(LevelFlow, HazardsKillOnlyALevelInPlay) {
  enum class Hazard { Monster, Shuriken };
  enum class State { Playing, Paused, Won };
  struct Case {
    Hazard hazard;
    State state;
    bool kills;
  };
  const Case cases[] = {{Hazard::Monster, State::Playing, true},  {Hazard::Monster, State::Paused, false},
                        {Hazard::Monster, State::Won, false},     {Hazard::Shuriken, State::Playing, true},
                        {Hazard::Shuriken, State::Paused, false}, {Hazard::Shuriken, State::Won, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "hazard " << static_cast<int>(c.hazard) << ", state " << static_cast<int>(c.state));
    StartLevel(c.hazard == Hazard::Monster ? Mode::Monster : Mode::Trap, 1);
    if (c.state == State::Paused) game().PauseByPlayer();  // as the settings panel does
    if (c.state == State::Won) game().ShowWinGame();
    sounds_.clear();
    const glm::vec3 at(piece().WorldPosition(), 0.0f);
    if (c.hazard == Hazard::Monster) {
      ASSERT_FALSE(game().listEnemies.empty());
      auto* walk = game().listEnemies[0]->GetComponent<EnemyMoving>();
      walk->CancelInvoke();
      walk->StopAllRoutines();
      walk->transform().localPosition = at;
    } else {
      ASSERT_FALSE(game().listTraps.empty());
      auto* shuriken = game().listTraps[0]->GetComponent<TrapController>()->GetShuriken();
      shuriken->startPos = at;
      shuriken->Active();
    }
    Frames(3);
    EXPECT_EQ(piece().activeSelf(), !c.kills);
    EXPECT_EQ(Count(SFX::monster), c.kills ? 1 : 0);
    RunSeconds(1.0);
    EXPECT_TRUE(piece().activeSelf());
    EXPECT_EQ(game().isPause(), c.state != State::Playing);
  }
}

// The restart a kill schedules belongs to the level it happened in.
TEST_F(LevelFlow, ALevelStartedRightAfterAKillShowsThePieceAndIsNotRestarted) {
  StartLevel(Mode::Trap, 1);
  auto* shuriken = game().listTraps.at(0)->GetComponent<TrapController>()->GetShuriken();
  shuriken->startPos = glm::vec3(piece().WorldPosition(), 0.0f);
  shuriken->Active();
  Frames(3);
  ASSERT_FALSE(piece().activeSelf());
  user_->mode = static_cast<int>(Mode::Classic);
  user_->level = 2;
  game().InitGame();  // the board, and the shuriken with it, is rebuilt before the restart is due
  sounds_.clear();
  RunSeconds(1.0);
  EXPECT_TRUE(piece().activeSelf());
  EXPECT_EQ(Count(SFX::clickSFX), 0);  // no restart
  EXPECT_EQ(game().currentLevel, 2);
}

TEST_F(LevelFlow, MonstersWalkOnWhileTheLevelIsPaused) {
  StartLevel(Mode::Monster, 1);
  ASSERT_FALSE(game().listEnemies.empty());
  game().PauseByPlayer();
  const glm::vec2 before = game().listEnemies[0]->WorldPosition();
  RunSeconds(2.0);
  EXPECT_NE(game().listEnemies[0]->WorldPosition(), before);
}

// A trap's shuriken leaves its delay after the trap starts counting (the shooting animation's 0.23 s at
// the least), and again its delay after it has met a wall.
TEST_F(LevelFlow, AShurikenLeavesAfterItsTrapsDelay) {
  constexpr int kSlack = 3;  // frames
  struct Case {
    float delay;
    double leaves;  // seconds after the count starts
  };
  for (const Case& c : {Case{0.0f, 0.23}, Case{1.0f, 1.0}, Case{2.5f, 2.5}}) {
    SCOPED_TRACE(::testing::Message() << "delay " << c.delay);
    ShurikenController& shuriken = *StartTrapBoard(c.delay).GetShuriken();
    const int expected = static_cast<int>(std::lround(c.leaves * 60.0));
    EXPECT_NEAR(FramesUntilShown(shuriken, true), expected, kSlack);
    FramesUntilShown(shuriken, false);  // at the strip's top wall
    EXPECT_GT(shuriken.node().WorldPosition().y, map().charPoss()->at(1).at(3).y);
    EXPECT_NEAR(FramesUntilShown(shuriken, true), expected, kSlack);
  }
}

// A shuriken in flight hangs while the player has paused the level, and flies on once it is resumed.
TEST_F(LevelFlow, AShurikenHangsWhileTheLevelIsPaused) {
  ShurikenController& shuriken = *StartTrapBoard(0.5f).GetShuriken();
  FramesUntilShown(shuriken, true);
  Frames(10);
  game().PauseByPlayer();
  Frames(1);
  const glm::vec2 hanging = shuriken.node().WorldPosition();
  RunSeconds(2.0);
  EXPECT_TRUE(shuriken.node().activeSelf());
  EXPECT_EQ(glm::vec2(shuriken.node().WorldPosition()), hanging);
  game().ResumeByPlayer();
  Frames(10);
  EXPECT_EQ(shuriken.node().WorldPosition().x, hanging.x);
  EXPECT_GT(shuriken.node().WorldPosition().y, hanging.y);
  EXPECT_LT(FramesUntilShown(shuriken, false), 600) << "it flies on to the wall";
}

// The darkness round the piece: always in the Dark mode, elsewhere only with the skin that carries it; a
// Dark hint widens it by one in ten frames.
TEST_F(LevelFlow, DarkModeIsDarkWithEverySkinAndItsHintWidensTheView) {
  struct Case {
    Mode mode;
    int skin;
    bool dark;
  };
  for (const Case& c : {Case{Mode::Dark, 10001, true}, Case{Mode::Dark, 10009, true},
                        Case{Mode::Classic, 10001, false}, Case{Mode::Classic, 10004, true}}) {
    StartLevel(c.mode, 1, c.skin);
    engine::Object* overlay = piece().GetComponent<PlayerController>()->darkHold();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->activeSelf(), c.dark) << ModeName(c.mode) << " with skin " << c.skin;
  }
  StartLevel(Mode::Dark, 1);
  engine::Object* overlay = piece().GetComponent<PlayerController>()->darkHold();
  const float before = overlay->transform().localScale.x;
  game().KvHintUse();
  Frames(12);
  EXPECT_NEAR(overlay->transform().localScale.x, before + 1.0f, 1e-4f);
  EXPECT_EQ(Count(SFX::usehint), 1);
}

// The player's pause moves the pause flag, game time and the Time mode's tick together, as each
// handler asks: in the last seconds a resume ticks again, unless its popup leaves the tick alone.
TEST_F(LevelFlow, ThePlayersPauseMovesTheFlagGameTimeAndTheTickTogether) {
  using Op = std::function<void(GameDataController&)>;
  struct Case {
    const char* name;
    Op pause;
    float pausedScale;
    Op resume;
    bool ticks;
  };
  const Case cases[] = {
      {"the settings panel", [](auto& g) { g.Pause(); }, 1.0f, [](auto& g) { g.ResumeByPlayer(); }, true},
      {"the pause menu", [](auto& g) { g.ConfirmReplay(); }, 0.0f, [](auto& g) { g.Resume(); }, true},
      {"the replay confirmation", [](auto& g) { g.ConfirmReplay(); }, 0.0f, [](auto& g) { g.CancelReplay(); },
       true},
      {"the coin hint's shop", [](auto& g) { g.ConfirmUseHint(); }, 0.0f, [](auto& g) { g.ShopHide(); },
       true},
      {"the coin hint's refusal", [](auto& g) { g.ConfirmUseHint(); }, 0.0f, [](auto& g) { g.CancelHint(); },
       false},
      {"the free hint", [](auto& g) { g.ShowFreeGif(); }, 0.0f, [](auto& g) { g.CancelFreeHint(); }, false},
  };
  StartLevel(Mode::Time, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game().coin = 0;  // the coin hint goes to its shop
    game().time = GameDataController::kTickSeconds - 1;
    c.pause(game());
    EXPECT_TRUE(game().isPause());
    EXPECT_EQ(engine_->time().timeScale(), c.pausedScale);
    sounds_.clear();
    c.resume(game());
    EXPECT_FALSE(game().isPause());
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
    EXPECT_EQ(Count(SFX::timetick), c.ticks ? 1 : 0);
  }
}

TEST_F(LevelFlow, TimeModeClockStandsWhilePausedAndRestartsAtTimeUp) {
  StartLevel(Mode::Time, 1);
  ASSERT_EQ(game().timeDefault, 12);
  const int begin = game().time;
  RunSeconds(3.0);
  EXPECT_EQ(game().time, begin - 3);
  game().Pause();
  RunSeconds(5.0);
  EXPECT_EQ(game().time, begin - 3);
  game().ResumeByPlayer();  // the settings panel closes
  RunSeconds(2.0);
  EXPECT_EQ(game().time, begin - 5);
  EXPECT_EQ(UIManager::Instance()->timeText()->text(), std::to_string(begin - 5));
  sounds_.clear();
  RunSeconds(begin - 5);
  EXPECT_EQ(game().time, 0);
  EXPECT_EQ(Count(SFX::lose), 1);
  EXPECT_EQ(Count(SFX::timetick), 1);
  EXPECT_TRUE(UIManager::Instance()->IsShown(UIManager::Popup::TimeUp));
  RunSeconds(1.1);
  EXPECT_EQ(game().time, 12);
  RunSeconds(2.0);
  EXPECT_EQ(game().time, 10);  // one clock, running again
}

// A Time-mode hint adds ten seconds to the clock as it stands and shows them at once; the clock counts
// on from them. A hint that arrives while the clock is held by a pause adds them all the same.
TEST_F(LevelFlow, ATimeModeHintAddsTenSeconds) {
  StartLevel(Mode::Time, 1);
  auto shown = [] { return UIManager::Instance()->timeText()->text(); };
  for (int t = game().time, i = 0; game().time == t && i < 120; ++i) Frames(1);  // just after a second
  const int left = game().time;
  ASSERT_LT(left, game().timeDefault);
  sounds_.clear();
  game().KvHintUse();
  EXPECT_EQ(game().time, left + 10);
  EXPECT_EQ(shown(), std::to_string(left + 10));
  EXPECT_EQ(Count(SFX::enemiDie), 1);
  RunSeconds(1.5);
  EXPECT_EQ(game().time, left + 9);

  game().PauseByPlayer();
  game().KvHintUse();
  EXPECT_EQ(shown(), std::to_string(left + 19));
  RunSeconds(3.0);
  EXPECT_EQ(game().time, left + 19);
  game().ResumeByPlayer();
  RunSeconds(1.25);
  EXPECT_EQ(game().time, left + 18);
}

// Each hint draws the next portion of the stored solution. The board's rows cut the solution into
// portions (three on 9 rows, seven on 28); a hint draws until it has drawn the segment that starts at its
// portion's end, or to the target. The hint that finds the line at the target ends it, and a hint after
// that is refused.
TEST_F(LevelFlow, EachHintDrawsTheNextPortionOfTheSolution) {
  struct Case {
    int rows;
    int cells;                  // the solution's cells after the start
    std::vector<int> segments;  // segments drawn in all after each hint
    int ends;                   // the hint after which the line is finished
  };
  const Case cases[] = {
      {9, 11, {5, 9, 11, 11}, 3},  // portions of four: to the fifth cell, the ninth, the target
      {28, 2, {2, 2, 2}, 2},       // portions of none: the first hint draws both segments
  };
  auto* hints = map().hintLine()->GetComponent<HintGeneration>();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.cells << " cells");
    // The solution runs up the first column from the start in its corner, then down the second.
    Level level;
    level.row = c.rows;
    level.column = 7;
    for (int i = 1; i <= c.cells; ++i) {
      const int column = i / c.rows, step = i % c.rows;
      level.hintPoints.emplace_back(column, column % 2 == 0 ? step : c.rows - 1 - step);
    }
    level.targetPos = level.hintPoints.back();
    StartBoard(level);
    hints->InitLine();  // as a level start does
    for (size_t hint = 1; hint <= c.segments.size(); ++hint) {
      SCOPED_TRACE(::testing::Message() << "hint " << hint);
      sounds_.clear();
      game().KvHintUse();
      RunSeconds(0.5);
      const int drawn = c.segments[hint - 1];
      EXPECT_EQ(hints->counter(), drawn);
      EXPECT_EQ(game().isHintGenerating, static_cast<int>(hint) >= c.ends);
      EXPECT_EQ(Count(SFX::errorMove), static_cast<int>(hint) > c.ends ? 1 : 0);
      const glm::ivec2 reached(level.hintPoints[static_cast<size_t>(drawn) - 1]);
      ASSERT_EQ(hints->line()->positionCount(), drawn + 1);
      EXPECT_EQ(glm::vec2(hints->line()->GetPosition(drawn)),
                glm::vec2(map().charPoss()->at(reached.y).at(reached.x)));
    }
  }
}

TEST_F(LevelFlow, AMoveFromBeforeARestartDoesNotWin) {
  StartLevel(Mode::Classic, 1);
  RemoveHazards();
  const LevelPtr level = map().level();
  std::vector<glm::ivec2> route;
  for (glm::vec2 p : level->hintPoints) route.emplace_back(p);
  // Rest on the route just before the last slide, then start it and restart mid-way.
  size_t next = 0;
  // Each swipe reaches the route's next cell or one beyond it, so the route is won within its length.
  for (size_t swipes = 0; swipes < route.size() && next < route.size(); ++swipes) {
    Direction d = Toward(Cell(), route[next]);
    glm::ivec2 from = Cell();
    Swipe(d);
    if (moving().isWin) {
      StartLevel(Mode::Classic, 1);
      RemoveHazards();
      // Replay up to `from`, then swipe without waiting.
      next = 0;
      for (size_t replayed = 0; replayed < route.size() && Cell() != from; ++replayed) {
        Swipe(Toward(Cell(), route[next]));
        next = static_cast<size_t>(std::find(route.begin(), route.end(), Cell()) - route.begin()) + 1;
      }
      ASSERT_EQ(Cell(), from) << "the replay did not come back to the last slide";
      auto* camera = engine::Camera::main();
      glm::vec2 at = camera->WorldToScreen(piece().WorldPosition());
      engine_->input().InjectPointer(engine::PointerPhase::Down, at);
      Frames(1);
      engine_->input().InjectPointer(engine::PointerPhase::Move, at + glm::vec2(StepOf(d)) * 160.0f);
      Frames(1);
      engine_->input().InjectPointer(engine::PointerPhase::Up, at + glm::vec2(StepOf(d)) * 160.0f);
      Frames(1);
      ASSERT_TRUE(moving().isMoving);
      game().Replay();
      RunSeconds(3.0);
      EXPECT_FALSE(moving().isWin);
      EXPECT_FALSE(game().isWinn);
      EXPECT_EQ(Cell(), glm::ivec2(level->startPos));
      return;
    }
    next = static_cast<size_t>(std::find(route.begin() + static_cast<long>(next), route.end(), Cell()) -
                               route.begin()) +
           1;
  }
  FAIL() << "the stored route did not win";
}

TEST_F(LevelFlow, AHintBeingDrawnStopsAtARestart) {
  StartLevel(Mode::Classic, 100);
  auto* hints = map().hintLine()->GetComponent<HintGeneration>();
  game().KvHintUse();
  Frames(4);
  ASSERT_TRUE(hints->isGenerating() || game().isHintGenerating);
  game().Replay();
  Frames(60);
  EXPECT_EQ(hints->counter(), 0);
  EXPECT_FALSE(game().isHintGenerating);
  EXPECT_FALSE(hints->line()->node().activeSelf());
}

// The hint writes two lines whatever the log switches are (here, with no start-up root, all are off):
// its portion count as the level is laid out, and the end of its line once the whole way is shown.
TEST_F(LevelFlow, TheHintLogsItsPortionsAndItsEndWhateverTheSwitches) {
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  StartLevel(Mode::Classic, 1);
  for (int i = 0; i < 10 && !game().isHintGenerating; ++i) {
    game().KvHintUse();
    RunSeconds(2.0);
  }
  engine::Log::SetSink({});
  auto logged = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(logged("hint portions: " + std::to_string(map().GethintCount())));
  EXPECT_TRUE(logged("stop gen line"));
}

TEST_F(LevelFlow, ScatteredCoinsKeepOffThePieceAndTheTargetAndPayTen) {
  StartLevel(Mode::Classic, 1);
  const LevelPtr level = map().level();
  for (int i = 0; i < 30; ++i) {
    map().RandomFreeGif(level->row, level->column, level->targetPos, level->startPos);
    Frames(1);
    const auto coins = engine_->scenes().FindAllWithTag("gif");
    ASSERT_GE(coins.size(), 1u);
    ASSERT_LE(coins.size(), 2u);  // fewer than the board's 3 hint portions
    for (engine::Object* coin : coins) {
      EXPECT_NE(coin->WorldPosition(), piece().WorldPosition());
      EXPECT_NE(coin->WorldPosition(), map().targetObj()->WorldPosition());
    }
  }
  const int before = game().coin;
  sounds_.clear();
  engine_->scenes().FindAllWithTag("gif")[0]->SetWorldPosition(piece().WorldPosition());
  Frames(3);
  EXPECT_EQ(game().coin, before + 10);
  EXPECT_EQ(game().coinInLevel, 1);
  EXPECT_EQ(Count(SFX::buttonPlay), 1);
}

TEST_F(LevelFlow, ABadLevelLeavesTheBoardAndGoesHome) {
  StartLevel(Mode::Classic, 1);
  const size_t walls = map().mapHolder()->children().size();
  UIMgr::GetInstance().HidePanel("MainPanel");
  Frames(2);
  ASSERT_EQ(UIMgr::GetInstance().GetPanel<BasePanel>("MainPanel"), nullptr);
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  StartLevel(Mode::Ice, 46);
  engine::Log::SetSink({});
  EXPECT_EQ(map().mapHolder()->children().size(), walls);
  EXPECT_NE(UIMgr::GetInstance().GetPanel<BasePanel>("MainPanel"), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("levels/Ice/46"), std::string::npos);
}

}  // namespace
