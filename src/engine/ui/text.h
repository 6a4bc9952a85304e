#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Fields;
// Reads an anchor by its name ("UpperLeft" ... "LowerRight") from the field `name`; leaves `anchor` as it
// is when the field is absent.
void GetTextAnchor(Fields& fields, const char* name, TextAnchor& anchor);

// A label in the object's rectangle: wrapped to its width (unless wrap is off), placed by `alignment`, and,
// with bestFit, drawn at the largest size from maxSize down to minSize at which it fits the rectangle.
// Sizes are in canvas units. Line breaks are worked out once per text, size and width; the picture of the
// text is made once per size on screen and reused.
class Text : public Graphic {
 public:
  void Configure(Fields& fields) override;
  void Draw(DrawContext& context) override;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  int fontSize = 40;
  bool bold = false;
  bool wrap = true;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;

  // The size the text is drawn at, after best fit.
  int fittedSize() const { return Arrange().size; }
  // The lines as broken for the present rectangle.
  const std::vector<std::string>& lines() const { return Arrange().lines; }
  // The size the text needs: its widest line, and its height when wrapped to `width` (no wrapping when
  // width <= 0), at fontSize.
  glm::vec2 PreferredSize(float width = 0.0f) const;

 private:
  struct Arrangement {
    std::string text;
    int fontSize = 0, minSize = 0, maxSize = 0;
    bool bold = false, wrap = false, bestFit = false;
    glm::vec2 box{0.0f};
    int size = 0;
    std::vector<std::string> lines;
  };
  const Arrangement& Arrange() const;

  std::string text_;
  mutable Arrangement arranged_;
  mutable bool arrangedOnce_ = false;
};

}  // namespace engine
