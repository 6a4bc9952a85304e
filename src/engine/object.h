#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/transform.h"

namespace engine {

class Component;
class Scene;

// An object of a scene: a name, a tag and a layer, a placement, components and child objects, all owned.
// Destroy() marks it; it is removed at the end of the frame. Hidden objects (inactive) neither update nor
// draw, and hiding one ends the routines of its components.
class Object : public Tracked {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The name without a trailing "(Clone)", as lookups by name compare it.
  std::string_view BaseName() const;
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // While a tween scales the object: the largest scale it moves between, and the last frame it moved in.
  // In that frame its pictures and text are rasterised for the largest scale and drawn scaled, so that a
  // popup growing in is not rasterised again at every size on its way; at rest they are made for the
  // scale as it is.
  struct ScaleMotion {
    float largest = 0.0f;
    std::int64_t frame = -1;
  };
  ScaleMotion& scaleMotion() { return scaleMotion_; }
  const ScaleMotion& scaleMotion() const { return scaleMotion_; }
  // True for objects laid out by rectangle (under a canvas).
  bool isUi() const { return ui_; }
  void SetUi(bool ui) { ui_ = ui; }

  // The map from this object's local space to world space (or canvas space for UI objects).
  Affine LocalToWorld() const;
  glm::vec2 WorldPosition() const;
  void SetWorldPosition(glm::vec2 position);
  // The rectangle of a UI object in its own local space: from -pivot * size to (1 - pivot) * size.
  glm::vec2 RectSize() const;

  Object* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
  // Takes ownership of `child`, appending it (or inserting it at `index`), and returns it.
  Object* AddChild(std::unique_ptr<Object> child, int index = -1);
  // Moves this object under `newParent` (nullptr: to the root of its scene).
  void SetParent(Object* newParent, bool keepWorldPosition = false);
  Object* CreateChild(std::string name);

  // A descendant by path "a/b/c", each step a direct child name ("(Clone)" ignored).
  Object* Find(std::string_view path) const;
  // The first descendant of that name at any depth, breadth first.
  Object* FindDeep(std::string_view name) const;
  // Calls `visit` on this object and every descendant, depth first, parents before children.
  void Walk(const std::function<void(Object&)>& visit, bool includeInactive = true);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks the object for removal at the end of the frame. Its components get their destroy callback then.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  // Engine internals.
  void AttachComponent(std::unique_ptr<Component> component);
  void RemoveComponent(Component* component);
  std::unique_ptr<Object> DetachFromParent();
  void SetSceneRoot(Scene* scene) { scene_ = scene; }
  void Awaken();  // wakes every component of the tree that has not yet woken, if active
  void ReleaseDestroyed();

 private:
  void PropagateActive(bool wasActive);
  static void DisableTree(Object& o);
  friend class Scene;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool ui_ = false;
  bool destroyed_ = false;
  Transform transform_;
  ScaleMotion scaleMotion_;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (includeInactive || child->active_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  std::function<void(const Object&)> visit = [&](const Object& o) {
    for (auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (auto& child : o.children_)
      if (includeInactive || child->active_) visit(*child);
  };
  if (includeInactive || activeInHierarchy()) visit(*this);
  return found;
}

}  // namespace engine
