#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/handle.h"
#include "engine/object.h"

namespace engine {

class Collider2D;
class Fields;
class Routine;

// Base of all behaviour attached to an object. The engine calls, in this order over a component's life:
// Awake once when its object first exists active; OnEnable each time it becomes enabled and visible; Start
// once before its first Update; Update every frame while enabled and visible; OnDisable when it stops being
// so; OnDestroy when its object is removed. Errors thrown from any of these are logged and end that call.
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  Object& node() const { return *object_; }
  Object* object() const { return object_; }
  Transform& transform() const { return object_->transform(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object visible.
  bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

  // Reads the fields this component takes from a scene or template file.
  virtual void Configure(Fields& fields) { (void)fields; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // Trigger contacts: the other collider began or stopped overlapping one of this object's colliders.
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }

  // Runs `routine` on this component: at once up to its first wait, then on the frame loop. It ends when
  // the object is hidden or destroyed.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // Calls `call` after `seconds` of game time under `name`, once; CancelInvoke drops it. Hiding the object
  // does not drop delayed calls; destroying the component does.
  void Invoke(std::string name, float seconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Wraps `call` so that it does nothing once this component is gone.
  template <class F>
  auto Bind(F call) const {
    return [owner = Handle<const Component>(this), call = std::move(call)](auto&&... args) {
      if (owner) call(std::forward<decltype(args)>(args)...);
    };
  }

  // Engine internals.
  void SetObject(Object* object) { object_ = object; }
  bool awoken = false;
  bool started = false;
  bool enabledCalled = false;

 private:
  Object* object_ = nullptr;
  bool enabled_ = true;
};

}  // namespace engine
