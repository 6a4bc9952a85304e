#include "sounds.h"

#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Peaks: effects stay soft, clicks softer, the music well below both.
constexpr double kEffectPeak = 0.5;
constexpr double kClickPeak = 0.4;
constexpr double kMusicPeak = 0.28;

Clip Arpeggio(std::initializer_list<double> notes, double step, double tail, double decay) {
  Clip c(step * notes.size() + tail);
  double t = 0;
  for (double n : notes) {
    Bell(c, {t, step, Note(n), 0, 0.8}, decay);
    PluckTone(c, {t, step, Note(n - 12), 0, 0.3}, decay * 0.5);
    t += step;
  }
  return c;
}

Clip Music() {
  // Eight bars at 96 beats a minute: Am F C G, twice, with a pad, a bass and a soft pluck figure.
  const double beat = 60.0 / 96;
  const int beats = 32;
  const double loop = beat * beats;
  const size_t loopSamples = static_cast<size_t>(std::lround(loop * kRate));
  Clip c(loop + 4);  // the tail past the loop is folded back onto the start
  const double chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  const double roots[4] = {45, 41, 48, 43};
  const int figure[8] = {0, 1, 2, 1, 2, 0, 1, 2};
  Noise drift(7);
  for (int bar = 0; bar < 8; ++bar) {
    const auto& chord = chords[bar % 4];
    double t0 = bar * 4 * beat;
    for (double n : chord) {  // pad: two slightly detuned sines with slow swells
      size_t first = static_cast<size_t>(t0 * kRate);
      size_t count = static_cast<size_t>((4 * beat + 1.5) * kRate);
      for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kRate;
        double env = Pad(t, 0.9, 4 * beat - 0.2, 1.5);
        double f = Note(n);
        double s = Sine(f * t) + Sine(f * 1.004 * t) * 0.7 + 0.15 * Sine(2 * f * t);
        c.Mix(first + i, 0.09 * env * s * (0.85 + 0.15 * Sine(0.25 * t)));
      }
    }
    PluckTone(c, {t0, 2 * beat, Note(roots[bar % 4]), 0, 0.55}, 0.6);
    PluckTone(c, {t0 + 2.5 * beat, beat, Note(roots[bar % 4]), 0, 0.35}, 0.4);
    for (int k = 0; k < 8; ++k) {
      double n = chord[figure[k]] + 12 + (bar >= 4 && k == 7 ? 2 : 0);
      double accent = k % 2 ? 0.18 : 0.26;
      Bell(c, {t0 + k * beat * 0.5, beat * 0.4, Note(n), 0, accent + 0.03 * drift.Next()}, 0.35);
    }
  }
  Clip out(loop);
  for (size_t i = 0; i < c.size(); ++i) out.at(i % loopSamples) += c.at(i);
  // Scale only: fades at the ends would break the seam.
  double peak = out.Peak();
  for (size_t i = 0; i < out.size(); ++i) out.at(i) *= kMusicPeak / peak;
  return out;
}

}  // namespace

