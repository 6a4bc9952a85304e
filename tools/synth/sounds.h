#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

// One sound of the game, named as the game looks it up: the effect names, the click sound and the music.
struct Sound {
  std::string name;
  Clip clip;
};

std::vector<Sound> AllSounds();

}  // namespace synth
