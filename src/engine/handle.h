#pragma once

#include <memory>
#include <stdexcept>

namespace engine {

// Base of everything that others may point at without owning: objects and components. A Handle to it
// reads as empty from the moment it is destroyed.
class Tracked {
 public:
  Tracked() : token_(std::make_shared<Tracked*>(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { *token_ = nullptr; }

  std::weak_ptr<Tracked*> Token() const { return token_; }

 private:
  std::shared_ptr<Tracked*> token_;
};

// A weak reference that knows when its target is gone. Dereferencing an empty handle throws, which ends
// the callback in progress rather than the process.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
    if (target) token_ = static_cast<const Tracked*>(target)->Token();
  }

  T* get() const {
    auto slot = token_.lock();
    return slot && *slot ? static_cast<T*>(*slot) : nullptr;
  }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { token_.reset(); }

 private:
  T& Deref() const {
    T* target = get();
    if (!target) throw std::logic_error("use of a destroyed object");
    return *target;
  }

  std::weak_ptr<Tracked*> token_;
};

}  // namespace engine
