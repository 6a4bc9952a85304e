/*
 * Builds SVG markup as plain strings. Geometry helpers return a tag name with its attributes but
 * no brackets, and the paint helpers turn that into a closed element. A gradient in shape-box form
 * is at first just an entry in a list and a placeholder such as url(#box0); Add sends the markup
 * through Resolve, which measures each shape and writes a real gradient for it. The placeholder is
 * an index into the list of one Svg, so the gradient and the element using it must go through the
 * same object. Text joins the collected definitions and body at the end.
 */
#include "svg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <regex>

namespace art {

// Rounds to two decimals and strips what is not needed: 12.50 becomes 12.5 and 40.00 becomes 40.
// The format guarantees a dot, which stops the stripping; without it 100 would shrink to 1.
std::string N(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // Small negatives such as -0.001 print as -0.00 and would be left as -0.
  if (s == "-0") s = "0";
  return s;
}

Svg::Svg(double width, double height) : width_(width), height_(height) {}

static std::string Stops(std::initializer_list<Stop> stops) {
  std::string out;
  for (const Stop& s : stops) {
    out += "<stop offset=\"" + N(s.offset) + "\" stop-color=\"" + std::string(s.colour) + "\"";
    if (s.opacity < 1.0) out += " stop-opacity=\"" + N(s.opacity) + "\"";
    out += "/>";
  }
  return out;
}

std::string Svg::Linear(std::initializer_list<Stop> stops, double x1, double y1, double x2, double y2,
                        bool userSpace) {
  // Stops are turned into text at once, so the caller's list and colour views need not outlive the
  // call. The entry is pushed first, which makes size() - 1 its index.
  if (!userSpace) {
    boxGradients_.push_back({false, Stops(stops), x1, y1, x2, y2});
    return "url(#box" + std::to_string(boxGradients_.size() - 1) + ")";
  }
  // User-space coordinates need no shape, so the definition is written straight away and every
  // shape using the id shares it.
  std::string id = "g" + std::to_string(nextId_++);
  defs_ += "<linearGradient id=\"" + id + "\" x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) +
           "\" y2=\"" + N(y2) + "\"" + (userSpace ? " gradientUnits=\"userSpaceOnUse\"" : "") + ">" +
           Stops(stops) + "</linearGradient>";
  return "url(#" + id + ")";
}

std::string Svg::Radial(std::initializer_list<Stop> stops, double cx, double cy, double r, bool userSpace) {
  if (!userSpace) {
    // A radial entry uses three numbers; the fourth is filler.
    boxGradients_.push_back({true, Stops(stops), cx, cy, r, 0});
    return "url(#box" + std::to_string(boxGradients_.size() - 1) + ")";
  }
  std::string id = "g" + std::to_string(nextId_++);
  defs_ += "<radialGradient id=\"" + id + "\" cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\"" +
           (userSpace ? " gradientUnits=\"userSpaceOnUse\"" : "") + ">" + Stops(stops) + "</radialGradient>";
  return "url(#" + id + ")";
}

std::string Svg::Shade(const palette::Tone& tone) {
  return Linear({{0, tone.light}, {0.45, tone.base}, {1, tone.deep}});
}

namespace {

struct Box {
  // Starts inside out, so the first point sets all four sides. A box that took no point keeps x1 <
  // x0, which Bounds checks.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  void Take(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
};

// The name must follow a space or the start of the text, otherwise asking for x would also find rx
// or cx. A missing attribute counts as 0, as for a rect without x.
double Attr(const std::string& attrs, const std::string& name) {
  std::smatch m;
  if (std::regex_search(attrs, m, std::regex("(^|\\s)" + name + "=\"([-0-9.eE]+)\""))) return std::stod(m[2]);
  return 0;
}

std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  // Anything that is no number separates, and a minus sign starts a new one: 10-5 gives 10 and -5.
  // Arc flags therefore need a separator, since 11 is read as eleven.
  static const std::regex number("-?[0-9]*\\.?[0-9]+(e-?[0-9]+)?");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    out.push_back(std::stod(it->str()));
  return out;
}

// Bounds of a path from its end and control points; close enough to place a gradient.
void PathBounds(const std::string& d, Box& box) {
  static const std::regex command("([MmLlHhVvCcQqAaZz])([^MmLlHhVvCcQqAaZz]*)");
  double x = 0, y = 0;
  for (auto it = std::sregex_iterator(d.begin(), d.end(), command); it != std::sregex_iterator(); ++it) {
    char c = (*it)[1].str()[0];
    std::vector<double> v = Numbers((*it)[2].str());
    bool rel = std::islower(static_cast<unsigned char>(c));
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Count of numbers that one segment of the command takes; M, L and whatever is not listed take
    // 2.
    size_t step = up == 'H' || up == 'V' ? 1 : up == 'C' ? 6 : up == 'Q' ? 4 : up == 'A' ? 7 : 2;
    if (up == 'Z') continue;
    // A command may carry several segments after one letter, as in L1,2 3,4. An incomplete last
    // group is ignored.
    for (size_t i = 0; i + step <= v.size(); i += step) {
      if (up == 'H') {
        x = rel ? x + v[i] : v[i];
      } else if (up == 'V') {
        y = rel ? y + v[i] : v[i];
      } else if (up == 'A') {
        // Numbers 5 and 6 of an arc are its end point. The bulge between the ends does not widen
        // the box.
        x = rel ? x + v[i + 5] : v[i + 5];
        y = rel ? y + v[i + 6] : v[i + 6];
      } else {
        // Control points come before the end point: two for C, one for Q, none for M and L.
        // Relative ones count from the start of the segment, so x and y may change only after this
        // loop.
        for (size_t k = 0; k + 2 < step; k += 2)
          box.Take(rel ? x + v[i + k] : v[i + k], rel ? y + v[i + k + 1] : v[i + k + 1]);
        x = rel ? x + v[i + step - 2] : v[i + step - 2];
        y = rel ? y + v[i + step - 1] : v[i + step - 1];
      }
      box.Take(x, y);
    }
  }
}

// Measures the bare geometry; stroke width and transforms do not count.
Box Bounds(const std::string& tag, const std::string& attrs) {
  Box box;
  if (tag == "circle" || tag == "ellipse") {
    double cx = Attr(attrs, "cx"), cy = Attr(attrs, "cy");
    double rx = tag == "circle" ? Attr(attrs, "r") : Attr(attrs, "rx");
    double ry = tag == "circle" ? rx : Attr(attrs, "ry");
    box.Take(cx - rx, cy - ry);
    box.Take(cx + rx, cy + ry);
  } else if (tag == "rect") {
    double x = Attr(attrs, "x"), y = Attr(attrs, "y");
    box.Take(x, y);
    box.Take(x + Attr(attrs, "width"), y + Attr(attrs, "height"));
  } else {
    std::smatch m;
    if (tag == "polygon" && std::regex_search(attrs, m, std::regex("points=\"([^\"]*)\""))) {
      std::vector<double> v = Numbers(m[1].str());
      for (size_t i = 0; i + 1 < v.size(); i += 2) box.Take(v[i], v[i + 1]);
    } else if (tag == "path" && std::regex_search(attrs, m, std::regex("(^|\\s)d=\"([^\"]*)\""))) {
      PathBounds(m[2].str(), box);
    }
  }
  // Nothing was measured, for instance an empty path. The unit box leaves gradient coordinates as
  // they are.
  if (box.x1 < box.x0) box = Box{0, 0, 1, 1};
  return box;
}

}  // namespace