std::vector<Sound> AllSounds() {
  std::vector<Sound> sounds;
  auto add = [&](std::string name, Clip clip, double peak) {
    clip.Finish(peak);
    sounds.push_back({std::move(name), std::move(clip)});
  };

  {  // clickSFX: a round pop.
    Clip c(0.12);
    Blip(c, {0, 0.01, 1100, 550, 1}, 0.025);
    add("clickSFX", std::move(c), kClickPeak);
  }
  {  // Click: a light two-tone tick for menus.
    Clip c(0.1);
    Blip(c, {0, 0.008, 1500, 0, 1}, 0.015);
    Blip(c, {0.018, 0.008, 2250, 0, 0.6}, 0.015);
    add("Click", std::move(c), kClickPeak);
  }
  {  // ClickSound: a woody knock for the meta-game's buttons.
    Clip c(0.12);
    Blip(c, {0, 0.005, 820, 640, 1}, 0.03);
    Whoosh(c, 0, 0.02, 3000, 1500, 0.3, 11);
    add("ClickSound", std::move(c), kClickPeak);
  }
  add("theme", Arpeggio({72, 76, 79, 84, 79, 84}, 0.18, 1.0, 0.45), kEffectPeak);
  {  // slicer: a falling swish.
    Clip c(0.4);
    Whoosh(c, 0, 0.38, 6000, 500, 1, 3);
    add("slicer", std::move(c), kEffectPeak);
  }
  {  // monster: a descending wobble with a puff.
    Clip c(0.7);
    size_t count = static_cast<size_t>(0.6 * kRate);
    LowPass f;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
      double t = double(i) / kRate;
      double hz = 240 * std::pow(0.3, t / 0.6) * (1 + 0.06 * Sine(9 * t));
      phase += hz / kRate;
      c.Mix(i, Pad(t, 0.01, 0.4, 0.2) * f.Step(SoftSquare(phase), 1400));
    }
    Whoosh(c, 0, 0.25, 2500, 400, 0.4, 5);
    add("monster", std::move(c), kEffectPeak * 0.6);
  }
  {  // swipe: the piece comes to rest with a soft tock.
    Clip c(0.16);
    Blip(c, {0, 0.01, 300, 140, 1}, 0.04);
    Whoosh(c, 0, 0.03, 4000, 1200, 0.15, 9);
    add("swipe", std::move(c), kEffectPeak * 0.8);
  }
  {  // start: an upward run with shimmer.
    Clip c = Arpeggio({67, 72, 76, 79}, 0.08, 0.5, 0.3);
    Whoosh(c, 0, 0.4, 800, 7000, 0.25, 13);
    add("start", std::move(c), kEffectPeak);
  }
  {  // lose: three falling notes, sliding down at the end.
    Clip c(1.3);
    PluckTone(c, {0, 0.2, Note(67), 0, 1}, 0.3);
    PluckTone(c, {0.25, 0.2, Note(66), 0, 1}, 0.3);
    PluckTone(c, {0.5, 0.5, Note(65), Note(60), 1}, 0.45);
    add("lose", std::move(c), kEffectPeak);
  }
  {  // win: a bright fanfare ending on a held chord.
    Clip c = Arpeggio({72, 76, 79}, 0.1, 1.2, 0.4);
    for (double n : {84.0, 88.0, 91.0}) Bell(c, {0.3, 0.4, Note(n), 0, 0.5}, 0.6);
    Whoosh(c, 0.3, 0.6, 5000, 9000, 0.12, 17);
    add("win", std::move(c), kEffectPeak);
  }
  {  // prepareLevels: a gentle riser.
    Clip c(0.6);
    Blip(c, {0, 0.45, 300, 900, 0.8}, 0.08);
    Blip(c, {0, 0.45, 450, 1350, 0.3}, 0.08);
    add("prepareLevels", std::move(c), kEffectPeak * 0.6);
  }
  add("selectModes", Arpeggio({76, 81}, 0.08, 0.3, 0.15), kEffectPeak * 0.8);
  {  // notUnlocked: a dull double buzz.
    Clip c(0.35);
    Buzz(c, {0, 0.08, 150, 0, 1});
    Buzz(c, {0.14, 0.1, 140, 0, 1});
    add("notUnlocked", std::move(c), kEffectPeak * 0.5);
  }
  {  // timetick: a woodblock tick.
    Clip c(0.08);
    Blip(c, {0, 0.004, 1900, 1700, 1}, 0.012);
    add("timetick", std::move(c), kClickPeak);
  }
  {  // levelup: a quick climb into a chord.
    Clip c = Arpeggio({72, 74, 76, 79, 81}, 0.06, 0.9, 0.35);
    for (double n : {84.0, 88.0}) Bell(c, {0.3, 0.3, Note(n), 0, 0.6}, 0.5);
    add("levelup", std::move(c), kEffectPeak);
  }
  {  // getNewHint: a falling twinkle.
    Clip c(0.9);
    int k = 0;
    for (double n : {96.0, 91.0, 88.0, 84.0}) Bell(c, {0.06 * k++, 0.05, Note(n), 0, 0.7}, 0.25);
    Whoosh(c, 0, 0.5, 8000, 4000, 0.1, 21);
    add("getNewHint", std::move(c), kEffectPeak);
  }
  {  // buttonPlay: a coin's two-note ring.
    Clip c(0.45);
    Bell(c, {0, 0.07, Note(83), 0, 0.8}, 0.08);
    Bell(c, {0.07, 0.1, Note(88), 0, 1}, 0.2);
    add("buttonPlay", std::move(c), kEffectPeak);
  }
  {  // genMatrix: the board bubbling up, little blips rising.
    Clip c(0.75);
    const double steps[] = {60, 64, 67, 69, 72, 76, 79, 81};
    for (int i = 0; i < 8; ++i) Blip(c, {i * 0.06, 0.02, Note(steps[i]), Note(steps[i] + 2), 0.5}, 0.05);
    add("genMatrix", std::move(c), kEffectPeak * 0.7);
  }
  {  // usehint: a rising pop that sparkles.
    Clip c(0.55);
    Blip(c, {0, 0.1, 500, 1500, 0.8}, 0.05);
    Bell(c, {0.1, 0.1, Note(88), 0, 0.6}, 0.2);
    add("usehint", std::move(c), kEffectPeak);
  }
  {  // enemiDie: a poof with a falling blip.
    Clip c(0.45);
    Whoosh(c, 0, 0.35, 3000, 300, 1, 23);
    Blip(c, {0, 0.12, 900, 200, 0.5}, 0.05);
    add("enemiDie", std::move(c), kEffectPeak);
  }
  {  // popupShow: a soft whoop up.
    Clip c(0.2);
    Blip(c, {0, 0.1, 420, 820, 0.8}, 0.04);
    add("popupShow", std::move(c), kEffectPeak * 0.5);
  }
  {  // errorMove: a soft low bonk, twice.
    Clip c(0.24);
    Blip(c, {0, 0.02, 210, 170, 1}, 0.03);
    Blip(c, {0.09, 0.02, 190, 150, 0.9}, 0.035);
    add("errorMove", std::move(c), kEffectPeak * 0.8);
  }
  {  // hintfailed: two falling minor notes.
    Clip c(0.6);
    PluckTone(c, {0, 0.12, Note(69), 0, 1}, 0.15);
    PluckTone(c, {0.15, 0.2, Note(65), 0, 1}, 0.2);
    add("hintfailed", std::move(c), kEffectPeak);
  }
  sounds.push_back({"Music", Music()});
  return sounds;
}

}  // namespace synth
