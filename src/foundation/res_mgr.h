#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "foundation/base_manager.h"
#include "foundation/mono_mgr.h"

namespace engine {
class Sprite;
}

// Loads resources by path. A template comes back as a new instance of it (placed in the active scene),
// a picture as itself; a missing resource gives nothing.
class ResMgr : public BaseManager<ResMgr> {
 public:
  // What an asynchronous load of a T hands back: a picture is shared, an instance is the scene's.
  template <class T>
  using Loaded = std::conditional_t<std::is_same_v<T, engine::Sprite>, std::shared_ptr<engine::Sprite>, T*>;

  engine::Object* Load(const std::string& name);
  std::optional<std::string> LoadText(const std::string& name);
  // Completes at the earliest on a later frame: the picture or the new instance, or nothing when the
  // resource is missing or is not a T.
  template <class T>
  void LoadAsync(const std::string& name, std::function<void(Loaded<T>)> callBack) {
    if constexpr (std::is_same_v<T, engine::Sprite>) {
      LoadSpriteAsync(name, std::move(callBack));
    } else {
      LoadObjectAsync(name, [callBack = std::move(callBack)](engine::Object* o) {
        T* t = nullptr;
        if constexpr (std::is_same_v<T, engine::Object>)
          t = o;
        else if (o)
          t = o->GetComponent<T>();
        if (callBack) callBack(t);
      });
    }
  }

 private:
  void LoadObjectAsync(const std::string& name, std::function<void(engine::Object*)> done);
  void LoadSpriteAsync(const std::string& name, std::function<void(std::shared_ptr<engine::Sprite>)> done);
};