// Copies the markup and rewrites only shapes that hold a placeholder. Groups pass through
// unchanged, and the new gradients use the shape's own coordinates, so they move and turn with a
// surrounding group.
std::string Svg::Resolve(std::string_view element) {
  // Matches self-closed shapes with one space after the tag, the form the paint helpers write. An
  // attribute value containing > would keep a shape from matching.
  static const std::regex shape("<(circle|ellipse|rect|path|polygon) ([^>]*?)/>");
  static const std::regex box("url\\(#box([0-9]+)\\)");
  std::string in(element), out;
  auto last = in.cbegin();
  for (auto it = std::sregex_iterator(in.begin(), in.end(), shape); it != std::sregex_iterator(); ++it) {
    out.append(last, in.cbegin() + it->position());
    last = in.cbegin() + it->position() + it->length();
    std::string tag = (*it)[1].str(), attrs = (*it)[2].str();
    if (attrs.find("url(#box") == std::string::npos) {
      out += it->str();
      continue;
    }
    Box b = Bounds(tag, attrs);
    double w = b.x1 - b.x0, h = b.y1 - b.y0;
    std::string resolved;
    auto a = attrs.cbegin();
    // A shape can hold more than one placeholder, say for fill and stroke, and each gets its own
    // definition.
    for (auto g = std::sregex_iterator(attrs.begin(), attrs.end(), box); g != std::sregex_iterator(); ++g) {
      resolved.append(a, attrs.cbegin() + g->position());
      a = attrs.cbegin() + g->position() + g->length();
      // An index past the end of the list throws.
      const BoxGradient& t = boxGradients_.at(std::stoul((*g)[1].str()));
      // Shares the counter with the user-space gradients, so ids cannot clash. Numbers follow the
      // order of the shapes in the markup, whatever order the paints were requested in.
      std::string id = "g" + std::to_string(nextId_++);
      if (t.radial) {
        // The radius scales with the mean of width and height, so the gradient stays circular: 0.5
        // on a box of 600 by 240 gives 210.
        defs_ += "<radialGradient id=\"" + id + "\" cx=\"" + N(b.x0 + t.a * w) + "\" cy=\"" +
                 N(b.y0 + t.b * h) + "\" r=\"" + N(t.c * (w + h) / 2) +
                 "\" gradientUnits=\"userSpaceOnUse\">" + t.stops + "</radialGradient>";
      } else {
        // For a rect at y 60 with height 52, the default 0 to 1 becomes y 60 to 112.
        defs_ += "<linearGradient id=\"" + id + "\" x1=\"" + N(b.x0 + t.a * w) + "\" y1=\"" +
                 N(b.y0 + t.b * h) + "\" x2=\"" + N(b.x0 + t.c * w) + "\" y2=\"" + N(b.y0 + t.d * h) +
                 "\" gradientUnits=\"userSpaceOnUse\">" + t.stops + "</linearGradient>";
      }
      resolved += "url(#" + id + ")";
    }
    resolved.append(a, attrs.cend());
    out.append("<").append(tag).append(" ").append(resolved).append("/>");
  }
  out.append(last, in.cend());
  return out;
}

