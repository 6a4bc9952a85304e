/*
 * Keeps the tree of objects: who owns whom, what is active, where things lie and how they go. A
 * parent owns its children and a scene its roots; parent_ and scene_ point back, and scene_ is set
 * on roots alone. SetActive, AddChild and SetParent note the active state before a change and hand
 * it to PropagateActive, which wakes or disables the tree if it differs. Awaken queues Start with
 * the engine, and Destroy queues the object, which ends later in ReleaseDestroyed.
 */
#include "engine/object.h"

#include <algorithm>
#include <deque>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// glm fills matrices column by column, so the offset is the third column, which WorldPosition
// reads back as m[2].
glm::mat3 Translate(glm::vec2 t) {
  return glm::mat3(1, 0, 0, 0, 1, 0, t.x, t.y, 1);
}
glm::mat3 Rotate(float degrees) {
  float r = glm::radians(degrees);
  float c = std::cos(r), s = std::sin(r);
  return glm::mat3(c, s, 0, -s, c, 0, 0, 0, 1);
}
glm::mat3 Scale(glm::vec2 s) {
  return glm::mat3(s.x, 0, 0, 0, s.y, 0, 0, 0, 1);
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  // Children first, then components: a component may still look at its children while it goes.
  children_.clear();
  components_.clear();
}

// Drops one suffix at most: "Coin(Clone)" gives "Coin". The result is a view into name_ and holds
// only while that string is unchanged.
std::string_view Object::BaseName() const {
  std::string_view n = name_;
  if (n.size() >= kCloneSuffix.size() && n.substr(n.size() - kCloneSuffix.size()) == kCloneSuffix)
    n.remove_suffix(kCloneSuffix.size());
  return n;
}

// A tree that hangs in no scene counts as inactive whatever its flags say, so its components get
// no Awake until it is attached.
bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  const Object* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_ != nullptr;
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  bool was = activeInHierarchy();
  active_ = active;
  PropagateActive(was);
}

void Object::PropagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    Awaken();
    return;
  }
  DisableTree(*this);
}

// Children whose own flag is off are skipped, as they were disabled when it was cleared.
// enabledCalled is cleared before the callback, so a nested pass does not call OnDisable twice.
void Object::DisableTree(Object& o) {
  for (auto& c : o.components_) {
    if (c->enabledCalled) {
      c->enabledCalled = false;
      Guarded("OnDisable", [&] { c->OnDisable(); });
    }
    if (auto* e = Engine::TryGet()) e->routines().StopOwner(c.get());
  }
  // By index: an OnDisable may add children while we walk.
  for (size_t i = 0; i < o.children_.size(); ++i)  // NOLINT(modernize-loop-convert)
    if (o.children_[i]->active_) DisableTree(*o.children_[i]);
}

