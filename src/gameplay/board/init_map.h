#pragma once

#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "gameplay/board/cell_table.h"
#include "gameplay/level/level.h"

// The board of the level in play: its geometry (a fixed 5.4 by 7.0 rectangle divided into the level's
// cells), the cell-centre table everything on it moves by, and the level start that reads the file,
// builds the board and sets up the piece, its skin, the hint path and the target.
class InitMap : public engine::Component {
 public:
  static InitMap* Instance() { return instance_.get(); }

  void Configure(engine::Fields& fields) override;
  void Awake() override { instance_ = this; }

  // Starts level `lvl` of `mode` with skin `SkinID`. A level that cannot be read or played changes
  // nothing on the board; the failure is logged and reported, and false returned.
  bool Init(int SkinID, Mode mode, int lvl);
  // Builds the board of a level already read.
  void Build(const LevelPtr& level, int SkinID, Mode mode);

  float GetRatio() const { return width / kRatioDivisor; }
  int GethintCount() const;
  int GetTime() const;
  void SetTargetColor(const engine::Color& color);
  // Scatters a few coin pickups over free cells of a `row` by `col` board, away from the target and the
  // piece (cells given as x column, y row); the ones of an earlier scatter go first.
  void RandomFreeGif(int row, int col, glm::vec2 target, glm::vec2 player);
  void ClearGif();

  const CellTablePtr& charPoss() const { return charPoss_; }
  const LevelPtr& level() const { return level_; }
  engine::Object* player() const { return player_.get(); }
  engine::Object* hintLine() const { return hintLine_.get(); }
  engine::Object* targetObj() const { return targetObj_.get(); }
  engine::Object* mapHolder() const { return mapHolder_.get(); }

  int r = 9, c = 7;
  float width = kBoardWidth / 7, height = kBoardHeight / 9;

 private:
  static inline engine::Handle<InitMap> instance_;
  engine::Handle<engine::Object> player_, hintLine_, targetObj_, mapHolder_;
  std::string wallTemplate_ = "Game/Wall", monsterTemplate_ = "Game/Monster", iceTemplate_ = "Game/Ice",
              trapTemplate_ = "Game/Trap", freeGif_ = "Game/Coin";
  CellTablePtr charPoss_;
  LevelPtr level_;
};
