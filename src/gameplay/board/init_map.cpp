/*
 * A level is turned into a playable board: cell sizes and a table of cell centres are worked out,
 * the obstacles are generated, and the piece, the hint line and the target are set up from the
 * same data. Init looks the level up and passes it to Build, which does the work in a fixed order.
 * The row count and the table it stores are what the coin placement, hint count and time limit
 * read later, so those calls belong after a build.
 */
#include "gameplay/board/init_map.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/prefs.h"
#include "gameplay/board/hint_generation.h"
#include "gameplay/board/level_generator.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/level/loadmap.h"
#include "gameplay/piece/moving.h"
#include "gameplay/piece/player_controller.h"
#include "gameplay/sound/sound_manager.h"

QB_COMPONENT(InitMap);

namespace {
constexpr float kTargetScale = 0.6f;
constexpr float kPieceScale = 0.25f;
}  // namespace

void InitMap::Configure(engine::Fields& fields) {
  fields.Ref("player", player_);
  fields.Ref("hintLine", hintLine_);
  fields.Ref("targetObj", targetObj_);
  fields.Ref("mapHolder", mapHolder_);
  fields.Get("wall", wallTemplate_);
  fields.Get("monster", monsterTemplate_);
  fields.Get("ice", iceTemplate_);
  fields.Get("trap", trapTemplate_);
  fields.Get("freeGif", freeGif_);
}

int InitMap::GethintCount() const {
  switch (r) {
    case 9:
      return 3;
    case 13:
      return 4;
    case 18:
      return 5;
    case 23:
      return 6;
    default:
      // Row counts under 28 without a case of their own also give 3; 24 is one of them.
      return r >= 28 ? 7 : 3;
  }
}

int InitMap::GetTime() const {
  return TimeLevelSeconds(r);
}

void InitMap::SetTargetColor(const engine::Color& color) {
  if (!targetObj_ || targetObj_->children().empty()) return;
  // The colour goes to the target's first child, not to the target object itself.
  if (auto* sprite = targetObj_->children()[0]->GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

void InitMap::ClearGif() {
  for (engine::Object* coin : engine::Eng().scenes().FindAllWithTag("gif")) coin->Destroy();
}

void InitMap::RandomFreeGif(int row, int col, glm::vec2 target, glm::vec2 player) {
  auto& random = engine::Eng().random();
  const int count = random.Range(1, GethintCount());
  // Old coins go before the checks below, so they vanish even when no new ones can be placed.
  ClearGif();
  if (row < 1 || col < 1 || !charPoss_) return;
  for (int n = 0; n < count; ++n) {
    glm::vec2 cell;
    // Draws again until the cell is neither the target nor the player's. On a board of one or two
    // cells those two may fill it and the loop would never end, so there any cell is taken. Coins
    // are not compared with each other and may share a cell.
    do {
      cell = {static_cast<float>(random.Range(0, col)), static_cast<float>(random.Range(0, row))};
    } while ((cell == target || cell == player) && row * col > 2);
    const auto y = static_cast<size_t>(cell.y), x = static_cast<size_t>(cell.x);
    // A cell outside the table costs that coin; it is not drawn again.
    if (y >= charPoss_->size() || x >= (*charPoss_)[y].size()) continue;
    std::unique_ptr<engine::Object> made;
    try {
      made = engine::Templates::Instantiate(freeGif_);
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
      return;
    }
    // Coins shrink as rows increase: scale 1 at 9 rows, 0.5 at 18.
    made->transform().localScale = glm::vec3(9.0f / static_cast<float>(r));
    made->transform().localPosition = (*charPoss_)[y][x];
    engine::Object* coin = engine::Eng().scenes().AddRoot(std::move(made));
    coin->SetActive(true);
  }
}

bool InitMap::Init(int SkinID, Mode mode, int lvl) {
  std::string error;
  // A failed lookup returns before Build, so the fields of the previous board stay as they were.
  LevelPtr level = Loadmap::TryGetLevel(mode, lvl, &error);
  if (!level) {
    if (auto* game = GameDataController::Instance()) game->LevelUnplayable(error);
    return false;
  }
  Build(level, SkinID, mode);
  return true;
}

void InitMap::Build(const LevelPtr& level, int SkinID, Mode mode) {
  level_ = level;
  r = level->row;
  c = level->column;
  // Row counts below 23 other than 9, 13 and 18 leave the stored value unchanged.
  switch (r) {
    case 9:
      Prefs::SetInt("FAds", 4);
      break;
    case 13:
      Prefs::SetInt("FAds", 3);
      break;
    case 18:
      Prefs::SetInt("FAds", 2);
      break;
    default:
      if (r > 22) Prefs::SetInt("FAds", 1);
  }
  // Both counts must be above zero. With 10 columns a cell is 0.54 wide, so column 0 is centred at
  // 0.27 and column 3 at 0.27 + 3 * 0.54 = 1.89.
  width = kBoardWidth / static_cast<float>(c);
  height = kBoardHeight / static_cast<float>(r);
  // A fresh table is made instead of editing the old one, so whoever still holds the previous
  // board's table sees no change.
  auto table = std::make_shared<CellTable>(r, std::vector<glm::vec3>(c));
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j) (*table)[i][j] = {0.5f * width + j * width, 0.5f * height + i * height, 0.0f};
  charPoss_ = table;

  SoundManager::Play(SFX::genMatrix);
  if (mapHolder_)
    LevelGenerator::Generate(*level, *mapHolder_,
                             {wallTemplate_, monsterTemplate_, iceTemplate_, trapTemplate_});
  // The new walls must be where the rays look before the piece takes its first reading.
  engine::Eng().physics().SyncTransforms();

  auto* moving = player_ ? player_->GetComponent<Moving>() : nullptr;
  auto* controller = player_ ? player_->GetComponent<PlayerController>() : nullptr;
  if (moving) moving->Init(level);
  if (controller) {
    controller->SetColor(SkinID);
    controller->SetDarkMode(mode == Mode::Dark);
  }
  // Has to follow the table's assignment, because SetHintPoints looks up the start cell in it at
  // once.
  if (auto* hints = hintLine_ ? hintLine_->GetComponent<HintGeneration>() : nullptr)
    hints->SetHintPoints(level->hintPoints, charPoss_, level->startPos);

  // Sizes follow the cell width: at 0.54, g is 4 * 0.54 / 2.756318, about 0.784, which scales the
  // target to about 0.47 and the piece to about 0.196.
  const float g = 4.0f * width / kRatioDivisor;
  if (targetObj_) {
    const glm::vec3& centre =
        (*table)[static_cast<int>(level->targetPos.y)][static_cast<int>(level->targetPos.x)];
    targetObj_->SetWorldPosition(glm::vec2(centre));
    targetObj_->transform().localScale = glm::vec3(kTargetScale * g);
  }
  if (player_) player_->transform().localScale = glm::vec3(kPieceScale * g);
}
