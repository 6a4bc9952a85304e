/*
 * Turns level data into objects under the board holder. Generate empties the holder, then places
 * walls, monsters, ice and traps through Place, with Cells converting grid units to board units.
 * An object whose template cannot be instantiated is logged and skipped, and the rest of the board
 * is still built. At the end the monsters and traps go to GameDataController and the walls to the
 * grow-in effect, where those controllers exist.
 */
#include "gameplay/board/level_generator.h"

#include <map>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "gameplay/board/cell_table.h"
#include "gameplay/board/init_map.h"
#include "gameplay/board/level_effect_controller.h"
#include "gameplay/hazards/enemy_moving.h"
#include "gameplay/hazards/trap_controller.h"
#include "gameplay/level/game_data_controller.h"

using engine::Handle;
using engine::Object;

namespace {

// A new instance of `path` under `holder` at `position`, scaled by `scale` and turned by `angle`; placed
// before it wakes, so that its colliders start where it stands.
Object* Place(const std::string& path, Object& holder, glm::vec2 position, float scale, float angle = 0.0f) {
  std::unique_ptr<Object> made;
  try {
    made = engine::Templates::Instantiate(path);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return nullptr;
  }
  auto& t = made->transform();
  t.localPosition = {position, 0.0f};
  t.localScale = glm::vec3(scale);
  t.localAngle = angle;
  return holder.AddChild(std::move(made));
}

// The size of one cell and the scale shared by the board's objects. The scale follows the width
// alone: 6 columns on the 5.4 wide board give w = 0.9 and s = 0.9 / kRatioDivisor. Row and column
// counts must not be zero.
struct Cells {
  float w, h, s;
  explicit Cells(const Level& level)
      : w(kBoardWidth / static_cast<float>(level.column)),
        h(kBoardHeight / static_cast<float>(level.row)),
        s(w / kRatioDivisor) {}
};

// Hidden at once, so that rays and contacts stop seeing the old board in this very frame.
void Clear(Object& holder) {
  for (auto& child : holder.children()) {
    child->SetActive(false);
    child->Destroy();
  }
}

// Turns the template along the wall's step from original to destination: (0, 1) gives 0, (0, -1)
// gives 180, (-1, 0) gives 90 and (1, 0) gives -90. The comparison with -1 is exact, so steps are
// expected to be one whole cell.
float WallAngle(const Wall& wall) {
  glm::vec2 d = wall.destination - wall.original;
  if (d.x != 0.0f) return d.x == -1.0f ? 90.0f : -90.0f;
  return d.y == -1.0f ? 180.0f : 0.0f;
}

std::vector<Handle<Object>> BuildWalls(const Level& level, Object& holder, const std::string& wallTemplate,
                                       std::map<float, WallList>* rows) {
  Cells cells(level);
  std::vector<Handle<Object>> walls;
  walls.reserve(level.wall.size());
  for (const Wall& wall : level.wall) {
    Object* made = Place(wallTemplate, holder, {cells.w * wall.original.x, cells.h * wall.original.y},
                         cells.s, WallAngle(wall));
    if (!made) continue;
    walls.emplace_back(made);
    // The key is the height of the wall's middle: a wall from y 2 to y 3 goes under 2.5, one lying
    // along y 2 under 2.0. The map's ascending order then yields the rows from the bottom up.
    if (rows) (*rows)[(wall.original.y + wall.destination.y) * 0.5f].emplace_back(made);
  }
  return walls;
}

float IceHeight(int rows) {
  switch (rows) {
    case 28:
      return 2.8075f;
    case 23:
      return 2.7957f;
    case 13:
      return 2.7485f;
    default:
      return 2.779f;
  }
}

float TrapAngle(const std::string& direct) {
  if (direct == "u") return 180.0f;
  if (direct == "l") return -90.0f;
  if (direct == "r") return 90.0f;
  return 0.0f;
}

}  // namespace

// Adds to what the holder already has: it neither clears it nor starts the grow-in.
std::vector<Handle<Object>> LevelGenerator::GenerateWall(const Level& level, Object& holder,
                                                         const std::string& wallTemplate) {
  return BuildWalls(level, holder, wallTemplate, nullptr);
}

std::vector<Handle<Object>> LevelGenerator::Generate(const Level& level, Object& holder,
                                                     const BoardTemplates& templates) {
  // Has to come before the first Place, since it removes every child the holder has.
  Clear(holder);
  Cells cells(level);
  std::map<float, WallList> rows;
  auto walls = BuildWalls(level, holder, templates.wall, &rows);

  std::vector<Handle<Object>> enemies;
  // Monsters stand at cell centres, hence the added 0.5: cell (2, 3) is placed at 2.5 w, 3.5 h.
  // The walk itself gets the whole cell indices.
  for (glm::vec2 e : level.enemies) {
    Object* made =
        Place(templates.monster, holder, {cells.w * (e.x + 0.5f), cells.h * (e.y + 0.5f)}, cells.s);
    if (!made) continue;
    enemies.emplace_back(made);
    if (auto* walk = made->GetComponent<EnemyMoving>())
      walk->Init(static_cast<int>(e.x), static_cast<int>(e.y));
  }

  // Ice is placed at the cell's corner, without the half-cell offset monsters get. Its first child
  // is then stretched to a height that depends on the level's row count.
  for (glm::vec2 ice : level.ices) {
    Object* made = Place(templates.ice, holder, {cells.w * ice.x, cells.h * ice.y}, cells.s);
    if (made && !made->children().empty())
      made->children()[0]->transform().localScale = {2.7565f, IceHeight(level.row), 1.0f};
  }

  std::vector<Handle<Object>> traps;
  for (const Trap& trap : level.traps) {
    // The midpoint of the trap's two end points, in board units: ends (2, 3) and (3, 3) give 2.5
    // w, 3 h.
    glm::vec2 mid = glm::vec2(cells.w, cells.h) * (trap.v1 + trap.v2) * 0.5f;
    Object* made = Place(templates.trap, holder, mid, cells.s, TrapAngle(trap.direct));
    if (!made) continue;
    // Needs the trap already placed, because SetUp derives the shuriken's launch point from the
    // trap's position.
    if (auto* shooter = made->GetComponent<TrapController>()) shooter->SetUp(trap, cells.s);
    traps.emplace_back(made);
  }

  if (auto* game = GameDataController::Instance()) {
    game->SetListEnemies(std::move(enemies));
    game->SetListTraps(std::move(traps));
  }
  // The walls are passed as a copy because they are also returned; the rows are not needed again
  // and are moved.
  if (auto* effect = LevelEffectController::Instance()) effect->MakeEffect(walls, std::move(rows));
  return walls;
}
