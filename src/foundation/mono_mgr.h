#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "foundation/base_manager.h"

// Calls its listeners every frame, and hosts routines of code that is not itself on an object.
class MonoController : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  engine::Signal<> updateEvent;
};

// Gives plain code a per-frame hook and a place to run routines: a "MonoController" object kept across
// scene loads.
class MonoMgr : public BaseManager<MonoMgr> {
 public:
  MonoMgr();
  ~MonoMgr();
  void AddUpdateListener(const engine::Tracked* owner, std::function<void()> action);
  void RemoveUpdateListener(const engine::Tracked* owner);
  void StartCoroutine(engine::Routine routine);
  MonoController* controller() const { return controller_.get(); }

 private:
  engine::Handle<MonoController> controller_;
};
