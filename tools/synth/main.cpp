// Synthesises every sound of the game into the given folder as 16-bit 44.1 kHz mono WAV files, and
// prints each one's length and levels.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "sounds.h"

namespace {

double Decibels(double level) {
  return level > 0 ? 20 * std::log10(level) : -120;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: quobbeton-synth SOUND_FOLDER\n");
    return argc == 2 ? 0 : 2;
  }
  const std::filesystem::path root = argv[1];
  std::filesystem::create_directories(root);
  std::uintmax_t total = 0;
  for (const synth::Sound& sound : synth::AllSounds()) {
    const std::filesystem::path file = root / (sound.name + ".wav");
    if (!sound.clip.WriteWav(file)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    total += std::filesystem::file_size(file);
    std::printf("%-14s %6.2f s  peak %6.1f dB  rms %6.1f dB\n", sound.name.c_str(), sound.clip.seconds(),
                Decibels(sound.clip.Peak()), Decibels(sound.clip.Rms()));
  }
  std::printf("%.2f MB in all\n", total / 1e6);
  return 0;
}