// May run over the same tree again and again: awoken lets Awake run once in a component's life,
// and enabledCalled lets OnEnable run once per time it is switched on.
void Object::Awaken() {
  if (!activeInHierarchy()) return;
  Engine* engine = Engine::TryGet();
  // Index-based: a callback may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    Component* c = components_[i].get();
    if (!c->awoken) {
      c->awoken = true;
      Guarded("Awake", [&] { c->Awake(); });
      if (!activeInHierarchy()) return;  // Awake may hide its own object
    }
    if (c->enabled() && !c->enabledCalled) {
      c->enabledCalled = true;
      Guarded("OnEnable", [&] { c->OnEnable(); });
      // Hidden and shown again before its Start, a component is queued twice; RunStarts skips the
      // second entry because started is set by then.
      if (!c->started && engine) engine->QueueStart(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)  // NOLINT(modernize-loop-convert): see above
    if (children_[i]->active_) children_[i]->Awaken();
}

Affine Object::LocalToWorld() const {
  Affine local;
  if (ui_ && parent_) {
    // Laid out inside the parent's rectangle: the pivot sits at the anchored position.
    glm::vec2 parentSize = parent_->RectSize();
    glm::vec2 parentPivot = parent_->ui_ ? parent_->transform_.pivot : glm::vec2(0.5f);
    glm::vec2 parentMin = -parentPivot * parentSize;
    // In a 200 x 100 parent with a centred pivot, parentMin is (-100, -50). Both anchors at (1, 1)
    // then give (100, 50), the top right corner; anchors further apart are blended by this
    // object's own pivot.
    glm::vec2 anchorCentre = parentMin + (transform_.anchorMin +
                                          (transform_.anchorMax - transform_.anchorMin) * transform_.pivot) *
                                             parentSize;
    local = Translate(anchorCentre + glm::vec2(transform_.localPosition)) * Rotate(transform_.localAngle) *
            Scale(transform_.localScale);
  } else {
    local = Translate(glm::vec2(transform_.localPosition)) * Rotate(transform_.localAngle) *
            Scale(transform_.localScale);
  }
  // The parent's matrix stands on the left, so a point goes through the local placement first and
  // then up to the root.
  return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::vec2 Object::WorldPosition() const {
  Affine m = LocalToWorld();
  return {m[2][0], m[2][1]};
}

void Object::SetWorldPosition(glm::vec2 position) {
  glm::vec2 local = position;
  if (parent_) {
    glm::vec3 p = glm::inverse(parent_->LocalToWorld()) * glm::vec3(position, 1.0f);
    local = {p.x, p.y};
    if (ui_) {
      // Undo the anchoring offset that LocalToWorld adds.
      Affine withoutOffset = LocalToWorld();
      glm::vec2 current{withoutOffset[2][0], withoutOffset[2][1]};
      glm::vec3 c = glm::inverse(parent_->LocalToWorld()) * glm::vec3(current, 1.0f);
      // Only the difference is added. With an anchor offset of 100 and a local position of 10, the
      // object sits at 110 in its parent; to reach 130 it gets 10 + (130 - 110) = 30.
      local = glm::vec2(transform_.localPosition) + (local - glm::vec2(c.x, c.y));
    }
  }
  transform_.localPosition = {local, transform_.localPosition.z};
}

glm::vec2 Object::RectSize() const {
  if (!ui_) return transform_.sizeDelta;
  glm::vec2 parentSize = parent_ ? parent_->RectSize() : glm::vec2(0.0f);
  if (!parent_) return transform_.sizeDelta;
  return transform_.SizeIn(parentSize);
}

Scene* Object::scene() const {
  const Object* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

int Object::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots() : children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->MutableRoots() : nullptr;
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  auto self = std::move(*it);
  list->erase(it);
  // Clamped after the removal, so the index is the place in the finished list: moving A to 2 in A
  // B C D gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(self));
}

Object* Object::AddChild(std::unique_ptr<Object> child, int index) {
  Object* raw = child.get();
  // Must be read before the parent is set: a newly made child is inactive here, and the difference
  // is what wakes it under an active parent.
  bool wasActive = raw->activeInHierarchy();
  raw->parent_ = this;
  raw->scene_ = nullptr;
  if (index < 0 || index > static_cast<int>(children_.size())) index = static_cast<int>(children_.size());
  children_.insert(children_.begin() + index, std::move(child));
  raw->PropagateActive(wasActive);
  return raw;
}

// Hands ownership to the caller: the object dies if the result is dropped. Null means that neither
// a parent nor a scene held it.
std::unique_ptr<Object> Object::DetachFromParent() {
  std::vector<std::unique_ptr<Object>>* list = parent_  ? &parent_->children_
                                               : scene_ ? &scene_->MutableRoots()
                                                        : nullptr;
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
  if (it == list->end()) return nullptr;
  auto self = std::move(*it);
  list->erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
  if (newParent == parent_ && newParent) return;
  glm::vec2 world = WorldPosition();
  bool wasActive = activeInHierarchy();
  // Position, active state and scene are all found through parent_ and scene_, which detaching
  // clears, so they are read first.
  Scene* home = scene();
  auto self = DetachFromParent();
  if (!self) return;
  if (newParent) {
    self->parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else if (home) {
    self->scene_ = home;
    home->MutableRoots().push_back(std::move(self));
  } else {
    // Nowhere to go: keep it alive as a scene root of the active scene.
    Engine::Get().scenes().AddRoot(std::move(self));
  }
  if (keepWorldPosition) SetWorldPosition(world);
  PropagateActive(wasActive);
}

Object* Object::CreateChild(std::string name) {
  auto child = std::make_unique<Object>(std::move(name));
  child->ui_ = ui_;
  return AddChild(std::move(child));
}

// An empty path gives the object itself. Each step takes the first child that matches and does not
// go back: if only the second of two children named A holds B, "A/B" finds nothing.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    const Object* next = nullptr;
    for (auto& child : at->children_)
      if (child->BaseName() == step || child->name_ == step) {
        next = child.get();
        break;
      }
    at = next;
  }
  return const_cast<Object*>(at);
}

// Searches level by level, so the match nearest to this object wins; the object itself is not
// considered.
Object* Object::FindDeep(std::string_view name) const {
  std::deque<const Object*> queue{this};
  while (!queue.empty()) {
    const Object* o = queue.front();
    queue.pop_front();
    if (o != this && (o->BaseName() == name || o->name_ == name)) return const_cast<Object*>(o);
    for (auto& child : o->children_) queue.push_back(child.get());
  }
  return nullptr;
}

void Object::Walk(const std::function<void(Object&)>& visit, bool includeInactive) {
  if (!includeInactive && !active_) return;
  visit(*this);
  // By index: `visit` may add children while we walk.
  for (size_t i = 0; i < children_.size(); ++i)  // NOLINT(modernize-loop-convert)
    children_[i]->Walk(visit, includeInactive);
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before Awaken, so that Awake already finds its object.
  raw->SetObject(this);
  components_.push_back(std::move(component));
  if (activeInHierarchy()) Awaken();
  (void)raw;
}

void Object::RemoveComponent(Component* component) {
  auto it =
      std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  if (component->enabledCalled) Guarded("OnDisable", [&] { component->OnDisable(); });
  if (component->awoken) Guarded("OnDestroy", [&] { component->OnDestroy(); });
  if (auto* e = Engine::TryGet()) e->routines().StopOwner(component);
  components_.erase(it);
}

// Only marks and queues; the object stays in memory until RunDestruction, and a second call does
// nothing.
void Object::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (auto* e = Engine::TryGet()) e->QueueDestroy(this);
}

void Object::ReleaseDestroyed() {
  // Callbacks first (the whole tree), then removal, so that no callback sees a half-deleted tree.
  bool active = activeInHierarchy();
  Engine* engine = Engine::TryGet();
  Walk(
      [&](Object& o) {
        // Marking the whole tree makes a Destroy called on part of it from these callbacks do
        // nothing.
        o.destroyed_ = true;
        for (auto& c : o.components_) {
          if (active && c->enabledCalled) {
            c->enabledCalled = false;
            Guarded("OnDisable", [&] { c->OnDisable(); });
          }
        }
      },
      true);
  Walk(
      [&](Object& o) {
        for (auto& c : o.components_) {
          // Inactive objects are walked too, since a component that was awake earlier is still
          // owed its OnDestroy.
          if (c->awoken) Guarded("OnDestroy", [&] { c->OnDestroy(); });
          if (engine) engine->routines().StopOwner(c.get());
        }
      },
      true);
  auto self = DetachFromParent();
  // This deletes the object itself, so nothing may touch its members afterwards.
  self.reset();
}

}  // namespace engine
