#pragma once

#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class SpriteRenderer;
}

using WallList = std::vector<engine::Handle<engine::Object>>;

// The grow-in of a new board's walls: each wall shrinks from five times its width to its own while it
// fades in, either in shuffled pairs from both ends of the list or row by row from the bottom.
class LevelEffectController : public engine::Component {
 public:
  static LevelEffectController* Instance() { return instance_.get(); }
  void Configure(engine::Fields& fields) override;
  void Awake() override { instance_ = this; }

  // Starts the grow-in; an effect still running on an earlier board stops first.
  void MakeEffect(WallList walls, std::map<float, WallList> rows);

  float r = 0.6862745f, g = 0.7019608f, b = 0.8f;

 private:
  static inline engine::Handle<LevelEffectController> instance_;
  engine::Routine DoEffect(WallList walls);
  engine::Routine DoEffect2(std::map<float, WallList> rows);
  void SetColorAll(const WallList& walls, float alpha);
};

// Scales one wall in; runs on the effect controller.
engine::Routine ScaleEffect(engine::Handle<engine::Object> wall, float r, float g, float b);
