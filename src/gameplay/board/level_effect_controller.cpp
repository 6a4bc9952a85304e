/*
 * Plays the grow-in of a new board's walls. MakeEffect picks one of two drivers at even odds:
 * DoEffect works through shuffled pairs, DoEffect2 goes row by row. Both make the walls
 * transparent first and then start one ScaleEffect routine per wall, spread over frames. All of
 * these run as routines of this component, so stopping them ends an earlier effect as a whole.
 */
#include "gameplay/board/level_effect_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates.h"

QB_COMPONENT(LevelEffectController);

using engine::Handle;
using engine::Object;

namespace {
constexpr float kAlphaStep = 50.0f / 255.0f;

engine::SpriteRenderer* WallSprite(Object* wall) {
  if (!wall || wall->children().empty()) return nullptr;
  return wall->children()[0]->GetComponent<engine::SpriteRenderer>();
}

void Tint(Object* wall, float r, float g, float b, float a) {
  if (auto* sprite = WallSprite(wall)) sprite->color = {r, g, b, a};
}
}  // namespace

void LevelEffectController::Configure(engine::Fields& fields) {
  fields.Get("r", r);
  fields.Get("g", g);
  fields.Get("b", b);
}

// Takes the wall's current width d as its resting size, so the wall must not be scaled yet when
// this starts. The width runs 5d, 4.6d, 4.2d and on down by 0.4d a frame.
engine::Routine ScaleEffect(Handle<Object> wall, float r, float g, float b) {
  if (!wall) co_return;
  const float d = wall->transform().localScale.x;
  wall->transform().localScale = {5.0f * d, d, 1.0f};
  Tint(wall.get(), r, g, b, 0.0f);
  const float step = (5.0f * d - d) / 10.0f;
  float a = 0.0f;
  // The handle is tested again after each wait, since the wall may be destroyed between frames.
  while (wall && wall->transform().localScale.x > d) {
    wall->transform().localScale = {wall->transform().localScale.x - step, d, 1.0f};
    Tint(wall.get(), r, g, b, a);
    // Alpha passes 1 after six steps (6 * 50 / 255 = 1.18), before the width has settled; the
    // final Tint sets exactly 1.
    a += kAlphaStep;
    co_await engine::NextFrame();
  }
  if (!wall) co_return;
  wall->transform().localScale = {d, d, 1.0f};
  Tint(wall.get(), r, g, b, 1.0f);
  co_await engine::NextFrame();
}

void LevelEffectController::SetColorAll(const WallList& walls, float alpha) {
  for (auto& wall : walls) Tint(wall.get(), r, g, b, alpha);
}

void LevelEffectController::MakeEffect(WallList walls, std::map<float, WallList> rows) {
  // A grow-in of the previous board would scale walls that no longer matter; its routines end here.
  StopAllRoutines();
  if (engine::Eng().random().Value() < 0.5f)
    StartRoutine(DoEffect(std::move(walls)));
  else
    StartRoutine(DoEffect2(std::move(rows)));
}

engine::Routine LevelEffectController::DoEffect(WallList walls) {
  WallList shuffled;
  auto& random = engine::Eng().random();
  while (!walls.empty()) {
    int index = random.Range(0, static_cast<int>(walls.size()));
    shuffled.push_back(walls[static_cast<size_t>(index)]);
    walls.erase(walls.begin() + index);
  }
  SetColorAll(shuffled, 0.0f);
  const int n = static_cast<int>(shuffled.size());
  int k = n / 50;
  // Pairs between pauses: 200 walls give 4, fewer than 150 give 2. It must not be zero, because
  // the loop takes i modulo k.
  if (k < 3) k = 2;
  auto start = [&](int i) { StartRoutine(ScaleEffect(shuffled[static_cast<size_t>(i)], r, g, b)); };
  for (int i = 0; i < n / 2; ++i) {
    if (i % k == 0) {
      co_await engine::NextFrame();
      start(i);
      co_await engine::NextFrame();
      start(n - 1 - i);
    } else {
      start(i);
      start(n - 1 - i);
    }
  }
  // With an odd count the pairs miss the middle wall: for n = 7 they cover 0 to 2 and 4 to 6,
  // leaving index 3.
  if (n % 2 == 1) {
    if ((n / 2) % k == 0) co_await engine::NextFrame();
    start(n / 2);
  }
  co_await engine::NextFrame();
}

engine::Routine LevelEffectController::DoEffect2(std::map<float, WallList> rows) {
  // Every row is hidden before the first one grows, or the later rows would show at full size
  // while waiting.
  for (auto& [key, walls] : rows) SetColorAll(walls, 0.0f);
  for (auto& [key, walls] : rows) {
    for (auto& wall : walls) StartRoutine(ScaleEffect(wall, r, g, b));
    co_await engine::NextFrame();
  }
}
