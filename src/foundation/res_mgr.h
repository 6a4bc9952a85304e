#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "foundation/base_manager.h"
#include "foundation/mono_mgr.h"

// Loads resources by path. A template comes back as a new instance of it (placed in the active scene);
// a missing resource gives nothing.
class ResMgr : public BaseManager<ResMgr> {
 public:
  engine::Object* Load(const std::string& name);
  std::optional<std::string> LoadText(const std::string& name);
  // Completes at the earliest on a later frame: the new instance, or nullptr when the resource is
  // missing or lacks a T.
  template <class T>
  void LoadAsync(const std::string& name, std::function<void(T*)> callBack) {
    LoadObjectAsync(name, [callBack = std::move(callBack)](engine::Object* o) {
      T* t = nullptr;
      if constexpr (std::is_same_v<T, engine::Object>)
        t = o;
      else if (o)
        t = o->GetComponent<T>();
      if (callBack) callBack(t);
    });
  }

 private:
  void LoadObjectAsync(const std::string& name, std::function<void(engine::Object*)> done);
};
