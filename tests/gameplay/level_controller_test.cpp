// The level controller's flow: hazards live, the Time mode's clock, hints, restarts and bad levels.
#include <gtest/gtest.h>

#include "engine/log.h"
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
      while (!moving().isWin && next < route.size() && piece().activeSelf() && !game().isPause) {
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
  EXPECT_TRUE(game().isPause);
  EXPECT_FALSE(piece().activeSelf());
  EXPECT_EQ(Count(SFX::monster), 1);
  RunSeconds(0.6);
  EXPECT_TRUE(piece().activeSelf());
  EXPECT_FALSE(game().isPause);
  EXPECT_EQ(piece().WorldPosition(), start);
}

TEST_F(LevelFlow, AShurikenKillsButNotWhilePaused) {
  StartLevel(Mode::Trap, 1);
  ASSERT_FALSE(game().listTraps.empty());
  auto* shuriken = game().listTraps[0]->GetComponent<TrapController>()->GetShuriken();
  ASSERT_NE(shuriken, nullptr);
  game().isPause = true;  // behind the settings panel
  shuriken->startPos = glm::vec3(piece().WorldPosition(), 0.0f);
  shuriken->Active();
  Frames(3);
  EXPECT_TRUE(piece().activeSelf());
  shuriken->Deactive();
  Frames(1);
  game().isPause = false;
  shuriken->Active();
  Frames(3);
  EXPECT_FALSE(piece().activeSelf());
  EXPECT_FALSE(shuriken->node().activeSelf());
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
  game().isPause = false;  // the settings panel closes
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

TEST_F(LevelFlow, AHintWithNothingToShowSpendsNothing) {
  int sent = 0;
  GameplayLinks::reqUseProps = [&](const std::vector<int>&, std::function<void(std::string)> ok,
                                   std::function<void(std::string)>) {
    ++sent;
    ok("");
  };
  profile_.suggestPropNum = 5;

  StartLevel(Mode::Monster, 1);
  while (!game().listEnemies.empty()) game().KvConfirmUseHint();
  sent = 0;
  sounds_.clear();
  game().KvConfirmUseHint();
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(Count(SFX::errorMove), 1);

  StartLevel(Mode::Classic, 1);
  for (int i = 0; i < 12; ++i) {
    game().KvConfirmUseHint();
    RunSeconds(0.5);
  }
  auto* hints = map().hintLine()->GetComponent<HintGeneration>();
  EXPECT_EQ(hints->counter(), static_cast<int>(map().level()->hintPoints.size()));
  sent = 0;
  sounds_.clear();
  game().KvConfirmUseHint();
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(Count(SFX::errorMove), 1);
}

TEST_F(LevelFlow, AMoveFromBeforeARestartDoesNotWin) {
  StartLevel(Mode::Classic, 1);
  RemoveHazards();
  const LevelPtr level = map().level();
  std::vector<glm::ivec2> route;
  for (glm::vec2 p : level->hintPoints) route.emplace_back(p);
  // Rest on the route just before the last slide, then start it and restart mid-way.
  size_t next = 0;
  while (true) {
    Direction d = Toward(Cell(), route[next]);
    glm::ivec2 from = Cell();
    Swipe(d);
    if (moving().isWin) {
      StartLevel(Mode::Classic, 1);
      RemoveHazards();
      // Replay up to `from`, then swipe without waiting.
      next = 0;
      while (Cell() != from) {
        Swipe(Toward(Cell(), route[next]));
        next = static_cast<size_t>(std::find(route.begin(), route.end(), Cell()) - route.begin()) + 1;
      }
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
}

TEST_F(LevelFlow, ABadLevelLeavesTheBoardAndGoesHome) {
  StartLevel(Mode::Classic, 1);
  const size_t walls = map().mapHolder()->children().size();
  int home = 0;
  GameplayLinks::showHome = [&] { ++home; };
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  StartLevel(Mode::Ice, 46);
  engine::Log::SetSink({});
  EXPECT_EQ(map().mapHolder()->children().size(), walls);
  EXPECT_EQ(home, 1);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("levels/Ice/46"), std::string::npos);
}

}  // namespace
