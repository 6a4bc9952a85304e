#pragma once

#include <array>
#include <string_view>

// The one palette of the game's pictures. Every drawing takes its colours from here, so that screens,
// board and icons read as one set.
namespace art::palette {

// Ground and cards.
inline constexpr std::string_view kNight = "#0d1433";      // screen ground
inline constexpr std::string_view kNightDeep = "#070b1f";  // shadows, the dark edge of the overlay
inline constexpr std::string_view kNavy = "#17225a";       // board panel, lower card fill
inline constexpr std::string_view kCard = "#24337a";       // card fill
inline constexpr std::string_view kCardEdge = "#4660c4";   // card border
inline constexpr std::string_view kCardHigh = "#6f8cf0";   // top light of cards and rows
inline constexpr std::string_view kRow = "#2d3f8e";        // rows inside a card
inline constexpr std::string_view kInk = "#0b1030";        // outlines of icons
inline constexpr std::string_view kWhite = "#ffffff";
inline constexpr std::string_view kPale = "#e8ecfa";  // walls, light glyphs
inline constexpr std::string_view kMist = "#9aa4cc";  // muted glyphs, switched-off states

// A colour with its darker and lighter companion, for shading a shape.
struct Tone {
  std::string_view base;
  std::string_view deep;
  std::string_view light;
};

inline constexpr Tone kGold{"#ffc53d", "#e0840f", "#fff0a8"};     // gold coins, stars, target
inline constexpr Tone kDiamond{"#4fd8ff", "#1b6fe0", "#d2f7ff"};  // diamonds, ice
inline constexpr Tone kTicket{"#ff5c8a", "#c12a5c", "#ffb3c8"};   // tickets
inline constexpr Tone kStamina{"#ff4d6a", "#c01c43", "#ffa3b2"};  // hearts
inline constexpr Tone kGreen{"#45d16a", "#1d9442", "#a4f5b6"};    // confirm buttons, checks
inline constexpr Tone kOrange{"#ffa230", "#d5640a", "#ffd79a"};   // main action, shop
inline constexpr Tone kBlue{"#3d8bff", "#1b52c4", "#a3c9ff"};     // secondary buttons, HUD
inline constexpr Tone kPurple{"#a05cff", "#6428cc", "#d7b8ff"};   // diamond-priced buttons
inline constexpr Tone kGrey{"#7c84a2", "#4a5070", "#b4bad2"};     // disabled
inline constexpr Tone kRed{"#ff3b4e", "#b8122c", "#ff9aa5"};      // close, badges, danger
inline constexpr Tone kSteel{"#9aa3bd", "#555d7a", "#e1e6f5"};    // trap and shuriken
inline constexpr Tone kWood{"#c0713a", "#7a3d16", "#eaa86c"};     // chest

// The nine piece skins 10001 to 10009: the colour of piece, trail, glow and arrows.
struct Skin {
  int id;
  std::string_view colour;
  std::string_view deep;
  std::string_view motif;
};

inline constexpr std::array<Skin, 9> kSkins{{
    {10001, "#3de8d0", "#149e8f", "smile"},
    {10002, "#ffd23f", "#d99a0c", "star"},
    {10003, "#ff6b5e", "#c93a30", "heart"},
    {10004, "#a57cff", "#6a44d0", "moon"},
    {10005, "#b8ef3c", "#74a814", "leaf"},
    {10006, "#4aa8ff", "#1f69cc", "drop"},
    {10007, "#ff7ad1", "#cc3f9c", "flower"},
    {10008, "#ff9633", "#cc5d0e", "flame"},
    {10009, "#23d982", "#119257", "bolt"},
}};

}  // namespace art::palette
