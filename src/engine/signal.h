#pragma once

#include <functional>
#include <vector>

#include "engine/handle.h"

namespace engine {

// A list of listeners, each tied to an owner: a listener whose owner is gone is skipped and dropped.
// Listeners added or removed while the signal fires take effect from the next call.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener that lives as long as the signal.
  void Add(Listener listener) { listeners_.push_back({{}, false, std::move(listener)}); }
  // Adds a listener that is dropped with `owner`.
  void Add(const Tracked* owner, Listener listener) {
    listeners_.push_back({owner->Token(), true, std::move(listener)});
  }
  void RemoveAll() { listeners_.clear(); }
  void RemoveOwner(const Tracked* owner) {
    std::erase_if(listeners_, [&](const Entry& e) {
      auto slot = e.owner.lock();
      return e.owned && slot && *slot == owner;
    });
  }
  bool empty() const { return listeners_.empty(); }

  void Invoke(Args... args) {
    auto snapshot = listeners_;
    for (auto& entry : snapshot) {
      if (entry.owned && (entry.owner.expired() || !*entry.owner.lock())) continue;
      entry.listener(args...);
    }
    std::erase_if(listeners_,
                  [](const Entry& e) { return e.owned && (e.owner.expired() || !*e.owner.lock()); });
  }

 private:
  struct Entry {
    std::weak_ptr<Tracked*> owner;
    bool owned;
    Listener listener;
  };
  std::vector<Entry> listeners_;
};

}  // namespace engine
