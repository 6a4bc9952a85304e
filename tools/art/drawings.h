#pragma once

#include <string>
#include <vector>

#include "svg.h"

namespace art {

// One picture of the game: its path below the sprite folder and its SVG text.
struct Picture {
  std::string path;
  std::string svg;
};

using Sheet = std::vector<Picture>;

void AddIcons(Sheet& sheet);    // currencies, props, menu entries, controls
void AddUi(Sheet& sheet);       // frames, buttons, bars, backgrounds, logo
void AddBoard(Sheet& sheet);    // walls, piece, skins, hazards, effects
void AddScreens(Sheet& sheet);  // wheel, chest, shop goods, tips-box pictures

// Parts shared between sheets, drawn on a 128 by 128 canvas.
std::string Coin(Svg& svg);
std::string Gem(Svg& svg);
std::string Heart(Svg& svg, const palette::Tone& tone);
std::string TicketShape(Svg& svg);
std::string VideoCamera(Svg& svg, const palette::Tone& tone);
std::string Chest(Svg& svg, bool open);
std::string Badge(Svg& svg, double cx, double cy, double r, const palette::Tone& tone);
std::string Tick(double scale = 1.0);
std::string Cross(double scale = 1.0);

// Places a 128-canvas part at (x, y) with the given size.
std::string Place(std::string_view part, double x, double y, double size);

}  // namespace art
