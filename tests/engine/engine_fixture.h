#pragma once

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/engine.h"

// A fresh headless engine over the test assets, with a simulated clock.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(QB_TEST_DATA_DIR); }
  // Replaces the engine by a fresh one over `assetsDir`; one that draws (offscreen) takes pictures.
  void Boot(const std::filesystem::path& assetsDir, bool drawing = false) {
    engine_.reset();
    engine::EngineOptions options;
    options.assetsDir = assetsDir;
    options.drawing = drawing;
    options.audio = false;
    options.clock = std::make_unique<engine::SimulatedClock>(1.7e12);
    engine_ = std::make_unique<engine::Engine>(std::move(options));
  }
  void TearDown() override { engine_.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(false);
  }
  void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

  std::unique_ptr<engine::Engine> engine_;
};
