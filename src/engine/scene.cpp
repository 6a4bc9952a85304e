/*
 * Owns the loaded scenes and carries out requests to load, unload and search them. Load and unload
 * calls only queue work; Tick ages the queued loads, and ApplyPending then does the unloads before
 * the loads. Objects kept across loads sit in persistent_, outside scenes_, so replacing scenes_
 * does not touch them. active_ is a bare pointer into scenes_ and has to be set anew whenever the
 * scene it points to goes.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates.h"

namespace engine {

Scene::~Scene() {
  // Children before parents go in Object's destructor; roots in reverse order of creation.
  while (!roots_.empty()) roots_.pop_back();
}

// Awaken comes last, when the scene already owns the object and lists it among its roots. The
// earlier active state is read before SetSceneRoot, so an object that was active already is not
// woken again.
Object* Scene::AddRoot(std::unique_ptr<Object> object) {
  Object* raw = object.get();
  bool wasActive = raw->activeInHierarchy();
  raw->SetSceneRoot(this);
  roots_.push_back(std::move(object));
  if (!wasActive) raw->Awaken();
  return raw;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  scenes_.push_back(std::make_unique<Scene>("Empty"));
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() {
  Clear();
}

void SceneManager::Clear() {
  pending_.clear();
  scenes_.clear();
  persistent_.reset();
  active_ = nullptr;
}

// Starting at one waited frame lets the next ApplyPending activate the load without a Tick. It
// still queues behind earlier loads.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto load = std::make_shared<SceneLoad>();
  load->progress_ = 0.9f;
  pending_.push_back({name, mode, load, 1});
}

// Starts at zero waited frames, so at least one Tick must pass before activation. The caller
// shares the SceneLoad and can still read it after the queue entry is gone.
std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto load = std::make_shared<SceneLoad>();
  pending_.push_back({name, mode, load, 0});
  return load;
}

void SceneManager::UnloadScene(const std::string& name) {
  unloads_.push_back(name);
}

// Moves the whole tree above the object, which must not be null. A root without a scene, or one
// already kept, is left alone.
void SceneManager::DontDestroyOnLoad(Object* object) {
  Object* root = object;
  while (root->parent()) root = root->parent();
  Scene* home = root->scene();
  if (!home || home == persistent_.get()) return;
  auto& roots = home->MutableRoots();
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots.end()) return;
  // Ownership is taken out first, so that erase drops an empty slot and not the object.
  auto owned = std::move(*it);
  roots.erase(it);
  owned->SetSceneRoot(persistent_.get());
  persistent_->MutableRoots().push_back(std::move(owned));
}

// With the same scene loaded twice, the one loaded first wins. The kept objects' scene is not
// searched.
Scene* SceneManager::GetScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Object* SceneManager::AddRoot(std::unique_ptr<Object> object) {
  // No scene is active after the last one was unloaded or after Clear.
  if (!active_) {
    scenes_.push_back(std::make_unique<Scene>("Empty"));
    active_ = scenes_.back().get();
  }
  return active_->AddRoot(std::move(object));
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> all;
  if (persistent_) all.push_back(persistent_.get());
  for (auto& s : scenes_) all.push_back(s.get());
  return all;
}

void SceneManager::Walk(const std::function<void(Object&)>& visit, bool includeInactive) const {
  // By index: `visit` may add roots while we walk.
  for (Scene* scene : AllScenes())
    for (size_t i = 0; i < scene->roots().size(); ++i)  // NOLINT(modernize-loop-convert)
      scene->roots()[i]->Walk(visit, includeInactive);
}

Object* SceneManager::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  for (Scene* scene : AllScenes())
    for (auto& root : scene->roots()) {
      if (!root->activeSelf() || root->destroyed()) continue;
      if (slash == std::string_view::npos) {
        if (root->BaseName() == nameOrPath || root->name() == nameOrPath) return root.get();
      } else {
        // For "Menu/Panel/Start" the root must be "Menu" and the rest, "Panel/Start", is looked up
        // below it. If that fails, the next root of the same name is tried.
        std::string_view first = nameOrPath.substr(0, slash);
        if (root->BaseName() == first || root->name() == first)
          if (Object* o = root->Find(nameOrPath.substr(slash + 1)); o && o->activeInHierarchy()) return o;
      }
    }
  if (slash != std::string_view::npos) return nullptr;
  // A name alone matches any active object, roots first, then breadth first below them.
  for (Scene* scene : AllScenes())
    for (auto& root : scene->roots()) {
      if (!root->activeSelf() || root->destroyed()) continue;
      Object* found = nullptr;
      // The visitor cannot stop the walk, so testing `found` keeps the first match from being
      // overwritten.
      root->Walk(
          [&](Object& o) {
            if (!found && !o.destroyed() && (o.BaseName() == nameOrPath || o.name() == nameOrPath))
              found = &o;
          },
          false);
      if (found) return found;
    }
  return nullptr;
}

std::vector<Object*> SceneManager::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> found;
  Walk([&](Object& o) {
    if (o.tag() == tag && !o.destroyed()) found.push_back(&o);
  });
  return found;
}

Object* SceneManager::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

void SceneManager::Tick() {
  for (auto& p : pending_) {
    ++p.framesWaited;
    if (p.framesWaited >= 1 && p.load->progress_ < 0.9f) p.load->progress_ = 0.9f;
  }
}

void SceneManager::ApplyPending() {
  // The list is emptied before the work starts, so an unload requested meanwhile waits for the
  // next call.
  for (auto& name : std::exchange(unloads_, {})) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name() == name; });
    if (it == scenes_.end()) continue;
    while (!(*it)->roots().empty()) (*it)->roots().back()->ReleaseDestroyed();
    // Compared before erase, which destroys the scene; the last scene in the list then takes over
    // as active.
    bool wasActive = it->get() == active_;
    scenes_.erase(it);
    if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.back().get();
  }
  // One activation per frame, in the order asked, each once its load is through and allowed.
  while (!pending_.empty()) {
    Pending& front = pending_.front();
    // Only the front entry is looked at, so a load held back also holds up those queued after it.
    if (front.framesWaited < 1 || !front.load->allowSceneActivation) break;
    // Copied and removed before activation, because code woken by the new scene may queue loads
    // and so move the entries of pending_.
    Pending p = front;
    pending_.erase(pending_.begin());
    Activate(p);
  }
}

void SceneManager::Activate(const Pending& pending) {
  auto file = Engine::Get().resources().ScenesDir() / (pending.name + ".xml");
  std::vector<std::unique_ptr<Object>> roots;
  try {
    // The new roots are built before anything old is released, so a failed load leaves the current
    // scenes as they were. The load is then marked done, which ends any wait on it.
    roots = Templates::InstantiateScene(file);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    pending.load->done_ = true;
    pending.load->progress_ = 1.0f;
    return;
  }
  if (pending.mode == LoadSceneMode::Single) {
    for (auto& scene : scenes_)
      while (!scene->roots().empty()) scene->roots().back()->ReleaseDestroyed();
    scenes_.clear();
  }
  scenes_.push_back(std::make_unique<Scene>(pending.name));
  // Set before the roots are added, so objects created while they wake land in the new scene.
  // Roots go in one by one: one that wakes does not yet find those after it.
  active_ = scenes_.back().get();
  for (auto& root : roots) active_->AddRoot(std::move(root));
  pending.load->done_ = true;
  pending.load->progress_ = 1.0f;
}

}  // namespace engine
