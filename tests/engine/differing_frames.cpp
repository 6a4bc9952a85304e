// With the drawing check on, a frame whose kept picture differs from the picture drawn whole fails the test
// that drew it.
#include <string>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"

namespace {

class FailDifferingFrames : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::Renderer::onDifferingFrame = [](const std::string& error) { ADD_FAILURE() << error; };
  }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new FailDifferingFrames);

}  // namespace
