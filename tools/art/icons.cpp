/*
 * Builds SVG text for the icons and for the parts that other sheets share, and appends each
 * finished icon to the sheet it is given. A part returns markup as a string, and a block in
 * AddIcons passes its own Svg to the part and then adds the result to that same Svg. SVG paints in
 * the order of the markup, so ink goes in before colour, and later pieces cover earlier ones.
 * Coordinates are literal numbers laid out around the centre at 64,64.
 */
#include <cmath>
#include <numbers>

#include "drawings.h"

namespace art {

using namespace palette;

namespace {

// Both the canvas side of the icons and the divisor in Place. The drawings hold literal
// coordinates for a side of 128, so changing this value alone resizes the canvas without moving
// the shapes.
constexpr double kIcon = 128;

// A thick stroke with the icon rim: ink below, colour on top.
std::string Line(std::string_view d, std::string_view colour, double width, double rim = 4) {
  // A stroke is centred on its path, so the rim counts twice in the width. With width 16 and rim 4
  // the ink is 24 wide and shows 4 units on each side of the colour.
  return Stroke(PathGeom(d), kInk, width + rim * 2) + Stroke(PathGeom(d), colour, width);
}

// Laid over a finished drawing to make its "off" form. The widths 22 and 12 leave 5 units of ink
// on each side.
std::string Slash(const Tone& tone = kRed) {
  return Stroke(PathGeom("M28,28 L100,100"), kInk, 22) + Stroke(PathGeom("M28,28 L100,100"), tone.base, 12);
}

// The text is taken at the moment of the call, so everything must have been added to the Svg
// before. The name becomes part of the file path and must be unique in the whole sheet, since main
// stops at a repeated path.
std::string Icon(Sheet& sheet, std::string name, const Svg& svg) {
  sheet.push_back({"icons/" + name + ".svg", svg.Text()});
  return name;
}

// Walks once around the centre and joins the teeth into a single closed outline. A tooth takes 45
// degrees, from 22.5 before its middle angle to 22.5 after it.
std::string Gear(Svg& svg) {
  std::string d;
  const int teeth = 8;
  for (int i = 0; i < teeth; ++i) {
    double a = 2 * std::numbers::pi * i / teeth;
    double half = std::numbers::pi / teeth;
    auto pt = [&](double angle, double r) {
      return N(64 + r * std::cos(angle)) + "," + N(64 + r * std::sin(angle));
    };
    // Four points make a tooth: root at radius 40, two tips at 54, root again. For i = 0 the roots
    // lie at -21.375 and +21.375 degrees and the tips at -11.25 and +11.25. The factor 0.95 leaves
    // 2.25 degrees of flat ground before the next tooth.
    d += (i == 0 ? "M" : " L") + pt(a - half * 0.95, 40);
    d += " L" + pt(a - half * 0.5, 54) + " L" + pt(a + half * 0.5, 54) + " L" + pt(a + half * 0.95, 40);
  }
  d += " Z";
  return Solid(PathGeom(d), svg.Shade(kSteel)) + Fill(Circle(64, 64, 30), svg.Shade(kSteel)) +
         Solid(Circle(64, 64, 15), kNavy, 3) + Shine(48, 44, 10, 5, 0.5);
}

// Ends at x = 62, which leaves the right side free for the sound waves or the cross that start at
// about x = 78.
std::string SpeakerBody() {
  return Solid(PolygonGeom("18,50 38,50 62,28 62,100 38,78 18,78"), kWhite);
}

// The outlines of all three shapes come before the fills. Drawn one shape at a time, the ink of a
// later shape would cut across the white of an earlier one; this way they merge into one
// silhouette.
std::string Note() {
  return Outline(Ellipse(42, 92, 14, 11)) + Outline(Ellipse(90, 82, 14, 11)) +
         Outline(PolygonGeom("50,92 50,30 98,20 98,82 92,82 92,34 56,42 56,92")) +
         Fill(Ellipse(42, 92, 14, 11), kWhite) + Fill(Ellipse(90, 82, 14, 11), kWhite) +
         Fill(PolygonGeom("50,92 50,30 98,20 98,82 92,82 92,34 56,42 56,92"), kWhite);
}

// Spans x from 44 to 84, so the shaking lines of the vibration icon fit on both sides.
std::string Phone() {
  return Solid(Rect(44, 22, 40, 84, 10), kWhite) + Fill(Rect(50, 32, 28, 56, 4), kBlue.base) +
         Fill(Circle(64, 97, 4), kMist);
}

std::string Person(Svg& svg, const Tone& tone) {
  std::string bust = PathGeom("M28,104 Q30,74 64,72 Q98,74 100,104 Q64,120 28,104 Z");
  return Solid(Circle(64, 64, 52), svg.Shade(tone)) + Fill(Circle(64, 48, 20), kPale) + Fill(bust, kPale) +
         Stroke(Circle(64, 64, 48), kWhite, 3, "opacity=\"0.35\"");
}

}  // namespace

// The scale applies first and the move second, so x and y give the top left corner of the placed
// part and are not scaled themselves. The shop's coin at 44,62 with size 40 is scaled by 0.3125,
// and its centre 64,64 lands on 64,82.
std::string Place(std::string_view part, double x, double y, double size) {
  return Group("translate(" + N(x) + " " + N(y) + ") scale(" + N(size / kIcon) + ")", part);
}

// Moves the centre to the origin, scales, and moves it back, so the mark stays centred at any
// scale. At 0.9 the point 38,66 goes to 40.6,65.8, and the stroke widths shrink by the same
// factor.
std::string Tick(double scale) {
  std::string d = "M38,66 L56,84 L90,46";
  return Group("translate(64 64) scale(" + N(scale) + ") translate(-64 -64)",
               Stroke(PathGeom(d), kInk, 26) + Stroke(PathGeom(d), kWhite, 14));
}

// Both arms share one path, so the ink of both lies under the white of both and no rim shows where
// they cross. Scaling works as in Tick.
std::string Cross(double scale) {
  std::string d = "M42,42 L86,86 M86,42 L42,86";
  return Group("translate(64 64) scale(" + N(scale) + ") translate(-64 -64)",
               Stroke(PathGeom(d), kInk, 26) + Stroke(PathGeom(d), kWhite, 14));
}

// The rim and the highlight follow the radius, so small and large badges look alike: radius 50
// gets a rim of 6, radius 22 one of 2.64.
std::string Badge(Svg& svg, double cx, double cy, double r, const Tone& tone) {
  return Solid(Circle(cx, cy, r), svg.Shade(tone), r * 0.12) +
         Shine(cx - r * 0.3, cy - r * 0.4, r * 0.35, r * 0.2);
}

// The inner face sits 3 units lower than the darker disc behind it, so that disc shows 7 units at
// the top and 1 at the bottom, which makes the face look sunken. The dark star 3 units below the
// light one does the opposite and raises it.
std::string Coin(Svg& svg) {
  return Solid(Circle(64, 64, 52), svg.Linear({{0, kGold.light}, {0.4, kGold.base}, {1, kGold.deep}}), 4) +
         Fill(Circle(64, 64, 40), svg.Linear({{0, kGold.deep}, {1, kGold.base}})) +
         Fill(Circle(64, 67, 36), kGold.base) + Fill(StarGeom(64, 68, 22, 10), kGold.deep) +
         Fill(StarGeom(64, 65, 22, 10), kGold.light) + Shine(42, 36, 14, 7, 0.7);
}

// One outline runs around the whole stone, and six facets without rims fill it. Neighbouring
// facets repeat the same corner points, so a corner must be moved in each polygon that uses it or
// a gap opens.
std::string Gem(Svg& svg) {
  std::string out = Outline(PolygonGeom("18,46 40,20 88,20 110,46 64,112"), 4);
  out += Fill(PolygonGeom("18,46 40,20 52,46"), kDiamond.light);
  out += Fill(PolygonGeom("40,20 88,20 76,46 52,46"), svg.Linear({{0, kWhite}, {1, kDiamond.light}}));
  out += Fill(PolygonGeom("88,20 110,46 76,46"), kDiamond.base);
  out += Fill(PolygonGeom("18,46 52,46 64,112"), kDiamond.base);
  out += Fill(PolygonGeom("52,46 76,46 64,112"), svg.Linear({{0, kDiamond.light}, {1, kDiamond.base}}));
  out += Fill(PolygonGeom("76,46 110,46 64,112"), kDiamond.deep);
  out += Fill(StarGeom(84, 30, 10, 3, 4), kWhite, "opacity=\"0.9\"");
  return out;
}

// The curve is mirrored about x = 64: a control point at 22 on the left has its partner at 106 on
// the right. Change both sides together.
std::string Heart(Svg& svg, const Tone& tone) {
  std::string heart =
      PathGeom("M64,110 C22,82 8,58 18,38 C28,18 54,18 64,38 C74,18 100,18 110,38 C120,58 106,82 64,110 Z");
  return Solid(heart, svg.Linear({{0, tone.light}, {0.35, tone.base}, {1, tone.deep}})) +
         Shine(38, 40, 12, 7, 0.65, -40);
}

// The corner arcs have sweep flag 1 and bulge outwards, while the arcs of radius 10 at the sides
// have flag 0 and bite inwards as notches. The tilt is applied to the finished group, so
// everything inside can be laid out level.
std::string TicketShape(Svg& svg) {
  std::string body = PathGeom(
      "M24,36 H104 A8,8 0 0 1 112,44 V54 A10,10 0 0 0 112,74 V84 A8,8 0 0 1 104,92 H24 A8,8 0 0 1 16,84 V74 "
      "A10,10 0 0 0 16,54 V44 A8,8 0 0 1 24,36 Z");
  std::string out = Solid(body, svg.Linear({{0, kTicket.light}, {0.4, kTicket.base}, {1, kTicket.deep}}));
  // The dashes start at y = 42, 51.5, 61, 70.5 and 80. The last ends at 86, inside the body's
  // lower edge at 92.
  for (int i = 0; i < 5; ++i) out += Fill(Rect(42, 42 + i * 9.5, 4, 6, 2), kTicket.deep);
  out += Fill(StarGeom(78, 65, 18, 8), kWhite) + Shine(34, 44, 8, 3, 0.6, 0);
  return Group("rotate(-14 64 64)", out);
}

std::string VideoCamera(Svg& svg, const Tone& tone) {
  return Solid(Rect(14, 36, 74, 58, 14), svg.Shade(tone)) +
         Solid(PolygonGeom("88,56 114,40 114,90 88,74"), svg.Shade(tone)) +
         Fill(PolygonGeom("42,50 66,65 42,80"), kWhite) + Shine(30, 44, 10, 4, 0.5, 0);
}

// Appends to the sheet and leaves what is already there. Each icon has its own block with a fresh
// Svg, so nothing drawn for one icon reaches the next and the name s can be used again.
void AddIcons(Sheet& sheet) {
  {
    Svg s(kIcon, kIcon);
    s.Add(Coin(s));
    Icon(sheet, "gold", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Gem(s));
    Icon(sheet, "diamond", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(TicketShape(s));
    Icon(sheet, "ticket", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Heart(s, kStamina));
    Icon(sheet, "stamina", s);
  }
  {  // Undo prop: an arrow bending back.
    Svg s(kIcon, kIcon);
    std::string d = "M86,100 C116,88 112,36 78,36 L54,36";
    std::string head = PolygonGeom("24,36 56,12 56,60");
    // Ink for both shaft and head goes in before either colour, otherwise a dark line would
    // separate the two.
    s.Add(Stroke(PathGeom(d), kInk, 30) + Outline(head, 4));
    s.Add(Stroke(PathGeom(d), s.Linear({{0, kBlue.light}, {1, kBlue.base}}), 20) + Fill(head, kBlue.light));
    s.Add(Stroke(PathGeom("M84,44 C98,48 100,62 96,72"), kWhite, 4, "opacity=\"0.6\""));
    Icon(sheet, "prop_undo", s);
  }
  {  // Hint prop: a light bulb with rays.
    Svg s(kIcon, kIcon);
    for (int i = 0; i < 5; ++i) {
      // The angles run from -150 to -30 degrees in steps of 30. As y grows downwards in SVG,
      // negative angles point up, so the rays fan out over the top of the bulb.
      double a = (-150 + i * 30) * std::numbers::pi / 180;
      std::string d = "M" + N(64 + 44 * std::cos(a)) + "," + N(52 + 44 * std::sin(a)) + " L" +
                      N(64 + 56 * std::cos(a)) + "," + N(52 + 56 * std::sin(a));
      s.Add(Line(d, kGold.light, 6, 3));
    }
    std::string glass =
        PathGeom("M64,16 C86,16 98,32 98,50 C98,66 86,74 82,88 H46 C42,74 30,66 30,50 C30,32 42,16 64,16 Z");
    s.Add(Solid(glass, s.Radial({{0, kWhite}, {0.4, kGold.light}, {1, kGold.base}}, 0.4, 0.35, 0.7)));
    // The cap runs from x = 46 to 82, the same width as the open end of the glass above it.
    s.Add(Solid(Rect(46, 88, 36, 12, 4), s.Shade(kSteel)) + Solid(Rect(50, 100, 28, 10, 5), kSteel.deep));
    s.Add(Stroke(PathGeom("M54,86 L54,64 L60,58 L64,64 L68,58 L74,64 L74,86"), kGold.deep, 4));
    s.Add(Shine(50, 34, 9, 5, 0.8));
    Icon(sheet, "prop_hint", s);
  }
  {  // Shuffle prop: two crossing arrows.
    Svg s(kIcon, kIcon);
    std::string a = "M18,40 H40 C62,40 62,88 84,88 H94";
    std::string b = "M18,88 H40 C62,88 62,40 84,40 H94";
    std::string headA = PolygonGeom("92,72 116,88 92,104");
    std::string headB = PolygonGeom("92,24 116,40 92,56");
    s.Add(Stroke(PathGeom(a), kInk, 26) + Outline(headA) + Stroke(PathGeom(b), kInk, 26) + Outline(headB));
    s.Add(Stroke(PathGeom(a), kPurple.light, 16) + Fill(headA, kPurple.light));
    // The ink of the second arrow is drawn again over the colour of the first. This cuts the
    // purple shaft at the crossing, so the green arrow appears to pass in front.
    s.Add(Stroke(PathGeom(b), kInk, 26) + Stroke(PathGeom(b), kGreen.base, 16) + Fill(headB, kGreen.base));
    Icon(sheet, "prop_shuffle", s);
  }
  {
    Svg s(kIcon, kIcon);
    std::string tri = PathGeom("M44,24 L102,58 Q110,64 102,70 L44,104 Q34,110 34,98 V30 Q34,18 44,24 Z");
    s.Add(Solid(tri, s.Linear({{0, kWhite}, {1, kPale}}), 5) + Shine(50, 44, 8, 4, 0.8));
    Icon(sheet, "play", s);
  }
  {  // Shop: a bag with a coin on it.
    Svg s(kIcon, kIcon);
    // The handle comes before the bag, whose top edge at y = 46 hides the handle's ends at y = 54.
    s.Add(Line("M44,54 V40 Q44,18 64,18 Q84,18 84,40 V54", kOrange.deep, 8));
    s.Add(Solid(PathGeom("M24,46 H104 L98,106 Q97,114 88,114 H40 Q31,114 30,106 Z"), s.Shade(kOrange)));
    s.Add(Fill(Rect(24, 46, 80, 10, 3), kOrange.light, "opacity=\"0.6\""));
    s.Add(Place(Coin(s), 44, 62, 40));
    Icon(sheet, "shop", s);
  }
  {  // Lucky wheel.
    Svg s(kIcon, kIcon);
    s.Add(Outline(Circle(64, 66, 52)));
    const std::string_view colours[] = {kTicket.base, kBlue.base, kGold.base, kGreen.base};
    // Each sector is 45 degrees wide and centred on a multiple of 45, so eight close the circle.
    // Four colours used twice put equal ones opposite each other, and neighbours differ even where
    // the last sector meets the first.
    for (int i = 0; i < 8; ++i)
      s.Add(Fill(SectorGeom(64, 66, 46, i * 45 - 22.5, i * 45 + 22.5), colours[i % 4]));
    s.Add(Stroke(Circle(64, 66, 48), kGold.base, 7));
    for (int i = 0; i < 8; ++i) {
      // Subtracting 90 degrees puts the first light at the top, at 64,18. The radius 48 matches
      // the gold ring, so the lights sit on its middle line.
      double a = (i * 45 - 90) * std::numbers::pi / 180;
      s.Add(Fill(Circle(64 + 48 * std::cos(a), 66 + 48 * std::sin(a), 3), kWhite));
    }
    s.Add(Solid(Circle(64, 66, 11), s.Shade(kGold), 3));
    // Drawn last, because its tip at y = 26 reaches over the ring, whose middle line is at y = 18
    // there.
    s.Add(Solid(PolygonGeom("52,4 76,4 64,26"), s.Shade(kRed), 3));
    Icon(sheet, "lucky_wheel", s);
  }
  {  // Tasks: a clipboard with ticks.
    Svg s(kIcon, kIcon);
    s.Add(Solid(Rect(22, 18, 84, 100, 12), s.Shade(kBlue)));
    s.Add(Fill(Rect(32, 30, 64, 78, 6), kPale));
    s.Add(Solid(Rect(46, 10, 36, 18, 7), s.Shade(kSteel), 3));
    for (int i = 0; i < 3; ++i) {
      double y = 46 + i * 22;
      std::string d = "M40," + N(y) + " L45," + N(y + 5) + " L54," + N(y - 5);
      // The first two rows get a green tick and the third a pale one, so the list looks partly
      // done.
      s.Add(Stroke(PathGeom(d), i < 2 ? kGreen.base : kMist, 5));
      s.Add(Fill(Rect(60, y - 3, 28, 6, 3), kMist));
    }
    Icon(sheet, "tasks", s);
  }
  {  // Sign-in calendar.
    Svg s(kIcon, kIcon);
    s.Add(Solid(Rect(16, 24, 96, 90, 14), kPale));
    // The red header repeats the page's top corners with a curve of 14 units and ends flat at y =
    // 52, above the first row of days at 62.
    s.Add(Fill(PathGeom("M16,52 V38 Q16,24 30,24 H98 Q112,24 112,38 V52 Z"), s.Shade(kRed)));
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        double x = 28 + col * 26, y = 62 + row * 24;
        // The last day, at 80,86, is gold and opaque, the others faint. The white tick further
        // down has fixed coordinates inside this cell and must move with it.
        s.Add(Fill(Rect(x, y, 20, 18, 5), row == 1 && col == 2 ? kGold.base : kMist,
                   row == 1 && col == 2 ? "" : "opacity=\"0.55\""));
      }
    s.Add(Solid(Rect(36, 12, 12, 24, 6), s.Shade(kSteel), 3) +
          Solid(Rect(80, 12, 12, 24, 6), s.Shade(kSteel), 3));
    s.Add(Stroke(PathGeom("M85,93 L89,97 L97,88"), kWhite, 4));
    Icon(sheet, "calendar", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Gear(s));
    Icon(sheet, "settings", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Person(s, kBlue));
    Icon(sheet, "avatar", s);
  }
  {  // Binding an account: the avatar with a plus.
    Svg s(kIcon, kIcon);
    s.Add(Person(s, kPurple));
    s.Add(Badge(s, 98, 98, 22, kGreen));
    // The plus is centred on 98,98 by hand, the same point as the badge below it.
    s.Add(Stroke(PathGeom("M98,88 V108 M88,98 H108"), kWhite, 6));
    Icon(sheet, "account_bind", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Chest(s, false));
    Icon(sheet, "star_chest", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Badge(s, 64, 64, 50, kRed) + Cross());
    Icon(sheet, "close", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Line("M92,64 H40", kWhite, 16) + Line("M62,38 L36,64 L62,90", kWhite, 16));
    Icon(sheet, "back", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Solid(Rect(36, 28, 20, 72, 8), kWhite, 5) + Solid(Rect(72, 28, 20, 72, 8), kWhite, 5));
    Icon(sheet, "pause", s);
  }
  {  // Retry: a nearly closed circle arrow.
    Svg s(kIcon, kIcon);
    // The flags choose the long way round, clockwise: about 300 of 360 degrees at radius 34. The
    // arrow head covers the end at 84,38, and the gap stays at the right.
    std::string d = "M96,70 A34,34 0 1 1 84,38";
    std::string head = PolygonGeom("70,16 104,30 80,56");
    s.Add(Stroke(PathGeom(d), kInk, 28) + Outline(head));
    s.Add(Stroke(PathGeom(d), kWhite, 16) + Fill(head, kWhite));
    Icon(sheet, "retry", s);
  }
  {
    Svg s(kIcon, kIcon);
    std::string house = PathGeom("M64,18 L112,60 H98 V108 H30 V60 H16 Z");
    s.Add(Solid(house, kWhite, 5) + Fill(Rect(54, 74, 20, 34, 4), kBlue.base));
    Icon(sheet, "home", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(SpeakerBody() + Line("M78,48 Q88,64 78,80", kWhite, 8, 3) +
          Line("M92,36 Q110,64 92,92", kWhite, 8, 3));
    Icon(sheet, "sound_on", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(SpeakerBody() + Line("M80,50 L106,78 M106,50 L80,78", kRed.base, 9, 3));
    Icon(sheet, "sound_off", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Note());
    Icon(sheet, "music_on", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Note() + Slash());
    Icon(sheet, "music_off", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Phone() + Line("M30,46 L22,54 L30,62 L22,70 L30,78", kWhite, 5, 3) +
          Line("M98,46 L106,54 L98,62 L106,70 L98,78", kWhite, 5, 3));
    Icon(sheet, "vibration_on", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Phone() + Slash());
    Icon(sheet, "vibration_off", s);
  }
  {  // Language: a globe.
    Svg s(kIcon, kIcon);
    s.Add(Solid(Circle(64, 64, 48), s.Shade(kBlue)));
    s.Add(Fill(PathGeom("M40,34 Q56,30 58,44 Q50,54 58,62 Q52,76 38,70 Q28,58 34,46 Z"), kGreen.base));
    s.Add(Fill(PathGeom("M74,60 Q90,56 96,68 Q92,90 78,96 Q72,80 74,60 Z"), kGreen.base));
    // The grid lies over the land. The lines at y = 42 and 86 are 22 from the centre, where a
    // circle of radius 48 is about 42.7 wide to each side, so they run from x = 22 to 106 and just
    // meet the edge.
    s.Add(Stroke(Ellipse(64, 64, 22, 48), kWhite, 3, "opacity=\"0.7\"") +
          Stroke(PathGeom("M16,64 H112 M22,42 H106 M22,86 H106"), kWhite, 3, "opacity=\"0.7\""));
    s.Add(Shine(44, 36, 12, 6, 0.4));
    Icon(sheet, "language", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(VideoCamera(s, kGreen));
    Icon(sheet, "ad_video", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(VideoCamera(s, kGrey));
    Icon(sheet, "ad_video_off", s);
  }
  {  // Remove adverts: the letters A and D drawn as shapes, struck through.
    Svg s(kIcon, kIcon);
    s.Add(Solid(Circle(64, 64, 52), kWhite));
    std::string a = PathGeom("M22,88 L38,40 H52 L68,88 H56 L53,78 H37 L34,88 Z M40,68 H50 L45,52 Z");
    std::string d =
        PathGeom("M72,40 H86 Q108,40 108,64 Q108,88 86,88 H72 Z M84,51 V77 H86 Q96,77 96,64 Q96,51 86,51 Z");
    // The inner outlines of the letters become holes under the even-odd rule, whichever way round
    // those outlines are drawn.
    s.Add(Fill(a, kInk, "fill-rule=\"evenodd\"") + Fill(d, kInk, "fill-rule=\"evenodd\""));
    // The ring covers radius 41 to 51 and so stays within the white disc of 52. The bar's ends lie
    // about 45 from the centre, hidden in the ring.
    s.Add(Stroke(Circle(64, 64, 46), kRed.base, 10) + Stroke(PathGeom("M32,32 L96,96"), kRed.base, 10));
    Icon(sheet, "remove_ads", s);
  }
  {
    Svg s(kIcon, kIcon);
    // The shackle's ends at y = 62 disappear behind the body, which starts at 56 and is drawn
    // later.
    s.Add(Line("M42,62 V44 Q42,20 64,20 Q86,20 86,44 V62", kSteel.light, 12));
    s.Add(Solid(Rect(26, 56, 76, 60, 14), s.Shade(kGold)));
    s.Add(Fill(Circle(64, 80, 9), kInk) + Fill(Rect(60, 82, 8, 20, 4), kInk) + Shine(40, 66, 9, 4, 0.6, 0));
    Icon(sheet, "lock", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Badge(s, 64, 64, 50, kGreen) + Tick());
    Icon(sheet, "check", s);
  }
  {
    // The one icon on a 64 by 64 canvas, so its centre is 32,32 and not 64,64.
    Svg s(64, 64);
    s.Add(Badge(s, 32, 32, 24, kRed));
    Icon(sheet, "red_point", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(
        Solid(StarGeom(64, 68, 58, 26), s.Linear({{0, kGold.light}, {0.5, kGold.base}, {1, kGold.deep}}), 5));
    s.Add(Fill(StarGeom(64, 70, 30, 14), kGold.light, "opacity=\"0.45\"") + Shine(48, 44, 9, 5, 0.7));
    Icon(sheet, "star", s);
  }
  {
    Svg s(kIcon, kIcon);
    // Uses the same star sizes and centres as the lit star, so swapping one icon for the other
    // causes no shift.
    s.Add(Solid(StarGeom(64, 68, 58, 26), kNavy, 5) + Fill(StarGeom(64, 70, 30, 14), kCard));
    Icon(sheet, "star_off", s);
  }
  {  // Gift box.
    Svg s(kIcon, kIcon);
    // Each loop's turn is given both to its outline and to its fill, and the two must stay equal
    // or the rim slips off. The lid, drawn later, covers the lower part of the bow.
    s.Add(Outline(Ellipse(46, 34, 18, 12), 4, "transform=\"rotate(25 46 34)\""));
    s.Add(Outline(Ellipse(82, 34, 18, 12), 4, "transform=\"rotate(-25 82 34)\""));
    s.Add(Fill(Ellipse(46, 34, 18, 12), kGold.base, "transform=\"rotate(25 46 34)\""));
    s.Add(Fill(Ellipse(82, 34, 18, 12), kGold.base, "transform=\"rotate(-25 82 34)\""));
    s.Add(Solid(Rect(24, 58, 80, 56, 8), s.Shade(kRed)));
    s.Add(Solid(Rect(16, 42, 96, 22, 7), s.Shade(kRed)));
    s.Add(Fill(Rect(56, 42, 16, 72), kGold.base) + Fill(Circle(64, 44, 9), kGold.light));
    Icon(sheet, "gift", s);
  }
  {  // Busy indicator: eight dots of rising strength; the engine turns it.
    Svg s(kIcon, kIcon);
    for (int i = 0; i < 8; ++i) {
      double a = (i * 45 - 90) * std::numbers::pi / 180;
      // Dots grow clockwise from the top: the first has radius 6 and opacity 0.2, the last 11.6
      // and 0.9. The jump between last and first marks the front of the turning wheel.
      s.Add(Fill(Circle(64 + 40 * std::cos(a), 64 + 40 * std::sin(a), 6 + i * 0.8), kWhite,
                 "opacity=\"" + N(0.2 + i * 0.1) + "\""));
    }
    Icon(sheet, "spinner", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Badge(s, 64, 64, 50, kGreen));
    s.Add(Stroke(PathGeom("M64,36 V92 M36,64 H92"), kInk, 26) +
          Stroke(PathGeom("M64,36 V92 M36,64 H92"), kWhite, 14));
    Icon(sheet, "plus", s);
  }
  {  // Pointing hand for the tutorial.
    Svg s(kIcon, kIcon);
    std::string finger = Rect(50, 10, 22, 60, 11);
    std::string palm = Rect(34, 56, 62, 58, 20);
    std::string thumb = Ellipse(34, 78, 10, 20);
    // Finger, palm and thumb are outlined first and filled afterwards, so they join into one hand
    // with no ink between them.
    s.Add(Outline(finger, 4) + Outline(palm, 4) + Outline(thumb, 4, "transform=\"rotate(-30 34 78)\""));
    s.Add(Fill(finger, kWhite) + Fill(palm, kWhite) + Fill(thumb, kWhite, "transform=\"rotate(-30 34 78)\""));
    s.Add(Stroke(PathGeom("M72,62 V74 M84,64 V76"), kMist, 3));
    Icon(sheet, "hand", s);
  }
  {  // Trophy for the victory popup.
    Svg s(kIcon, kIcon);
    // The handles go in before the cup, which then hides their inner ends.
    s.Add(Line("M34,34 Q12,34 16,54 Q20,70 42,72", kGold.deep, 8) +
          Line("M94,34 Q116,34 112,54 Q108,70 86,72", kGold.deep, 8));
    s.Add(Solid(PathGeom("M30,18 H98 V44 Q98,84 64,86 Q30,84 30,44 Z"), s.Shade(kGold)));
    s.Add(Solid(Rect(56, 84, 16, 14), kGold.deep) + Solid(Rect(38, 96, 52, 18, 6), s.Shade(kWood)));
    s.Add(Fill(StarGeom(64, 48, 16, 7), kGold.light) + Shine(44, 34, 6, 12, 0.6, 0));
    Icon(sheet, "trophy", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Solid(
        PathGeom("M64,14 C88,14 106,30 106,56 C106,72 98,80 92,84 V104 Q92,112 84,112 H44 Q36,112 36,104 V84 "
                 "C30,80 22,72 22,56 C22,30 40,14 64,14 Z"),
        kPale));
    s.Add(Fill(Ellipse(46, 60, 12, 13), kInk) + Fill(Ellipse(82, 60, 12, 13), kInk) +
          Fill(PolygonGeom("64,72 58,86 70,86"), kInk));
    s.Add(Stroke(PathGeom("M52,100 V112 M64,100 V112 M76,100 V112"), kMist, 4));
    Icon(sheet, "skull", s);
  }
  {  // Privacy: a shield with a tick.
    Svg s(kIcon, kIcon);
    s.Add(Solid(PathGeom("M64,12 L108,28 V60 Q108,98 64,118 Q20,98 20,60 V28 Z"), s.Shade(kBlue)));
    s.Add(Tick(0.9));
    Icon(sheet, "privacy", s);
  }
  {
    Svg s(kIcon, kIcon);
    s.Add(Line("M36,50 L64,78 L92,50", kWhite, 16));
    Icon(sheet, "chevron_down", s);
  }
}

}  // namespace art