// Elements are kept in call order, and later ones paint over earlier ones.
Svg& Svg::Add(std::string_view element) {
  body_ += Resolve(element);
  body_ += '\n';
  return *this;
}

std::string Svg::Text() const {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(width_) + "\" height=\"" +
                    N(height_) + "\" viewBox=\"0 0 " + N(width_) + " " + N(height_) + "\">\n";
  if (!defs_.empty()) out += "<defs>" + defs_ + "</defs>\n";
  out += body_;
  out += "</svg>\n";
  return out;
}

std::string Circle(double cx, double cy, double r) {
  return "circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\"";
}

std::string Ellipse(double cx, double cy, double rx, double ry) {
  return "ellipse cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"" + N(rx) + "\" ry=\"" + N(ry) + "\"";
}

std::string Rect(double x, double y, double w, double h, double r) {
  std::string out =
      "rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) + "\"";
  if (r > 0) out += " rx=\"" + N(r) + "\" ry=\"" + N(r) + "\"";
  return out;
}

std::string PathGeom(std::string_view d) {
  return "path d=\"" + std::string(d) + "\"";
}

std::string PolygonGeom(std::string_view points) {
  return "polygon points=\"" + std::string(points) + "\"";
}

// Corners alternate between outer and inner radius, half a tip apart. With 5 points the step is 36
// degrees and corner 0 is the tip at cx, cy - outer.
std::string StarGeom(double cx, double cy, double outer, double inner, int points) {
  std::string pts;
  for (int i = 0; i < points * 2; ++i) {
    double r = i % 2 ? inner : outer;
    double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
    pts += N(cx + r * std::cos(a)) + "," + N(cy + r * std::sin(a)) + " ";
  }
  // Drops the space after the last corner. It needs at least one corner, so `points` must be 1 or
  // more.
  pts.pop_back();
  return PolygonGeom(pts);
}

