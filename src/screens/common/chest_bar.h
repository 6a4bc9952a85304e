#pragma once

// The width of a star-chest bar, on the home screen and in the victory popup: the full width is divided
// by the stars needed first, in whole units, and only then multiplied by the stars collected. So a full
// bar falls short by the remainder, more stars than needed run past its end, and a chest that needs no
// stars shows an empty bar.
constexpr int ChestBarWidth(int fullWidth, int collected, int needed) {
  return needed == 0 ? 0 : fullWidth / needed * collected;
}
