/*
 * Draws the interface sprites, from buttons and panels to the home background and the logo, and
 * appends them to the sheet under ui/. Each sprite gets a fresh Svg, and the helpers return markup
 * whose gradients live in the Svg passed to them, so the result is added to that one. Variants
 * such as pressed, on or claimed come from loops over a flag or status and share one canvas size,
 * so swapping them does not change a widget's measure. Shapes are layered from shadow or rim
 * through face to gloss, and that order makes the relief.
 */
#include <cmath>
#include <cstdint>
#include <numbers>

#include "drawings.h"

namespace art {

using namespace palette;

namespace {

// Takes the text at once; shapes added to the Svg afterwards would not reach the sheet.
void Ui(Sheet& sheet, const std::string& name, const Svg& svg) {
  sheet.push_back({"ui/" + name + ".svg", svg.Text()});
}

// Chunky button, 96 by 64, nine-sliced at 24: a face over a darker lip. Pressed, the face sinks onto
// the lip, so the label should move down by 8 with it.
std::string Button(Svg& s, const Tone& tone, bool pressed) {
  // Released, the face covers y 2 to 54 and leaves 8 of the lip; pressed, it covers 10 to 58 and
  // leaves 4. Outline and lip end at 62 in both states, so the button's foot stays put.
  double top = pressed ? 10 : 2;
  double faceH = pressed ? 48 : 52;
  std::string out = Outline(Rect(2, top, 92, 62 - top, 20), 2);
  out += Fill(Rect(2, top + 4, 92, 58 - top, 18), tone.deep);
  out += Fill(Rect(2, top, 92, faceH, 18),
              pressed ? s.Linear({{0, tone.base}, {1, tone.deep}})
                      : s.Linear({{0, tone.light}, {0.5, tone.base}, {1, tone.base}}));
  out += Fill(Rect(10, top + 4, 76, 14, 7), kWhite, pressed ? "opacity=\"0.15\"" : "opacity=\"0.3\"");
  return out;
}

// The face drops by 5, from centre 45 to 50, where it covers the lip circle completely. The
// released outline is centred at 48 to enclose both circles.
std::string RoundButton(Svg& s, const Tone& tone, bool pressed) {
  double cy = pressed ? 50 : 45;
  std::string out = Outline(Circle(48, pressed ? 50 : 48, 44), 2);
  out += Fill(Circle(48, 50, 42), tone.deep);
  out += Fill(Circle(48, cy, 42), pressed ? s.Linear({{0, tone.base}, {1, tone.deep}})
                                          : s.Linear({{0, tone.light}, {0.55, tone.base}, {1, tone.base}}));
  out += Fill(Ellipse(48, cy - 24, 26, 10), kWhite, pressed ? "opacity=\"0.15\"" : "opacity=\"0.3\"");
  return out;
}

// Status 2 is today, 1 is claimed, and any other value gives the plain card. The card itself
// covers 6 to 114 by 6 to 144 in all cases, so the cards line up in a grid.
std::string DayCard(Svg& s, int status) {
  std::string out;
  if (status == 2) {
    // Of the three looks only this one paints into the margin of 6 around the card.
    out += Fill(Rect(0, 0, 120, 150, 22), s.Radial({{0, kGold.light, 0.9}, {1, kGold.base, 0.0}}),
                "opacity=\"0.7\"");
    out += Fill(Rect(6, 6, 108, 138, 18), s.Linear({{0, kGold.light}, {1, kGold.deep}}));
    // Inset by 6 instead of the 4 of the other cards, for a broader gold rim.
    out += Fill(Rect(12, 12, 96, 126, 13), s.Linear({{0, kCardHigh}, {1, kCardEdge}}));
  } else if (status == 1) {
    out += Fill(Rect(6, 6, 108, 138, 18), kCard);
    out += Fill(Rect(10, 10, 100, 130, 15), kNavy);
  } else {
    out += Fill(Rect(6, 6, 108, 138, 18), s.Linear({{0, kCardHigh}, {1, kCardEdge}}));
    out += Fill(Rect(10, 10, 100, 130, 15), s.Linear({{0, kRow}, {1, kCard}}));
  }
  out += Fill(Rect(18, 16, 84, 8, 4), kWhite, status == 1 ? "opacity=\"0.05\"" : "opacity=\"0.18\"");
  return out;
}

// A small fixed generator, so that the background pattern is the same on every run.
struct Lcg {
  std::uint32_t state;
  double Next() {
    // Unsigned arithmetic wraps at 2^32, which serves as the generator's modulus.
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, which repeat soonest in such a generator, and divides the other 24 by
    // 2^24. The result is at least 0 and stays below 1.
    return (state >> 8) / double(1u << 24);
  }
};

}  // namespace

void AddUi(Sheet& sheet) {
  // The first pair fixes the types for the list; the braces after it convert to them. The name
  // becomes part of the sprite's path, so a new entry yields two new sprites.
  for (auto [name, tone] : {std::pair{"green", kGreen},
                            {"orange", kOrange},
                            {"blue", kBlue},
                            {"purple", kPurple},
                            {"grey", kGrey},
                            {"red", kRed}}) {
    for (bool pressed : {false, true}) {
      Svg s(96, 64);
      s.Add(Button(s, tone, pressed));
      Ui(sheet, std::string("btn_") + name + (pressed ? "_pressed" : ""), s);
    }
  }
  for (auto [name, tone] :
       {std::pair{"blue", kBlue}, {"green", kGreen}, {"orange", kOrange}, {"grey", kGrey}}) {
    for (bool pressed : {false, true}) {
      Svg s(96, 96);
      s.Add(RoundButton(s, tone, pressed));
      Ui(sheet, std::string("btn_round_") + name + (pressed ? "_pressed" : ""), s);
    }
  }
  {  // Popup frame, nine-sliced at 28.
    Svg s(96, 96);
    // The same shape as the card, 6 lower, so that a dark strip shows beneath it.
    s.Add(Fill(Rect(0, 6, 96, 90, 26), kNightDeep, "opacity=\"0.55\""));
    s.Add(Fill(Rect(0, 0, 96, 90, 26), s.Linear({{0, kCardHigh}, {1, kCardEdge}})));
    // Inset by 5 on each side, with the radius reduced from 26 to 21 so that the rim keeps its
    // width round the corners.
    s.Add(Fill(Rect(5, 5, 86, 80, 21), s.Linear({{0, kCard}, {1, kNavy}})));
    s.Add(Fill(Rect(16, 9, 64, 5, 2.5), kWhite, "opacity=\"0.14\""));
    Ui(sheet, "card", s);
  }
  {  // Sunken panel inside a card, nine-sliced at 20.
    Svg s(64, 64);
    s.Add(Fill(Rect(0, 0, 64, 64, 16), kNightDeep, "opacity=\"0.5\""));
    // Starts 3 lower than the dark layer, whose uncovered strip at the top reads as the shadow of
    // a sunken edge.
    s.Add(Fill(Rect(0, 3, 64, 61, 16), kNavy, "opacity=\"0.6\""));
    Ui(sheet, "card_inner", s);
  }
  {  // List row, nine-sliced at 20.
    Svg s(96, 64);
    s.Add(Fill(Rect(0, 0, 96, 64, 16), s.Linear({{0, kCardHigh}, {1, kCardEdge}})));
    s.Add(Fill(Rect(3, 3, 90, 58, 13), s.Linear({{0, kRow}, {1, kCard}})));
    s.Add(Fill(Rect(12, 6, 72, 4, 2), kWhite, "opacity=\"0.15\""));
    Ui(sheet, "row", s);
  }
  {  // Toast strip, nine-sliced at 24.
    Svg s(96, 48);
    s.Add(Fill(Rect(0, 0, 96, 48, 24), kNightDeep, "opacity=\"0.9\""));
    // The line is centred on its path, so 1.5 plus half the width of 2 keeps it 0.5 inside the
    // canvas.
    s.Add(Stroke(Rect(1.5, 1.5, 93, 45, 22.5), kCardHigh, 2, "opacity=\"0.6\""));
    Ui(sheet, "toast", s);
  }
  {  // Title ribbon, stretchable between 72 and 248.
    Svg s(320, 88);
    std::string tailL = PolygonGeom("4,30 52,30 52,82 4,82 20,56");
    // Mirror image of the left tail: each x is 320 minus its partner, for instance 300 for 20.
    // Tails and folds end at 52 and 268, outside the part that stretches.
    std::string tailR = PolygonGeom("316,30 268,30 268,82 316,82 300,56");
    s.Add(Solid(tailL, kOrange.deep) + Solid(tailR, kOrange.deep));
    // Shaded folds between the band's lower edge at 66 and the tails' at 82. They lie over the
    // tails and under the band, which makes the tails seem to pass behind it.
    s.Add(Fill(PolygonGeom("36,66 52,82 52,66"), kInk, "opacity=\"0.5\"") +
          Fill(PolygonGeom("284,66 268,82 268,66"), kInk, "opacity=\"0.5\""));
    s.Add(Solid(Rect(34, 8, 252, 58, 12),
                s.Linear({{0, kOrange.light}, {0.45, kOrange.base}, {1, kOrange.deep}})));
    s.Add(Fill(Rect(46, 13, 228, 10, 5), kWhite, "opacity=\"0.3\""));
    Ui(sheet, "ribbon", s);
  }
  {  // Progress bar frame and fills, nine-sliced at 20 and 14.
    Svg s(200, 40);
    s.Add(Outline(Rect(2, 2, 196, 36, 18), 2) + Fill(Rect(2, 2, 196, 36, 18), kNightDeep));
    s.Add(Fill(Rect(6, 24, 188, 10, 5), kNavy, "opacity=\"0.8\""));
    Ui(sheet, "bar_frame", s);
  }
  // These names are used whole, without a prefix. The blue fill takes the diamond tone, not the
  // blue one of the buttons.
  for (auto [name, tone] :
       {std::pair{"bar_fill", kGold}, {"bar_fill_green", kGreen}, {"bar_fill_blue", kDiamond}}) {
    Svg s(200, 28);
    s.Add(Fill(Rect(0, 0, 200, 28, 14), s.Linear({{0, tone.light}, {0.5, tone.base}, {1, tone.deep}})));
    s.Add(Fill(Rect(10, 4, 180, 6, 3), kWhite, "opacity=\"0.45\""));
    Ui(sheet, name, s);
  }
  for (bool on : {true, false}) {
    Svg s(120, 64);
    const Tone& t = on ? kGreen : kGrey;
    // Dark at the top and lighter below, the reverse of Shade, so the track looks hollow.
    s.Add(Outline(Rect(4, 8, 112, 48, 24), 3) +
          Fill(Rect(4, 8, 112, 48, 24), s.Linear({{0, t.deep}, {1, t.base}})));
    // Both places lie 28 from the middle of the canvas at 60. The knob's radius of 26 exceeds the
    // track's half height of 24, so it stands out a little.
    double x = on ? 88 : 32;
    s.Add(Solid(Circle(x, 32, 26), s.Linear({{0, kWhite}, {1, kPale}}), 3) + Shine(x - 8, 22, 9, 5, 0.8, 0));
    Ui(sheet, on ? "toggle_on" : "toggle_off", s);
  }
  for (bool on : {true, false}) {  // Tabs, nine-sliced at 24.
    Svg s(160, 72);
    // Round at the top with square corners at the canvas edge below, so the tab can sit flush on
    // what lies under it.
    std::string tab = PathGeom("M2,72 V22 Q2,2 22,2 H138 Q158,2 158,22 V72 Z");
    if (on) {
      s.Add(Solid(tab, s.Linear({{0, kOrange.light}, {0.5, kOrange.base}, {1, kOrange.deep}}), 2));
      s.Add(Fill(Rect(14, 8, 132, 10, 5), kWhite, "opacity=\"0.3\""));
    } else {
      s.Add(Fill(tab, s.Linear({{0, kCardEdge}, {1, kCard}})));
      s.Add(Fill(Rect(14, 8, 132, 8, 4), kWhite, "opacity=\"0.1\""));
    }
    Ui(sheet, on ? "tab_on" : "tab_off", s);
  }
  for (int status : {0, 1, 2}) {
    Svg s(120, 150);
    s.Add(DayCard(s, status));
    // Indexed by status, so the order has to match the branches of DayCard.
    const char* names[] = {"day_card", "day_card_claimed", "day_card_today"};
    Ui(sheet, names[status], s);
  }
  {  // Language drop-down box: nine-sliced 24 on the left and 64 on the right.
    Svg s(240, 64);
    s.Add(Fill(Rect(0, 0, 240, 64, 16), s.Linear({{0, kCardHigh}, {1, kCardEdge}})));
    s.Add(Fill(Rect(3, 3, 234, 58, 13), kNavy));
    // The plate spans x 184 to 230, inside the fixed right part that starts at 176, so plate and
    // arrow are not stretched. The arrow is centred on the plate at 207.
    s.Add(Fill(Rect(184, 10, 46, 44, 12), s.Shade(kBlue)));
    s.Add(Stroke(PathGeom("M198,28 L207,37 L216,28"), kWhite, 5));
    Ui(sheet, "dropdown", s);
  }
  {  // The open list of the drop-down box: opaque, so that nothing below shows through; nine-sliced at 20.
    Svg s(64, 64);
    s.Add(Fill(Rect(0, 0, 64, 64, 16), s.Linear({{0, kCardHigh}, {1, kCardEdge}})));
    s.Add(Fill(Rect(3, 3, 58, 58, 13), kNavy));
    Ui(sheet, "dropdown_list", s);
  }
  {  // Home background: night gradient with faint maze strokes and twinkles.
    Svg s(540, 960);
    s.Add(Fill(Rect(0, 0, 540, 960), s.Linear({{0, "#121b45"}, {0.55, kNight}, {1, "#0a0f29"}})));
    s.Add(Fill(Ellipse(270, 360, 360, 300), s.Radial({{0, "#2a3c9a", 0.45}, {1, "#2a3c9a", 0}})));
    // The maze and the stars draw from this one sequence. Another seed, another grid size or an
    // extra draw changes everything that follows.
    Lcg rng{20240611u};
    const double cell = 60;
    // 16 rows of 9 cells of 60 cover the canvas of 540 by 960 exactly.
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 9; ++col) {
        // One draw per cell: 35 % give a horizontal bar, 30 % a vertical one and the rest a dot.
        double pick = rng.Next();
        double x = col * cell + 30, y = row * cell + 30;
        if (pick < 0.35)
          s.Add(Fill(Rect(x - 5, y - 5, cell + 10, 10, 5), "#24337a", "opacity=\"0.25\""));
        else if (pick < 0.65)
          s.Add(Fill(Rect(x - 5, y - 5, 10, cell + 10, 5), "#24337a", "opacity=\"0.25\""));
        else
          s.Add(Fill(Circle(x, y, 3), "#2d3f8e", "opacity=\"0.5\""));
      }
    for (int i = 0; i < 22; ++i) {
      // Separate declarators run from left to right, which fixes the order of the draws. As
      // arguments of one call they could be drawn in any order and the pattern could differ.
      double x = rng.Next() * 540, y = rng.Next() * 960, r = 3 + rng.Next() * 6;
      s.Add(Fill(StarGeom(x, y, r, r * 0.25, 4), kWhite, "opacity=\"" + N(0.25 + rng.Next() * 0.5) + "\""));
    }
    Ui(sheet, "bg_home", s);
  }
  {  // Logo mark: a maze ring shaped like a Q on a tile; its tail is the trail of a glowing piece.
    Svg s(256, 256);
    s.Add(Fill(Rect(8, 12, 240, 240, 56), kNightDeep, "opacity=\"0.6\""));
    s.Add(Fill(Rect(8, 4, 240, 240, 56), s.Linear({{0, kCardHigh}, {1, kCardEdge}})));
    s.Add(Fill(Rect(16, 12, 224, 224, 48), s.Linear({{0, kCard}, {1, kNavy}})));
    // Long arc of radius 70 about 120,116, clockwise from 70 to 20 degrees below the right-hand
    // direction. The gap of 50 degrees at the lower right is where the trail leaves the ring.
    std::string ring = "M143.9,181.8 A70,70 0 1 1 185.8,139.9";
    s.Add(Stroke(PathGeom(ring), kInk, 40) +
          Stroke(PathGeom(ring), s.Linear({{0, kWhite}, {1, "#c7cde6"}}), 28));
    s.Add(Fill(Circle(120, 116, 34), s.Radial({{0, kGold.light, 0.6}, {1, kGold.base, 0}})));
    s.Add(Fill(StarGeom(120, 118, 22, 10), kGold.deep) + Fill(StarGeom(120, 116, 22, 10), kGold.light));
    // Runs along the diagonal through the ring's centre, and so through the middle of the gap, and
    // ends under the piece.
    s.Add(Stroke(PathGeom("M146,142 L196,192"), "#3de8d0", 16, "opacity=\"0.8\""));
    s.Add(Fill(Circle(198, 194, 40), s.Radial({{0, "#3de8d0", 0.8}, {1, "#3de8d0", 0}})));
    s.Add(Solid(Circle(198, 194, 22),
                s.Radial({{0, "#b8fff4"}, {0.5, "#3de8d0"}, {1, "#149e8f"}}, 0.4, 0.35, 0.7), 4));
    s.Add(Shine(190, 186, 7, 4, 0.8));
    Ui(sheet, "logo", s);
  }
}

}  // namespace art
