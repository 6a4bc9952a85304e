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

  void Init(Mode mode, int lvl);
  void CreateLayout();
  void SetPosLine(glm::vec3 pos);
  void PlayGame();

  bool isOne = false, isTwo = false, isMoving = false;
  int r = 9, c = 7;
  float width = 0.0f, height = 0.0f;

 private:
  engine::Routine MovePath(int path, int i);
  glm::vec3 Centre(glm::ivec2 cell) const;
  void CreateLine();
  void Show(engine::Handle<engine::Object>& o, bool on);

  std::vector<std::vector<glm::vec3>> charPoss_;
  engine::Handle<engine::Object> player_, target_, mapHolder_, right_, low_, text1_, text2_, endTut_,
      firework_;
  engine::Handle<engine::Animator> hand_;
  engine::Handle<engine::Button> playButton_;
  std::string wallTemplate_ = "Game/Wall";
  engine::Color lineColor_ = engine::Color::Rgb(0x3de8d0);
  engine::Handle<engine::LineRenderer> lineRenderer_;
  glm::vec3 startPos_{0.0f}, currentPos_{0.0f}, posLine_{0.0f};
  int vertexCount_ = 2, numberLine_ = 0;
};
