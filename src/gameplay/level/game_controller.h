#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

// An empty scene component that scenes may carry beside the level controller: it does nothing when it
// starts, and its wall effect hook does nothing either (the board's LevelEffectController draws that).
class GameController : public engine::Component {
 public:
  void Start() override {}
  void LevelEffect(const std::vector<engine::Transform*>& /*walls*/) {}
};
