#pragma once

#include <string_view>

// The maze's sound effects. Each plays the clip of the same name in Sounds/.
enum class SFX : int {
  clickSFX = 0,
  theme,
  slicer,
  monster,
  swipe,
  start,
  lose,
  win,
  prepareLevels,
  selectModes,
  notUnlocked,
  timetick,
  levelup,
  getNewHint,
  buttonPlay,
  genMatrix,
  usehint,
  enemiDie,
  popupShow,
  errorMove,
  hintfailed,
  Click,
};

std::string_view SfxName(SFX name);
