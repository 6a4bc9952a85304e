#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "foundation/base_manager.h"

// Calls its listeners every frame, and hosts routines of code that is not itself on an object. A routine
// that is to be started by name is first added under that name.
class MonoController : public engine::Component {
 public:
  using NamedRoutine = std::function<engine::Routine(const std::any& value)>;

  void Start() override;
  void Update() override;
  void AddRoutine(const std::string& methodName, NamedRoutine make) {
    routines_[methodName] = std::move(make);
  }
  // Starts the routine added under `methodName` with `value`; an unknown name is logged as an error.
  void StartRoutineByName(const std::string& methodName, const std::any& value);

  engine::Signal<> updateEvent;

 private:
  std::map<std::string, NamedRoutine> routines_;
};

// Gives plain code a per-frame hook and a place to run routines: a "MonoController" object kept across
// scene loads.
class MonoMgr : public BaseManager<MonoMgr> {
 public:
  MonoMgr();
  ~MonoMgr();
  void AddUpdateListener(const engine::Tracked* owner, std::function<void()> action);
  void RemoveUpdateListener(const engine::Tracked* owner);
  // The three ways to run a routine on the controller: the routine itself, a name added to the
  // controller, or such a name and one argument.
  void StartCoroutine(engine::Routine routine);
  void StartCoroutine(const std::string& methodName);
  void StartCoroutine(const std::string& methodName, const std::any& value);
  MonoController* controller() const { return controller_.get(); }

 private:
  engine::Handle<MonoController> controller_;
};
