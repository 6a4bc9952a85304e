#pragma once

#include "engine/component.h"

// The home scene's entry: marks the game as at home and opens the status bar and the home screen.
class HomeStartMgr : public engine::Component {
 public:
  void Start() override;
};