std::string SectorGeom(double cx, double cy, double r, double fromDeg, double toDeg) {
  // Taking off 90 turns degrees from the top into degrees from the right: 0 gives cx, cy - r and
  // 90 gives cx + r, cy.
  auto at = [&](double deg) {
    double a = (deg - 90) * std::numbers::pi / 180;
    return N(cx + r * std::cos(a)) + "," + N(cy + r * std::sin(a));
  };
  // Two arcs of the same radius join the end points; this flag picks the longer one. The span must
  // stay below 360, where both ends would coincide and the arc vanish.
  bool large = toDeg - fromDeg > 180;
  return PathGeom("M" + N(cx) + "," + N(cy) + " L" + at(fromDeg) + " A" + N(r) + "," + N(r) + " 0 " +
                  (large ? "1" : "0") + " 1 " + at(toDeg) + " Z");
}

std::string Fill(std::string_view geom, std::string_view paint, std::string_view extra) {
  std::string out = "<" + std::string(geom) + " fill=\"" + std::string(paint) + "\"";
  if (!extra.empty()) out += " " + std::string(extra);
  return out + "/>";
}

std::string Stroke(std::string_view geom, std::string_view paint, double width, std::string_view extra) {
  std::string out = "<" + std::string(geom) + " fill=\"none\" stroke=\"" + std::string(paint) +
                    "\" stroke-width=\"" + N(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  if (!extra.empty()) out += " " + std::string(extra);
  return out + "/>";
}

// The inside is inked as well, so a translucent paint laid over it looks darker.
std::string Outline(std::string_view geom, double visible, std::string_view extra) {
  std::string out = "<" + std::string(geom) + " fill=\"" + std::string(palette::kInk) + "\" stroke=\"" +
                    std::string(palette::kInk) + "\" stroke-width=\"" + N(visible * 2) +
                    "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  if (!extra.empty()) out += " " + std::string(extra);
  return out + "/>";
}

// The fill has to come second to cover the inner half of the rim's stroke. `extra` goes to both,
// so a transform keeps them together, while an opacity acts on each separately.
std::string Solid(std::string_view geom, std::string_view paint, double rim, std::string_view extra) {
  return Outline(geom, rim, extra) + Fill(geom, paint, extra);
}

std::string Group(std::string_view transform, std::string_view content, std::string_view extra) {
  std::string out = "<g";
  if (!transform.empty()) out += " transform=\"" + std::string(transform) + "\"";
  if (!extra.empty()) out += " " + std::string(extra);
  return out + ">" + std::string(content) + "</g>";
}

// Turns about the ellipse's own centre, so the angle does not shift it. Negative angles lift the
// right end.
std::string Shine(double cx, double cy, double rx, double ry, double opacity, double rotate) {
  return Fill(
      Ellipse(cx, cy, rx, ry), palette::kWhite,
      "opacity=\"" + N(opacity) + "\" transform=\"rotate(" + N(rotate) + " " + N(cx) + " " + N(cy) + ")\"");
}

}  // namespace art
