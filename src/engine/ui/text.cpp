#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/fields.h"
#include "engine/render/draw_context.h"
#include "engine/render/fonts.h"
#include "engine/render/text_rasters.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"

namespace engine {

QB_COMPONENT(Text);

namespace {

glm::vec2 AnchorFactors(TextAnchor a) {
  int i = static_cast<int>(a);
  // x: 0 left, 0.5 centre, 1 right; y: 1 upper, 0.5 middle, 0 lower.
  int column = i % 3, row = i / 3;
  return {column * 0.5f, 1.0f - row * 0.5f};
}

struct Measured {
  std::vector<std::string> lines;
  glm::vec2 size;
};

Measured MeasureAt(const std::string& text, int size, bool bold, float wrapWidth) {
  Fonts& fonts = Fonts::Get();
  Measured m;
  m.lines = fonts.Wrap(text, size, bold, wrapWidth);
  float width = 0.0f;
  for (auto& line : m.lines) width = std::max(width, fonts.Measure(line, size, bold));
  m.size = {width, fonts.LineHeight(size) * static_cast<float>(m.lines.size())};
  return m;
}

}  // namespace

void GetTextAnchor(Fields& fields, const char* name, TextAnchor& anchor) {
  fields.GetEnum(name, anchor,
                 {{"UpperLeft", TextAnchor::UpperLeft},
                  {"UpperCenter", TextAnchor::UpperCenter},
                  {"UpperRight", TextAnchor::UpperRight},
                  {"MiddleLeft", TextAnchor::MiddleLeft},
                  {"MiddleCenter", TextAnchor::MiddleCenter},
                  {"MiddleRight", TextAnchor::MiddleRight},
                  {"LowerLeft", TextAnchor::LowerLeft},
                  {"LowerCenter", TextAnchor::LowerCenter},
                  {"LowerRight", TextAnchor::LowerRight}});
}

void Text::Configure(Fields& fields) {
  ConfigureGraphic(fields);
  fields.Get("text", text_);
  fields.Get("fontSize", fontSize);
  fields.Get("bold", bold);
  fields.Get("wrap", wrap);
  fields.Get("bestFit", bestFit);
  fields.Get("minSize", minSize);
  if (!fields.Get("maxSize", maxSize) && bestFit) maxSize = fontSize;
  GetTextAnchor(fields, "alignment", alignment);
}

const Text::Arrangement& Text::Arrange() const {
  glm::vec2 box = Ui::LocalRect(node()).size();
  Arrangement& a = arranged_;
  if (arrangedOnce_ && a.text == text_ && a.fontSize == fontSize && a.bold == bold && a.wrap == wrap &&
      a.bestFit == bestFit && a.minSize == minSize && a.maxSize == maxSize && a.box == box)
    return a;
  a = {text_, fontSize, minSize, maxSize, bold, wrap, bestFit, box, fontSize, {}};
  arrangedOnce_ = true;
  float wrapWidth = wrap ? box.x : 0.0f;
  if (!bestFit) {
    a.lines = MeasureAt(text_, fontSize, bold, wrapWidth).lines;
    return a;
  }
  // The largest size that fits; sizes fit less well as they grow, so a binary search finds it. A size
  // measured for the first time costs its glyphs, so the search first tries the largest size, then the
  // size that the largest one's measure suggests (text grows about in proportion to its size) and the one
  // above it, and halves only what is left between the sizes known to fit and not to.
  auto fits = [&](int size, Measured& out) {
    out = MeasureAt(text_, size, bold, wrapWidth);
    return out.size.x <= box.x + 0.5f && out.size.y <= box.y + 0.5f;
  };
  const int smallest = std::max(1, std::min(minSize, maxSize)), largest = std::max(minSize, maxSize);
  int fitting = smallest - 1, failing = largest + 1;
  Measured best;
  auto probe = [&](int size) {
    Measured m;
    const bool fit = fits(size, m);
    (fit ? fitting : failing) = size;
    if (fit) best = std::move(m);
    return m.size;
  };
  const glm::vec2 atLargest = probe(largest);
  if (failing == largest && largest > smallest && atLargest.x > 0.0f && atLargest.y > 0.0f) {
    const float share = std::min((box.x + 0.5f) / atLargest.x, (box.y + 0.5f) / atLargest.y);
    const int guess =
        std::clamp(static_cast<int>(std::floor(static_cast<float>(largest) * share)), smallest, largest - 1);
    probe(guess);
    if (fitting == guess && guess + 1 < failing) probe(guess + 1);
  }
  while (failing - fitting > 1) probe((fitting + failing) / 2);
  if (fitting < smallest) {
    // Not even the smallest fits: it is shown as it is.
    a.size = smallest;
    a.lines = MeasureAt(text_, smallest, bold, wrapWidth).lines;
    return a;
  }
  a.size = fitting;
  a.lines = best.lines;
  return a;
}

glm::vec2 Text::PreferredSize(float width) const {
  return MeasureAt(text_, fontSize, bold, width).size;
}

void Text::Draw(DrawContext& context) {
  if (text_.empty() || !context.text) return;
  const Arrangement& a = Arrange();
  // Rasterised for the scale that the context names, and drawn at the scale that it has. (That scale is a
  // product that rounding can move off a size's edge, as at half a pixel: it is held on a fine grid, so
  // that a moving popup keeps to one size.)
  const glm::vec2 shown = context.PixelScale();
  glm::vec2 scale = shown;
  if (context.rasterScale != 1.0f) scale = glm::round(shown * context.rasterScale * 65536.0f) / 65536.0f;
  int pixelSize = static_cast<int>(std::lround(a.size * scale.y));
  if (pixelSize < 2 || std::lround(a.size * shown.y) < 2) return;
  glm::vec2 factors = AnchorFactors(alignment);
  glm::ivec2 pixels;
  TexturePtr texture = context.text->Get(a.lines, pixelSize, bold, factors.x, pixels, context.MakingAhead());
  if (!texture) return;
  glm::vec2 block = glm::vec2(pixels) / scale;
  UiRect rect = Ui::LocalRect(node());
  glm::vec2 lo{rect.min.x + (rect.size().x - block.x) * factors.x,
               rect.min.y + (rect.size().y - block.y) * factors.y};
  // Whole pixels keep unrotated text crisp.
  if (std::abs(context.matrix[0][1]) < 1e-6f && std::abs(context.matrix[1][0]) < 1e-6f) {
    glm::vec2 topLeft = context.ToPixels({lo.x, lo.y + block.y});
    glm::vec2 snapped = glm::round(topLeft);
    lo += glm::vec2(snapped.x - topLeft.x, topLeft.y - snapped.y) / shown;
  }
  context.Quad(texture, lo, lo + block, {0, 0}, {1, 1}, color_);
}

}  // namespace engine
