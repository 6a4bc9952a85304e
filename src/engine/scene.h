#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

// One loaded scene: its root objects, in drawing order.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  std::vector<std::unique_ptr<Object>>& MutableRoots() { return roots_; }
  Object* AddRoot(std::unique_ptr<Object> object);

 private:
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous scene load. With activation held back it stops at 0.9 until
// `allowSceneActivation` is set; the scene then appears at the end of a later frame.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
};

// Loads scenes from assets/scenes/<name>.xml. A single load replaces every scene but the objects kept
// across loads; an additive one adds to them. Loads take effect at the end of the frame, after destruction,
// so no callback ever runs inside a scene that is being torn down.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name,
                                            LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(const std::string& name);

  // Keeps `object` (a root, or the root above it) alive across single loads.
  void DontDestroyOnLoad(Object* object);
  Scene* activeScene() const { return active_; }
  Scene* GetScene(std::string_view name) const;
  // Places a new root object in the active scene and wakes it.
  Object* AddRoot(std::unique_ptr<Object> object);

  // An active object by name, or by path "Root/Child/name", in any loaded scene.
  Object* Find(std::string_view nameOrPath) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  Object* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* scene : AllScenes())
      for (auto& root : scene->roots())
        if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Scene* scene : AllScenes())
      for (auto& root : scene->roots()) {
        auto part = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), part.begin(), part.end());
      }
    return found;
  }
  // Every loaded scene, the kept objects' scene first.
  std::vector<Scene*> AllScenes() const;
  // Calls `visit` on every object of every scene, parents first (inactive ones too when asked).
  void Walk(const std::function<void(Object&)>& visit, bool includeInactive = false) const;

  // Engine internals: advances asynchronous loads and applies pending ones.
  void Tick();
  void ApplyPending();
  void Clear();

 private:
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<SceneLoad> load;
    int framesWaited = 0;
  };
  void Activate(const Pending& pending);

  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<std::string> unloads_;
};

}  // namespace engine
