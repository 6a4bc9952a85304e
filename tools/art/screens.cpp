/*
 * Draws the wheel, chest, shop and tips pictures and appends each to the sheet as a path with its
 * SVG text. Every picture has a block and an Svg of its own: paints are requested from that Svg,
 * shapes come back as markup strings, Add stores them and Put takes the finished text. Markup
 * refers to gradients held by the Svg that made them, so it has to be added to that same Svg. The
 * order of the additions is the painting order, back to front.
 */
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "drawings.h"

namespace art {

using namespace palette;

namespace {

// Copies the text as it stands at the call, so it has to follow the last Add of a picture.
void Put(Sheet& sheet, const std::string& path, const Svg& svg) {
  sheet.push_back({path, svg.Text()});
}

// Copies of a 128-canvas part at (x, y, size), drawn back to front.
using Spots = std::vector<std::tuple<double, double, double>>;

// The part is built once and its markup repeated. Gradients in shape-box form are worked out anew
// for each copy when the result is added.
std::string Pile(std::string_view part, const Spots& spots) {
  std::string out;
  for (auto [x, y, size] : spots) out += Place(part, x, y, size);
  return out;
}

}  // namespace

// Returns the markup without adding it; `s` only receives the gradients. Lid and contents come
// first, then the body, which hides their lower ends in both states.
std::string Chest(Svg& s, bool open) {
  std::string out = Fill(Ellipse(64, 114, 48, 6), kNightDeep, "opacity=\"0.45\"");
  if (open) {
    // The box is 112 wide and high, so the default radius of 0.5 gives 56, the circle's own
    // radius, and the glow reaches zero exactly at its edge.
    out += Fill(Circle(64, 50, 56), s.Radial({{0, kGold.light, 0.9}, {1, kGold.base, 0}}));
    out += Solid(PathGeom("M22,40 L32,14 H96 L106,40 Z"), s.Shade(kWood));
    out += Fill(Rect(58, 14, 12, 26), kGold.base);
    out += Solid(Rect(18, 50, 92, 14, 6), kWood.deep);
    // The coins end at y 64, 62 and 68, below the body's top edge at 60. Drawn before the body,
    // they seem to lie inside it.
    out += Place(Coin(s), 30, 34, 30) + Place(Coin(s), 66, 30, 32) + Place(Coin(s), 48, 38, 30);
  } else {
    out += Solid(PathGeom("M16,64 V46 Q16,22 40,22 H88 Q112,22 112,46 V64 Z"), s.Shade(kWood));
    out += Fill(Rect(22, 28, 84, 6, 3), kWood.light, "opacity=\"0.6\"");
  }
  out += Solid(Rect(16, 60, 96, 52, 8), s.Linear({{0, kWood.base}, {1, kWood.deep}}));
  out += Fill(Rect(30, 60, 10, 52), kGold.base) + Fill(Rect(88, 60, 10, 52), kGold.base);
  // The lid bands share x 30 and 88 with the body bands and reach down to 64, past the body's edge
  // at 60, so each pair reads as one strap.
  if (!open) out += Fill(Rect(30, 22, 10, 42), kGold.base) + Fill(Rect(88, 22, 10, 42), kGold.base);
  out += Solid(Rect(54, 54, 20, 24, 5), s.Shade(kGold), 3) + Fill(Circle(64, 64, 3.5), kInk) +
         Fill(Rect(62.5, 65, 3, 7, 1.5), kInk);
  return out;
}

void AddScreens(Sheet& sheet) {
  {  // Lucky wheel: eight sectors centred on 0, 45, ... degrees from straight up, so slot k sits at 45 k.
    Svg s(512, 512);
    s.Add(Fill(Circle(256, 262, 252), kNightDeep, "opacity=\"0.5\""));
    // With the rim of 5 the disc reaches 253 from the centre, which still fits the half canvas of
    // 256.
    s.Add(Solid(Circle(256, 256, 248), s.Linear({{0, kGold.light}, {0.5, kGold.base}, {1, kGold.deep}}), 5));
    s.Add(Fill(Circle(256, 256, 222), kGold.deep));
    // With eight sectors and `i % 4`, opposite sectors share a colour and neighbours differ, also
    // where sector 7 (colour 3) meets sector 0.
    const std::string_view colours[] = {"#5a3fd6", "#2f6fe8", "#c23f8a", "#2f9e8f"};
    for (int i = 0; i < 8; ++i)
      s.Add(Fill(SectorGeom(256, 256, 214, i * 45 - 22.5, i * 45 + 22.5), colours[i % 4]));
    s.Add(
        Fill(Circle(256, 256, 214), s.Radial({{0, kWhite, 0}, {0.7, kWhite, 0.05}, {1, kNightDeep, 0.35}})));
    for (int i = 0; i < 8; ++i) {
      // Edge i lies half a sector before centre i. The 90 is taken off because cos and sin count
      // from the right, not from the top: i = 0 gives -112.5 degrees and the point 174.11,58.29,
      // left of the top.
      double a = (i * 45 - 22.5 - 90) * std::numbers::pi / 180;
      s.Add(Stroke(PathGeom("M256,256 L" + N(256 + 214 * std::cos(a)) + "," + N(256 + 214 * std::sin(a))),
                   kPale, 5, "opacity=\"0.85\""));
    }
    for (int i = 0; i < 16; ++i) {
      double a = (i * 22.5 - 90) * std::numbers::pi / 180;
      // 235 is the middle of the gold ring between radius 222 and 248. Even lamps stand at sector
      // centres and are white, odd ones at the dividers and are light gold.
      double x = 256 + 235 * std::cos(a), y = 256 + 235 * std::sin(a);
      s.Add(Fill(Circle(x, y, 8), i % 2 ? kGold.light : kWhite) + Stroke(Circle(x, y, 8), kGold.deep, 2));
    }
    Put(sheet, "wheel/wheel.svg", s);
  }
  {  // Hub on top of the wheel's centre.
    Svg s(128, 128);
    s.Add(Solid(Circle(64, 64, 52), s.Shade(kGold), 5) +
          Fill(Circle(64, 64, 40), s.Radial({{0, kRed.light}, {1, kRed.deep}})));
    s.Add(Fill(StarGeom(64, 66, 26, 11), kGold.light) + Shine(48, 44, 10, 6, 0.6));
    Put(sheet, "wheel/hub.svg", s);
  }
  {  // Pointer above the wheel, tip down.
    Svg s(96, 128);
    std::string drop = PathGeom("M48,124 L14,50 A36,36 0 1 1 82,50 Z");
    s.Add(Solid(drop, s.Shade(kRed), 5) + Solid(Circle(48, 40, 16), s.Shade(kGold), 3) +
          Shine(38, 24, 10, 5, 0.5));
    Put(sheet, "wheel/pointer.svg", s);
  }
  {
    Svg s(128, 128);
    s.Add(Chest(s, false));
    Put(sheet, "chest/chest_closed.svg", s);
  }
  {
    Svg s(128, 128);
    s.Add(Chest(s, true));
    Put(sheet, "chest/chest_open.svg", s);
  }
  // Goods pictures: gold in five growing piles, diamonds in two, stamina, tickets.
  {
    // One row per picture, with 1, 2, 3, 5 and 9 coins. Sizes shrink as the count grows, so that x
    // + size and y + size stay within 128.
    const Spots piles[] = {
        {{18, 18, 92}},
        {{8, 30, 72}, {48, 30, 72}},
        {{6, 44, 64}, {58, 44, 64}, {32, 14, 64}},
        {{4, 60, 56}, {36, 64, 56}, {68, 60, 56}, {20, 30, 56}, {52, 28, 56}},
        {{0, 70, 50},
         {26, 74, 50},
         {52, 74, 50},
         {78, 70, 50},
         {14, 46, 50},
         {40, 44, 50},
         {66, 46, 50},
         {28, 18, 50},
         {54, 16, 50}},
    };
    int n = 1;
    for (const auto& pile : piles) {
      Svg p(128, 128);
      // The coin is requested again for every pile because its paints belong to the document `p`
      // of this pass.
      p.Add(Pile(Coin(p), pile));
      Put(sheet, "shop/gold_" + std::to_string(n++) + ".svg", p);
    }
  }
  {
    Svg s(128, 128);
    s.Add(Place(Gem(s), 14, 14, 100));
    Put(sheet, "shop/diamond_1.svg", s);
  }
  {
    Svg s(128, 128);
    // The third gem is the largest and comes last, so it stands in front of the two lower ones.
    s.Add(Pile(Gem(s), {{0, 40, 72}, {56, 40, 72}, {26, 8, 80}}));
    Put(sheet, "shop/diamond_2.svg", s);
  }
  {
    Svg s(128, 128);
    s.Add(Pile(Heart(s, kStamina), {{0, 30, 76}, {48, 34, 80}}));
    Put(sheet, "shop/stamina_pack.svg", s);
  }
  {
    Svg s(128, 128);
    s.Add(Pile(TicketShape(s), {{0, 14, 90}, {30, 34, 96}}));
    Put(sheet, "shop/ticket_pack.svg", s);
  }
  // Pictures of the tips box, one per kind; sizes follow the box's icon sizes.
  {  // Too little stamina: a heart with a clock.
    Svg s(128, 128);
    s.Add(Place(Heart(s, kStamina), 0, 0, 116));
    s.Add(Solid(Circle(94, 94, 28), kPale) + Stroke(PathGeom("M94,76 V94 L106,102"), kBlue.deep, 6));
    Put(sheet, "tips/life.svg", s);
  }
  {  // Update: a rocket climbing out of clouds, 2 : 0.9 wide.
    Svg s(618, 277);
    s.Add(Fill(Ellipse(309, 150, 300, 120), s.Radial({{0, "#3a55d8", 0.5}, {1, "#3a55d8", 0}})));
    // The first entry fixes the element type as three doubles; the plain braces after it are
    // converted to that type.
    for (auto [x, y, r] :
         {std::tuple{120.0, 230.0, 60.0}, {200, 220, 74}, {290, 240, 64}, {400, 236, 70}, {490, 228, 58}})
      s.Add(Fill(Circle(x, y, r), kPale));
    // Fills the gaps between the puffs with a flat base down to the canvas edge, 236 + 41 = 277.
    s.Add(Fill(Rect(60, 236, 490, 41), kPale));
    // Drawn around its own origin with the nose at y -80, so that the group below can turn it
    // about 0,0 before moving it. The other order of transforms would swing it away from 330,130.
    std::string rocket =
        Solid(PathGeom("M0,-80 C22,-60 26,-20 22,30 H-22 C-26,-20 -22,-60 0,-80 Z"), s.Shade(kSteel)) +
        Solid(PathGeom("M-22,0 L-44,34 L-22,30 Z"), kRed.base) +
        Solid(PathGeom("M22,0 L44,34 L22,30 Z"), kRed.base) +
        Solid(Circle(0, -22, 12), s.Shade(kDiamond), 3) +
        Fill(PathGeom("M-14,32 Q0,80 14,32 Z"), kGold.base) + Fill(PathGeom("M-7,32 Q0,60 7,32 Z"), kWhite);
    s.Add(Group("translate(330 130) rotate(30)", rocket));
    for (auto [x, y] : {std::pair{150.0, 60.0}, {470, 50}, {520, 130}, {90, 130}})
      s.Add(Fill(StarGeom(x, y, 14, 4, 4), kWhite, "opacity=\"0.85\""));
    Put(sheet, "tips/update.svg", s);
  }
  {  // Network failure: a cloud with a broken link badge.
    Svg s(128, 128);
    std::string cloud =
        PathGeom("M30,92 C12,92 10,66 28,62 C26,40 52,32 62,48 C70,30 100,34 100,58 C118,58 120,92 98,92 Z");
    s.Add(Solid(cloud, s.Linear({{0, kWhite}, {1, kMist}})));
    // Read from right to left: the point 64,64 goes to the origin, is scaled there and lands on
    // the badge centre 92,92.
    s.Add(Badge(s, 92, 92, 24, kRed) + Group("translate(92 92) scale(0.45) translate(-64 -64)", Cross()));
    Put(sheet, "tips/net_error.svg", s);
  }
  {
    Svg s(128, 128);
    s.Add(Place(VideoCamera(s, kGrey), 0, 0, 116));
    s.Add(Badge(s, 94, 94, 24, kRed) + Group("translate(94 94) scale(0.45) translate(-64 -64)", Cross()));
    Put(sheet, "tips/no_ad.svg", s);
  }
  {
    Svg s(128, 128);
    s.Add(Place(Heart(s, kStamina), 0, 0, 116));
    s.Add(Badge(s, 94, 94, 24, kGreen) + Group("translate(94 94) scale(0.5) translate(-64 -64)", Tick()));
    Put(sheet, "tips/full_life.svg", s);
  }
  {  // Too few diamonds: a pale gem with a warning badge.
    Svg s(128, 128);
    // The opacity sits on the group, so the gem fades as one picture and its overlapping parts
    // don't show through each other.
    s.Add(Group("", Place(Gem(s), 4, 4, 110), "opacity=\"0.55\""));
    s.Add(Badge(s, 96, 96, 24, kOrange) + Fill(Rect(92, 82, 8, 18, 4), kWhite) +
          Fill(Circle(96, 106, 4), kWhite));
    Put(sheet, "tips/miss_diamond.svg", s);
  }
  {  // Leaving the level: an open door with an arrow, 133.5 by 108.5 in proportion.
    Svg s(267, 217);
    s.Add(Solid(Rect(60, 16, 110, 190, 10), kNavy));
    s.Add(Fill(Rect(70, 26, 90, 180, 6), s.Linear({{0, "#2a3c9a"}, {1, kNightDeep}})));
    // The right edge runs from 44 to 208 while the hinge side runs from 26 to 206, which makes the
    // leaf look swung open. The frame stays visible from x 130 to 160.
    s.Add(Solid(PolygonGeom("70,26 130,44 130,208 70,206"), s.Shade(kWood)));
    s.Add(Fill(Circle(118, 120, 6), kGold.base));
    std::string arrow = "M150,116 H238";
    // Both dark parts come before both green ones, otherwise the head's rim would cut across the
    // shaft. Widths 34 and 20 leave 7 of dark on either side.
    s.Add(Stroke(PathGeom(arrow), kInk, 34) + Outline(PolygonGeom("222,86 258,116 222,146")));
    s.Add(Stroke(PathGeom(arrow), kGreen.base, 20) +
          Fill(PolygonGeom("222,86 258,116 222,146"), kGreen.base));
    Put(sheet, "tips/exit.svg", s);
  }
}

}  // namespace art
