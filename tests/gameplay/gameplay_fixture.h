#pragma once

#include <string>
#include <vector>

#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "foundation/ui_mgr.h"
#include "gameplay/board/init_map.h"
#include "gameplay/hud/ui_main_direct.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/level/gameplay_links.h"
#include "gameplay/level/loadmap.h"
#include "gameplay/piece/moving.h"
#include "gameplay/piece/player_controller.h"
#include "gameplay/sound/sound_manager.h"
#include "screens/home/top_panel.h"

// The game scene over the real assets, with levels started as the home screen starts them and swipes
// made with the pointer, as a player makes them.
class GameplayTest : public EngineTest {
 protected:
  void SetUp() override {
    Boot(QB_ASSETS_DIR);
    GameplayLinks::Reset();
    AddPlayerState();
    SoundManager::onPlayed = [this](SFX s) { sounds_.push_back(s); };
    engine_->scenes().LoadScene("Classic 1");
    Frames(10);  // the home screen is up, as a player finds it
  }
  // The player state the level controller reads its level, mode, skin and props from; it outlives
  // scene loads, as the start-up root's does.
  void AddPlayerState() {
    auto object = std::make_unique<engine::Object>("PlayerState");
    user_ = object->AddComponent<UserManager>();
    engine_->scenes().AddRoot(std::move(object));
    Frames(1);
  }
  void TearDown() override {
    SoundManager::onPlayed = {};
    GameplayLinks::Reset();
    EngineTest::TearDown();
  }

  GameDataController& game() { return *GameDataController::Instance(); }
  InitMap& map() { return *InitMap::Instance(); }
  engine::Object& piece() { return *map().player(); }
  Moving& moving() { return *piece().GetComponent<Moving>(); }
  glm::ivec2 Cell() { return {moving().currentCol, moving().currentRow}; }

  // Starts a level as the home screen's Play does (the home screen makes way for the game view and the
  // status bar's in-level row) and waits until the piece takes swipes.
  void StartLevel(Mode mode, int level, int skin = 10001) {
    user_->mode = static_cast<int>(mode);
    user_->level = level;
    user_->SetCharacterIdx(skin);
    ShowGameView();
    game().InitGame();
    Frames(32);
  }
  // The home screen makes way for the game view and the status bar's in-level row.
  void ShowGameView() {
    auto& panels = UIMgr::GetInstance();
    panels.HidePanel("MainPanel");
    if (auto* top = panels.GetPanel<TopPanel>("TopPanel")) top->ShowGameTop();
    if (auto* views = engine_->scenes().FindObjectOfType<UIMainDirect>()) views->ShowGame();
  }
  // Builds a board from a level record (fixture boards), then lets `frames` frames pass.
  void StartBoard(const Level& level, Mode mode = Mode::Classic, int frames = 32) {
    auto shared = std::make_shared<const Level>(level);
    ShowGameView();
    game().currentMode = mode;
    map().Build(shared, 10001, mode);
    if (auto* c = piece().GetComponent<PlayerController>()) c->InitLine();
    game().ReLoadData();
    Frames(frames);
  }
  void RemoveHazards() {
    for (auto* list : {&game().listEnemies, &game().listTraps}) {
      for (auto& o : *list)
        if (o) {
          o->SetActive(false);
          o->Destroy();
        }
      list->clear();
    }
  }

  // A drag from the piece in direction d, through the pointer, then frames until the piece rests.
  void Swipe(Direction d, int maxFrames = 6000) {
    auto* camera = engine::Camera::main();
    glm::vec2 from = camera->WorldToScreen(piece().WorldPosition());
    glm::vec2 step = glm::vec2(StepOf(d)) * 160.0f;
    auto& input = engine_->input();
    input.InjectPointer(engine::PointerPhase::Down, from);
    Frames(1);
    input.InjectPointer(engine::PointerPhase::Move, from + step);
    Frames(1);
    input.InjectPointer(engine::PointerPhase::Up, from + step);
    Frames(1);
    for (int i = 0; i < maxFrames && moving().isMoving; ++i) Frames(1);
  }
  int Count(SFX s) const {
    int n = 0;
    for (SFX x : sounds_) n += x == s;
    return n;
  }

  UserManager* user_ = nullptr;
  std::vector<SFX> sounds_;
};

inline Direction Toward(glm::ivec2 from, glm::ivec2 to) {
  glm::ivec2 d = to - from;
  if (d.x < 0) return Direction::Left;
  if (d.x > 0) return Direction::Right;
  return d.y > 0 ? Direction::Up : Direction::Low;
}
