#pragma once

#include <memory>

// A plain singleton made on first use. Reset drops it, so that a fresh game in the same process starts
// from a fresh instance.
template <class T>
class BaseManager {
 public:
  static T& GetInstance() {
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }
  static void Reset() { instance.reset(); }

 protected:
  static inline std::unique_ptr<T> instance;
};
