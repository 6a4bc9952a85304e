#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/ui/text.h"

namespace engine {

// Base of the components that place their object's visible children. Children are placed from the top
// left (rows) or left (columns) inside `padding` (left right top bottom), `spacing` apart, and the whole
// block is aligned by childAlignment. Layout runs before each frame's input handling and drawing.
class LayoutGroup : public Component {
 public:
  // Places the children.
  virtual void Apply() = 0;
  // The size the children need, padding included.
  virtual glm::vec2 PreferredSize() const = 0;

  glm::vec4 padding{0.0f};  // left right top bottom
  TextAnchor childAlignment = TextAnchor::UpperLeft;

 protected:
  void ConfigureLayout(Fields& fields);
  // The children that take part: visible UI objects.
  std::vector<Object*> Children() const;
  // Gives the child fixed anchors at the parent's lower left, keeping its size, and puts its rectangle's
  // lower left corner at `corner` of the parent's rectangle (parent local space).
  static void Place(Object& child, glm::vec2 corner, glm::vec2 size);
};

// A column of children, top to bottom. With childControlWidth the children take the inner width.
class VerticalLayout : public LayoutGroup {
 public:
  void Configure(Fields& fields) override;
  void Apply() override;
  glm::vec2 PreferredSize() const override;
  float spacing = 0.0f;
  bool childControlWidth = false;
};

// A row of children, left to right. With childControlHeight the children take the inner height.
class HorizontalLayout : public LayoutGroup {
 public:
  void Configure(Fields& fields) override;
  void Apply() override;
  glm::vec2 PreferredSize() const override;
  float spacing = 0.0f;
  bool childControlHeight = false;
};

// Cells of cellSize in rows, left to right then top to bottom; constraintCount columns, or as many as fit
// when it is 0.
class GridLayout : public LayoutGroup {
 public:
  void Configure(Fields& fields) override;
  void Apply() override;
  glm::vec2 PreferredSize() const override;
  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  int constraintCount = 0;

 private:
  int Columns() const;
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its object to what it needs: the layout group on it, or else its text.
class ContentSizeFitter : public Component {
 public:
  void Configure(Fields& fields) override;
  void Apply();
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

namespace Ui {
// Fits sizes and places children for every visible UI object, children before their parents.
void LayoutAll();
// The same below one object, at once (code that reads positions right after changing a list).
void Layout(Object& root);
}  // namespace Ui

}  // namespace engine
