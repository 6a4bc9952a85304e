#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

// The play modes. The value names double as level folder names and preference key prefixes.
enum class Mode : int { Tutorial = 0, Classic = 1, Monster = 2, Ice = 3, Dark = 4, Trap = 5, Time = 6 };

// The value name of a mode ("Classic"); a value outside the enumeration gives its number.
std::string ModeName(Mode mode);
// Levels in a mode: 45 for Ice, 1 for Tutorial, 100 for the others.
int ModeLevelCount(Mode mode);
// Seconds a Time level gives on a board of this many rows.
int TimeLevelSeconds(int rows);

// A wall segment between two neighbouring lattice points (cell corners).
struct Wall {
  Wall() = default;
  Wall(glm::vec2 o, glm::vec2 d) : original(o), destination(d) {}
  glm::vec2 original{0.0f};
  glm::vec2 destination{0.0f};
  glm::vec2 GetO() const { return original; }
  glm::vec2 GetD() const { return destination; }
  void SetO(glm::vec2 o) { original = o; }
  void SetD(glm::vec2 d) { destination = d; }
};

// A shuriken trap sitting at the midpoint of two lattice points.
struct Trap {
  Trap() = default;
  Trap(std::string d, float f_, float s, float ds, glm::vec2 p1, glm::vec2 p2)
      : direct(std::move(d)), f(f_), speed(s), delay(ds), v1(p1), v2(p2) {}
  std::string direct;  // "u", "l", "r"; anything else shoots down
  float f = 0.0f;      // carried along, no behaviour depends on it
  float speed = 0.0f;
  float delay = 0.0f;
  glm::vec2 v1{0.0f};
  glm::vec2 v2{0.0f};
  const std::string& GetDirect() const { return direct; }
  float GetF() const { return f; }
  float GetSpeed() const { return speed; }
  float GetDelay() const { return delay; }
  glm::vec2 GetV1() const { return v1; }
  glm::vec2 GetV2() const { return v2; }
  void SetDirect(std::string d) { direct = std::move(d); }
  void SetF(float value) { f = value; }
  void SetSpeed(float value) { speed = value; }
  void SetDelay(float value) { delay = value; }
  void SetV1(glm::vec2 p) { v1 = p; }
  void SetV2(glm::vec2 p) { v2 = p; }
};

// One maze as its file describes it. Cells are (column, row), row 0 at the bottom.
struct Level {
  Level() = default;
  Level(int r, int c, glm::vec2 start, glm::vec2 target, std::vector<glm::vec2> hint, std::vector<Wall> w,
        std::vector<glm::vec2> i, std::vector<glm::vec2> e, std::vector<Trap> t)
      : row(r),
        column(c),
        startPos(start),
        targetPos(target),
        hintPoints(std::move(hint)),
        wall(std::move(w)),
        ices(std::move(i)),
        enemies(std::move(e)),
        traps(std::move(t)) {}
  int row = 0;
  int column = 0;
  glm::vec2 startPos{0.0f};
  glm::vec2 targetPos{0.0f};
  std::vector<glm::vec2> hintPoints;  // the solution path, start excluded
  std::vector<Wall> wall;
  std::vector<glm::vec2> ices;  // ice cells by their centres, (column + 0.5, row + 0.5)
  std::vector<glm::vec2> enemies;
  std::vector<Trap> traps;
  int getRow() const { return row; }
  int getCol() const { return column; }
  glm::vec2 getStartPos() const { return startPos; }
  glm::vec2 getTargetPos() const { return targetPos; }
  const std::vector<glm::vec2>& GetHintPoints() const { return hintPoints; }
  const std::vector<Wall>& GetWall() const { return wall; }
  const std::vector<glm::vec2>& GetIces() const { return ices; }
  const std::vector<glm::vec2>& GetEnemies() const { return enemies; }
  const std::vector<Trap>& GetTrap() const { return traps; }
};

using LevelPtr = std::shared_ptr<const Level>;
