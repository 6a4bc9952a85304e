/*
 * Draws the pictures of the board, the skins, the monsters and the effects as SVG text and appends
 * each to a sheet under its file path. Small helpers return the markup of a shape, and an Svg
 * object collects that markup in painting order, later shapes on top. Gradients are made through
 * the Svg as well, so a helper that needs one takes the same Svg that its result is added to. The
 * monsters come in two frames that keep the same canvas and differ only in their shapes.
 */
#include <cmath>
#include <numbers>

#include "drawings.h"

namespace art {

using namespace palette;

namespace {

// Takes the picture's text as it is at this moment, so it has to come after the last Add.
void Put(Sheet& sheet, const std::string& path, const Svg& svg) {
  sheet.push_back({path, svg.Text()});
}

// Points up in a 64 by 64 picture; the other directions are turns of this one about (32, 32).
std::string Arrow() {
  return Stroke(PathGeom("M14,42 L32,24 L50,42"), kWhite, 11);
}

// The skin's motif, centred on (64, 64) and about 60 across: white with a thin dark rim, so it reads
// on the tinted piece.
std::string Motif(Svg& s, std::string_view motif) {
  // The outline goes first and the white fill over it, so only the part that sticks out remains as
  // a rim.
  auto white = [](std::string_view geom) { return Outline(geom, 3) + Fill(geom, kWhite); };
  if (motif == "smile") {
    // The smile is the one motif without a white body: dark eyes and mouth lie straight on the
    // piece, and the small white dots are gleams in the eyes.
    return Fill(Ellipse(50, 56, 7, 10), kInk) + Fill(Ellipse(78, 56, 7, 10), kInk) +
           Fill(Circle(52, 52, 2.5), kWhite) + Fill(Circle(80, 52, 2.5), kWhite) +
           Stroke(PathGeom("M46,76 Q64,92 82,76"), kInk, 6);
  }
  if (motif == "star") return white(StarGeom(64, 66, 32, 14));
  if (motif == "heart") {
    return white(
        PathGeom("M64,92 C40,76 32,62 38,50 C44,38 58,40 64,52 C70,40 84,38 90,50 C96,62 88,76 64,92 Z"));
  }
  // A large arc runs round the outside and a smaller one returns to the starting point, which
  // leaves a crescent between them.
  if (motif == "moon") return white(PathGeom("M70,32 A32,32 0 1 0 96,78 A26,26 0 1 1 70,32 Z"));
  if (motif == "leaf") {
    return white(PathGeom("M36,92 C36,56 56,36 94,34 C94,70 76,92 36,92 Z")) +
           Stroke(PathGeom("M40,88 Q62,70 82,46"), s.Linear({{0, kMist}, {1, kMist}}), 4);
  }
  if (motif == "drop")
    return white(
        PathGeom("M64,30 C76,50 88,62 88,76 C88,90 77,98 64,98 C51,98 40,90 40,76 C40,62 52,50 64,30 Z"));
  if (motif == "flower") {
    std::string petals;
    // Five petals stand 72 degrees apart, and the -90 puts the first at the top, at (64, 46).
    // Neighbouring centres are about 21 apart with a radius of 13, so the petals overlap. All
    // outlines are therefore drawn before any fill; in a single loop each rim would cut across the
    // petal before it.
    for (int i = 0; i < 5; ++i) {
      double a = (i * 72 - 90) * std::numbers::pi / 180;
      petals += Outline(Circle(64 + 18 * std::cos(a), 64 + 18 * std::sin(a), 13), 3);
    }
    for (int i = 0; i < 5; ++i) {
      double a = (i * 72 - 90) * std::numbers::pi / 180;
      petals += Fill(Circle(64 + 18 * std::cos(a), 64 + 18 * std::sin(a), 13), kWhite);
    }
    return petals + Outline(Circle(64, 64, 10), 2) + Fill(Circle(64, 64, 10), kGold.base);
  }
  if (motif == "flame") {
    return white(
               PathGeom("M64,28 C72,44 90,54 88,74 C86,90 76,98 64,98 C52,98 40,90 40,74 C40,62 48,56 52,46 "
                        "C56,56 60,58 62,58 C60,48 60,38 64,28 Z")) +
           Fill(PathGeom("M64,62 C70,70 76,76 74,84 C72,92 56,92 54,84 C52,76 60,72 64,62 Z"), kGold.base);
  }
  // Also the result for any motif name not matched above, so a misspelt name draws a bolt and
  // raises no error.
  return white(PolygonGeom("70,26 40,70 60,70 54,102 88,54 68,54"));  // bolt
}

// Two-frame walkers; `frame` 0 or 1.
std::string Blob(Svg& s, int frame) {
  Tone tone{"#c04cff", "#7a1fb8", "#e7b3ff"};
  // Frame 0 is low and wide with its top at 42, frame 1 narrow and tall with its top at 24, so the
  // body seems to bounce when they alternate.
  std::string body = frame == 0 ? PathGeom("M16,104 Q12,58 64,42 Q116,58 112,104 Q64,116 16,104 Z")
                                : PathGeom("M26,106 Q20,40 64,24 Q108,40 102,106 Q64,114 26,106 Z");
  // The eye, the mouth and the teeth are placed from this height and move together. At 70 the
  // mouth starts at 94, at 58 it starts at 82.
  double eyeY = frame == 0 ? 70 : 58;
  std::string out = Fill(Ellipse(64, 112, 44, 6), kNightDeep, "opacity=\"0.5\"");
  out += Solid(body, s.Linear({{0, tone.light}, {0.35, tone.base}, {1, tone.deep}}), 4);
  out += Solid(Circle(64, eyeY, 17), kWhite, 3) + Fill(Circle(68, eyeY + 2, 8), kInk) +
         Fill(Circle(71, eyeY - 1, 3), kWhite);
  out += Fill(PathGeom("M46," + N(eyeY + 24) + " Q64," + N(eyeY + 34) + " 82," + N(eyeY + 24) + " Z"), kInk);
  out += Fill(PolygonGeom("52," + N(eyeY + 26) + " 58," + N(eyeY + 26) + " 55," + N(eyeY + 32)), kWhite);
  out += Fill(PolygonGeom("70," + N(eyeY + 26) + " 76," + N(eyeY + 26) + " 73," + N(eyeY + 32)), kWhite);
  out += Shine(40, frame == 0 ? 62 : 48, 10, 6, 0.5);
  return out;
}

std::string Spiky(Svg& s, int frame) {
  Tone tone{"#ff5a36", "#a81f0c", "#ffb199"};
  // The feet swap heights between the frames, which makes the step.
  double footL = frame == 0 ? 100 : 108, footR = frame == 0 ? 108 : 100;
  std::string out = Fill(Ellipse(64, 114, 38, 5), kNightDeep, "opacity=\"0.5\"");
  out += Solid(Ellipse(44, footL, 14, 9), tone.deep, 3) + Solid(Ellipse(84, footR, 14, 9), tone.deep, 3);
  std::string spikes = StarGeom(64, 60, 54, 36, 12);
  // Twelve spikes stand 30 degrees apart, so a turn of 15 moves each one into the middle of a gap.
  // The turn applies to the spikes alone; the face drawn after them stays upright.
  out += Solid(spikes, tone.deep, 3, frame == 1 ? "transform=\"rotate(15 64 60)\"" : "");
  out += Fill(Circle(64, 60, 38),
              s.Radial({{0, tone.light}, {0.45, tone.base}, {1, tone.deep}}, 0.4, 0.35, 0.7));
  out += Fill(Ellipse(50, 58, 9, 10), kWhite) + Fill(Ellipse(78, 58, 9, 10), kWhite);
  out += Fill(Circle(52, 61, 5), kInk) + Fill(Circle(76, 61, 5), kInk);
  out += Stroke(PathGeom("M38,44 L58,52 M90,44 L70,52"), kInk, 6);
  out += Stroke(PathGeom(frame == 0 ? "M50,80 Q64,72 78,80" : "M50,78 Q64,74 78,78"), kInk, 5);
  return out;
}

std::string Ghost(Svg& s, int frame) {
  Tone tone{"#c3ccff", "#6f7bd6", "#f2f4ff"};
  std::string d = "M28,100 V60 Q28,22 64,22 Q100,22 100,60 V100";
  // Draws the hem from right to left in six curves of 12 units, from x = 100 back to x = 28, where
  // the outline began. The control points alternate between 92 and 112, and the frame number swaps
  // them, so the wave seems to run along the hem.
  for (int i = 0; i < 6; ++i) {
    double x = 100 - (i + 1) * 12;
    bool up = (i + frame) % 2 == 0;
    d += " Q" + N(x + 6) + "," + N(up ? 92 : 112) + " " + N(x) + "," + N(100);
  }
  d += " Z";
  // The ghost leans 3 degrees to either side about (64, 100), the middle of its hem. The shadow is
  // outside the group and stays still.
  double sway = frame == 0 ? -3 : 3;
  std::string out = Fill(Ellipse(64, 116, 34, 5), kNightDeep, "opacity=\"0.5\"");
  out += Group("rotate(" + N(sway) + " 64 100)",
               Solid(PathGeom(d), s.Linear({{0, tone.light}, {0.5, tone.base}, {1, tone.deep}}), 4) +
                   Fill(Ellipse(50, 56, 9, 12), kInk) + Fill(Ellipse(78, 56, 9, 12), kInk) +
                   Fill(Circle(52, 52, 3.5), "#ff4fd8") + Fill(Circle(80, 52, 3.5), "#ff4fd8") +
                   Fill(Ellipse(64, 80, 8, frame == 0 ? 6 : 9), kInk) + Shine(44, 38, 9, 5, 0.7));
  return out;
}

}  // namespace

// Each picture has its own block and its own Svg, so shapes and gradients do not carry over from
// one to the next. The entries are appended to whatever the sheet already holds.
void AddBoard(Sheet& sheet) {
  {  // Wall segment: 100 units is one cell; the pivot is the centre of the bottom cap, (8, 108).
    // The height is one cell of 100 units plus a round cap of 8 at each end. The caps reach past
    // the cell's corners, so walls that meet there overlap and leave no notch.
    Svg s(16, 116);
    s.Add(
        Fill(Rect(0, 0, 16, 116, 8), s.Linear({{0, "#d6dbee"}, {0.35, kWhite}, {1, "#c9cfe6"}}, 0, 0, 1, 0)));
    s.Add(Fill(Rect(4, 6, 3, 104, 1.5), kWhite, "opacity=\"0.9\""));
    Put(sheet, "board/wall.svg", s);
  }
  {  // The piece: white with grey shading, so the skin tint colours it.
    Svg s(128, 128);
    s.Add(Fill(Circle(64, 64, 58),
               s.Radial({{0, kWhite}, {0.55, "#eef0f8"}, {1, "#b9c0da"}}, 0.38, 0.32, 0.75)));
    s.Add(Stroke(Circle(64, 64, 56), "#a9b1cf", 3) + Shine(44, 40, 16, 9, 0.9));
    Put(sheet, "board/piece.svg", s);
  }
  {
    Svg s(128, 128);
    s.Add(Fill(Circle(64, 64, 64), s.Radial({{0, kWhite, 0.9}, {0.35, kWhite, 0.45}, {1, kWhite, 0}})));
    Put(sheet, "board/piece_glow.svg", s);
  }
  // Angles turn clockwise in SVG because y grows downward, so 90 turns the upward arrow to the
  // right.
  const std::pair<const char*, int> arrows[] = {{"up", 0}, {"right", 90}, {"down", 180}, {"left", 270}};
  for (auto [name, angle] : arrows) {
    Svg s(64, 64);
    s.Add(Group("rotate(" + std::to_string(angle) + " 32 32)", Arrow()));
    Put(sheet, std::string("board/arrow_") + name + ".svg", s);
  }
  {  // Target: a golden portal.
    Svg s(128, 128);
    s.Add(Fill(Circle(64, 64, 64),
               s.Radial({{0, kGold.light, 0.7}, {0.5, kGold.base, 0.35}, {1, kGold.base, 0}})));
    // The dark ring is 16 wide and the golden one on the same circle is 10, which leaves 3 units
    // of rim on each side. The dark ring's inner edge is at 36 - 8 = 28, exactly the radius of the
    // disc drawn next.
    s.Add(Stroke(Circle(64, 64, 36), kInk, 16) + Stroke(Circle(64, 64, 36), s.Shade(kGold), 10));
    s.Add(Fill(Circle(64, 64, 28), s.Radial({{0, "#2a3c9a"}, {1, kNightDeep}})));
    // The darker star lies 2 units lower than the light one and shows beneath it as its thickness.
    s.Add(Fill(StarGeom(64, 66, 18, 8), kGold.base) + Fill(StarGeom(64, 64, 18, 8), kGold.light));
    Put(sheet, "board/target.svg", s);
  }
  {  // Ice tile: one cell, drawn edge to edge.
    Svg s(128, 128);
    s.Add(Fill(Rect(3, 3, 122, 122, 16),
               s.Linear({{0, kDiamond.light, 0.8}, {1, kDiamond.base, 0.55}}, 0, 0, 1, 1)));
    s.Add(Stroke(Rect(5, 5, 118, 118, 14), kWhite, 4, "opacity=\"0.75\""));
    s.Add(Fill(PolygonGeom("20,58 58,20 72,20 20,72"), kWhite, "opacity=\"0.45\""));
    s.Add(Fill(PolygonGeom("56,108 108,56 108,68 68,108"), kWhite, "opacity=\"0.3\""));
    s.Add(Fill(StarGeom(94, 32, 9, 2, 4), kWhite, "opacity=\"0.9\""));
    Put(sheet, "board/ice.svg", s);
  }
  {  // Darkness around the piece: clear up to 4 % of the width from the centre, fully dark from 11 %.
    Svg s(512, 512);
    // The stops are fractions of the radius, which is half the width: 0.08 is about 20 of 512
    // units, or 4 %, and 0.22 is about 56, or 11 %. The darkest part is 0.97 and not 1, so a trace
    // of the board still shows through. The last two stops are equal to keep the dark even out to
    // the corners.
    s.Add(Fill(Rect(0, 0, 512, 512), s.Radial({{0, kNightDeep, 0},
                                               {0.08, kNightDeep, 0},
                                               {0.15, kNightDeep, 0.75},
                                               {0.22, kNightDeep, 0.97},
                                               {1, kNightDeep, 0.97}})));
    Put(sheet, "board/dark.svg", s);
  }
  {  // Trap: mounted on the wall through its centre, shooting downwards when not turned.
    Svg s(128, 128);
    std::string barrel = PathGeom("M38,66 H90 V90 Q90,106 74,106 H54 Q38,106 38,90 Z");
    s.Add(Solid(barrel, s.Shade(kRed)));
    s.Add(Fill(PolygonGeom("46,78 64,88 82,78 82,84 64,94 46,84"), kGold.base));
    s.Add(Solid(Rect(50, 100, 28, 16, 5), s.Shade(kSteel), 3) + Fill(Rect(55, 106, 18, 10, 4), kInk));
    // The mounting plate is drawn after the barrel and spans 52 to 76, so it covers the barrel's
    // upper edge at 66. Its middle is at 64, the centre of the picture, which is where the wall
    // runs.
    s.Add(Solid(Rect(14, 52, 100, 24, 10), s.Shade(kSteel)));
    s.Add(Fill(Circle(26, 64, 4), kSteel.deep) + Fill(Circle(102, 64, 4), kSteel.deep));
    s.Add(Fill(Rect(22, 55, 84, 5, 2.5), kWhite, "opacity=\"0.5\""));
    Put(sheet, "board/trap.svg", s);
  }
  {
    Svg s(128, 128);
    // The smaller star is turned by 45 degrees and lies below, so its four points show between
    // those of the larger one.
    s.Add(Solid(StarGeom(64, 64, 38, 14, 4), s.Shade(kSteel), 3, "transform=\"rotate(45 64 64)\""));
    s.Add(Solid(StarGeom(64, 64, 58, 14, 4), s.Linear({{0, kSteel.light}, {1, kSteel.base}}, 0, 0, 1, 1), 3));
    s.Add(Solid(Circle(64, 64, 12), kSteel.deep, 3) + Fill(Circle(64, 64, 5), kInk));
    s.Add(Fill(PolygonGeom("64,10 68,52 60,52"), kWhite, "opacity=\"0.7\""));
    Put(sheet, "board/shuriken.svg", s);
  }
  {  // Panel behind the maze, 5.4 by 7.0 in proportion; nine-sliced at 28.
    // Uses 50 units for each unit of the board's size. The corner radius of 10 fits well inside
    // the slice of 28, so the corners keep their shape when the panel is stretched.
    Svg s(270, 350);
    // Tight corners: the board's outer walls run close to the frame's edge.
    s.Add(Fill(Rect(0, 0, 270, 350, 10), "#141e52", "opacity=\"0.95\""));
    s.Add(Stroke(Rect(2, 2, 266, 346, 8), kCardEdge, 3, "opacity=\"0.55\""));
    s.Add(Fill(Rect(8, 8, 254, 334, 6), s.Radial({{0, "#22307a", 0.7}, {1, "#22307a", 0}})));
    Put(sheet, "board/board_frame.svg", s);
  }
  for (const Skin& skin : kSkins) {
    std::string id = std::to_string(skin.id);
    {
      Svg s(128, 128);
      s.Add(Motif(s, skin.motif));
      Put(sheet, "skins/skin_" + id + "_icon.svg", s);
    }
    {  // The skin's picture in the shop: its piece with the motif and a glow.
      Svg s(128, 128);
      s.Add(Fill(Circle(64, 64, 64), s.Radial({{0, skin.colour, 0.6}, {1, skin.colour, 0}})));
      s.Add(Solid(Circle(64, 64, 46),
                  s.Radial({{0, kWhite}, {0.3, skin.colour}, {1, skin.deep}}, 0.36, 0.3, 0.8)));
      // Shrinks the motif about the centre: the transforms apply from right to left, moving (64,
      // 64) to the origin, scaling, and moving it back. About 60 units across become 43, which
      // fits on the piece of 92.
      s.Add(Group("translate(64 64) scale(0.72) translate(-64 -64)", Motif(s, skin.motif)));
      s.Add(Shine(46, 40, 10, 5, 0.6));
      Put(sheet, "skins/skin_" + id + ".svg", s);
    }
  }
  for (int frame : {0, 1}) {
    // File names count frames from 1 while the drawing functions take 0 or 1.
    std::string n = std::to_string(frame + 1);
    Svg a(128, 128), b(128, 128), c(128, 128);
    a.Add(Blob(a, frame));
    b.Add(Spiky(b, frame));
    c.Add(Ghost(c, frame));
    Put(sheet, "monsters/blob_" + n + ".svg", a);
    Put(sheet, "monsters/spiky_" + n + ".svg", b);
    Put(sheet, "monsters/ghost_" + n + ".svg", c);
  }
  {
    Svg s(64, 64);
    s.Add(Fill(Circle(32, 32, 32), s.Radial({{0, kWhite, 0.7}, {1, kWhite, 0}})));
    s.Add(Fill(StarGeom(32, 32, 30, 5, 4), kWhite));
    Put(sheet, "fx/sparkle.svg", s);
  }
  {
    Svg s(32, 32);
    s.Add(Fill(Circle(16, 16, 16), s.Radial({{0, kWhite}, {0.45, kWhite, 0.85}, {1, kWhite, 0}})));
    Put(sheet, "fx/particle.svg", s);
  }
  {
    Svg s(128, 128);
    // The outer edge is at 56 + 4 = 60, which leaves a clear margin of 4, so the stroke is not cut
    // off by the picture's edge.
    s.Add(Stroke(Circle(64, 64, 56), kWhite, 8, "opacity=\"0.9\"") +
          Stroke(Circle(64, 64, 46), kWhite, 3, "opacity=\"0.4\""));
    Put(sheet, "fx/ring.svg", s);
  }
  {
    Svg s(32, 16);
    s.Add(Fill(Rect(1, 1, 30, 14, 4), kWhite));
    Put(sheet, "fx/confetti.svg", s);
  }
  {  // Sun rays behind rewards.
    Svg s(256, 256);
    std::string paint =
        s.Radial({{0, kGold.light, 0.75}, {0.6, kGold.base, 0.3}, {1, kGold.base, 0}}, 128, 128, 128, true);
    // Twelve rays start every 30 degrees and are 14 wide, which leaves gaps of 16. They share one
    // gradient centred on the picture, so all fade out at the same distance. The glow drawn
    // afterwards covers the point where their tips meet.
    for (int i = 0; i < 12; ++i) s.Add(Fill(SectorGeom(128, 128, 128, i * 30 - 7, i * 30 + 7), paint));
    s.Add(Fill(Circle(128, 128, 60), s.Radial({{0, kWhite, 0.6}, {1, kWhite, 0}})));
    Put(sheet, "fx/rays.svg", s);
  }
}

}  // namespace art
