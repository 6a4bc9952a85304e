#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "gameplay/level/level.h"

namespace engine {
class Animator;
class Button;
class LineRenderer;
}  // namespace engine

// The first-run tutorial: the walls of the tutorial level, and exactly two swipes, right then down, each
// playing a fixed path while a line follows the piece. Then the end screen, whose button opens the game.
class Tutorial : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kDragThreshold = 0.2f;

  void Configure(engine::Fields& fields) override;
  void Start() override;
  void Update() override;

  // The scripted paths as [row, column] cells: the right swipe's, then the down swipe's.
  static inline const std::vector<glm::ivec2> listpoint1 = {{6, 1}, {6, 2}, {5, 2}, {5, 3}};
  static inline const std::vector<glm::ivec2> listpoint2 = {{5, 3}, {4, 3}, {3, 3}, {3, 2}, {2, 2}};

  void Init(Mode mode, int lvl);
  void CreateLayout();
  void CreateLine(int vertexCount);
  void SetPosLine(glm::vec3 pos);
  // Plays step i of the first or the second path, and the steps after it.
  void Move1(int i);
  void Move2(int i);
  void PlayGame();

  bool isOne = false, isTwo = false, isMoving = false;
  engine::Color mat = engine::Color::Rgb(0x3de8d0);  // the line's colour
  int r = 9, c = 7;
  float width = 0.0f, height = 0.0f;

 private:
  engine::Routine Move1Object(int i);
  engine::Routine Move2Object(int i);
  engine::Routine MoveObject(int path, int i);
  glm::vec3 Centre(glm::ivec2 cell) const;
  void Show(engine::Handle<engine::Object>& o, bool on);

  std::vector<std::vector<glm::vec3>> charPoss_;
  engine::Handle<engine::Object> player_, target_, mapHolder_, right_, low_, text1_, text2_, endTut_,
      firework_;
  engine::Handle<engine::Animator> hand_;
  engine::Handle<engine::Button> playButton_;
  std::string wallTemplate_ = "Game/Wall";
  engine::Handle<engine::LineRenderer> lineRenderer_;
  glm::vec3 startPos_{0.0f}, currentPos_{0.0f}, posLine_{0.0f};
  int vertexCount_ = 2, numberLine_ = 0;
};
