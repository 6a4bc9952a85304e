#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The loading scene's progress counter and scene switch: start-up steps raise ReqIndex; the bar counts
// the shown percentage up towards it and, once the steps are (nearly) all in, opens the tutorial on the
// first run and the home scene after that.
class LoadingFillBar : public engine::Component {
 public:
  static inline float ReqIndex = 0.0f;
  static inline int toProgress = 0;
  // Replaces the switch to the first playable scene, which otherwise goes through the scene's SceneLoader
  // (its loading animation, then the new scene), or is a plain load where the scene holds none.
  static inline std::function<void(const std::string&)> switchScene;
  // Replaces the scene chosen at the end ("--scene").
  static inline std::string sceneOverride;

  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void Update() override;

  int DisplayProgress() const { return displayProgress; }
  void SetDisplayProgress(int value) { displayProgress = value; }

  float NeedReqAmount = 11.0f;

  static constexpr const char* kFirstTimeKey = "FirstTime";
  static constexpr const char* kTutorialScene = "Tutorial";
  static constexpr const char* kHomeScene = "Classic 1";

 private:
  engine::Routine Run();
  void Show();
  static void Recompute(float needed);

  int displayProgress = 0;
  engine::Handle<engine::Image> bar;
  engine::Handle<engine::Text> txtProgress;
};
