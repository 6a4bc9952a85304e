#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Image;
class SceneLoad;
class Text;
}  // namespace engine

// The scene switch behind the loading screens: loads a scene in the background with its activation held,
// and lets it take over when told to (LoadScene2 and Allow), or by itself once a progress animation has
// played out (LoadScene).
class SceneLoader : public engine::Component {
 public:
  static SceneLoader* Instance() { return instance_.get(); }
  void Configure(engine::Fields& fields) override;
  void Awake() override;

  void LoadScene2(const std::string& scene);
  void Allow();
  void LoadScene(const std::string& scene);

 private:
  engine::Routine LoadLevel(std::string scene);
  engine::Routine LoadlevelProgress(std::string scene);

  static inline engine::Handle<SceneLoader> instance_;
  engine::Handle<class LoadingMenu> loadingMenu_;
  engine::Handle<engine::Animator> loadingAni_;
  std::shared_ptr<engine::SceneLoad> async_;
};

// The offline menus' loading screen: a background by mode, an animation driven by the load's progress,
// and a dotted "Loading" text.
class LoadingMenu : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void Seek(float time);
  void Active() {}
  engine::Animator* ani() const;

  // Set in the scene; nothing uses them.
  std::vector<engine::Handle<engine::Object>> waypoints;
  engine::Handle<engine::Object> player;

 private:
  engine::Handle<engine::Animator> ani_;
  engine::Handle<engine::Image> backGroundImage_;
  std::vector<std::string> backGroundSprites_;
  engine::Handle<engine::Text> loadingText_;
};

// The start-up loading screen: a dotted "Loading" text, and the hook its animation calls to release the
// held scene. The animator on the same object calls it when its state `allowAfter` has played out.
class LoadingMenu2 : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void Allow();

 private:
  engine::Handle<engine::Text> loadingText_;
  engine::Handle<SceneLoader> sceneLoader_;
  std::string allowAfter_;
};

// Opens the tutorial on the very first run and the game scene on every later one.
class Loader : public engine::Component {
 public:
  void Start() override;
};

// Cycles a label through "Loading", "Loading.", "Loading..", "Loading..." every `seconds`.
engine::Routine DottedLoading(engine::Handle<engine::Text> label, float seconds);
