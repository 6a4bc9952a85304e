#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/render/line_renderer.h"
#include "engine/routine.h"
#include "gameplay/board/cell_table.h"

// The hint line of the Classic and Ice modes: the level's stored solution drawn over the board portion
// by portion, one portion per hint, 0.03 s a segment.
class HintGeneration : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;

  void SetHintPoints(const std::vector<glm::vec2>& hints, CellTablePtr charPoss, glm::vec2 start);
  void SetHintCount(int count);
  void InitLine();
  void SetWidthLine(float ratio);
  void UseOneHint();
  void GenLine();
  // Whether the drawn segments have reached the end of the hints used so far.
  bool IsStop(const glm::vec3& pos) const;
  // Keeps a table of the ice cells.
  void SetIcesState(std::vector<std::vector<int>> ices) { stateIces_ = std::move(ices); }

  int counter() const { return counter_; }
  int hintUsed() const { return hintUsed_; }
  bool isGenerating() const { return isGenerating_; }
  engine::LineRenderer* line() const { return lineRenderer_.get(); }

 private:
  engine::Routine GenLineFromAToB(glm::vec3 a, glm::vec3 b);
  void CreateLine();
  glm::vec3 Centre(glm::vec2 cell) const;

  engine::Handle<engine::LineRenderer> lineRenderer_;
  engine::Color color_ = engine::Color::Rgb(0xffe066);
  float widthLine_ = 0.1f;
  float ratio_ = 1.0f;
  std::vector<glm::vec2> hintPoints_;
  CellTablePtr hintPoss_;
  glm::vec3 startPos_{0.0f};
  int vertexCount_ = 2;
  int counter_ = 0;
  int hintCount_ = 3;
  int hintUsed_ = 0;
  bool isGenerating_ = false;
  bool isStop_ = false;
  std::vector<std::vector<int>> stateIces_;
};
