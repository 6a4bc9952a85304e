#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "palette.h"

namespace art {

// Compact decimal text for coordinates.
std::string N(double value);

// One gradient stop: offset 0..1, colour, opacity.
struct Stop {
  double offset;
  std::string_view colour;
  double opacity = 1.0;
};

// Builds one SVG document in the subset that the game's rasteriser reads: plain shapes, solid and
// gradient paints, opacity and transforms. Gradients go into <defs> ahead of the shapes using them.
// The rasteriser gets gradients in the shape's own box wrong, so such a gradient is kept as a pattern
// and written out in user space for each shape that uses it, from that shape's bounds.
class Svg {
 public:
  Svg(double width, double height);

  // Gradients in the shape's own box (0..1) unless `userSpace` is set; each returns "url(#id)".
  std::string Linear(std::initializer_list<Stop> stops, double x1 = 0, double y1 = 0, double x2 = 0,
                     double y2 = 1, bool userSpace = false);
  std::string Radial(std::initializer_list<Stop> stops, double cx = 0.5, double cy = 0.5, double r = 0.5,
                     bool userSpace = false);
  // Top-to-bottom gradient from a tone's light to its deep colour.
  std::string Shade(const palette::Tone& tone);

  Svg& Add(std::string_view element);
  std::string Text() const;

 private:
  struct BoxGradient {
    bool radial;
    std::string stops;
    double a, b, c, d;  // x1 y1 x2 y2, or cx cy r
  };

  std::string Resolve(std::string_view element);

  double width_;
  double height_;
  std::string defs_;
  std::string body_;
  std::vector<BoxGradient> boxGradients_;
  int nextId_ = 0;
};

// Shape tags without their paint, e.g. Circle(64, 64, 40) -> `circle cx="64" cy="64" r="40"`.
std::string Circle(double cx, double cy, double r);
std::string Ellipse(double cx, double cy, double rx, double ry);
std::string Rect(double x, double y, double w, double h, double r = 0);
std::string PathGeom(std::string_view d);
std::string PolygonGeom(std::string_view points);
// A regular star of `points` tips, rotated so that one tip points up.
std::string StarGeom(double cx, double cy, double outer, double inner, int points = 5);

// A pie slice; angles in degrees, clockwise from straight up.
std::string SectorGeom(double cx, double cy, double r, double fromDeg, double toDeg);

// Paints a shape tag. `extra` adds further attributes (transform, opacity ...).
std::string Fill(std::string_view geom, std::string_view paint, std::string_view extra = "");
std::string Stroke(std::string_view geom, std::string_view paint, double width, std::string_view extra = "");
// The dark rim that every icon carries, so that it reads on any ground: a stroke of twice the visible width.
std::string Outline(std::string_view geom, double visible = 4, std::string_view extra = "");
// Outline, then fill: the usual way an icon part is drawn.
std::string Solid(std::string_view geom, std::string_view paint, double rim = 4, std::string_view extra = "");

std::string Group(std::string_view transform, std::string_view content, std::string_view extra = "");

// Soft white shine ellipse in the upper left of a shape.
std::string Shine(double cx, double cy, double rx, double ry, double opacity = 0.55, double rotate = -30);

}  // namespace art
