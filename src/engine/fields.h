#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace pugi {
class xml_node;
}

namespace engine {

// An error in a scene or template file; the message names the file and the object.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Finds an object by a path written in a file, relative to the file's top object (a scene file: from its
// roots). Resolution waits until the whole file has been built.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual Object* Resolve(std::string_view path) const = 0;
};

// The attributes of one component element of a scene or template file, as its Configure reads them. Each
// getter leaves the value alone when the attribute is absent and returns whether it was there. An
// attribute that no getter reads is an error, so that a misspelt field cannot pass unseen.
class Fields {
 public:
  Fields(const pugi::xml_node& node, std::string file, std::string objectPath,
         std::vector<std::function<void(const RefResolver&)>>* deferred);

  bool Has(const char* name) const;
  bool Get(const char* name, std::string& value);
  bool Get(const char* name, float& value);
  bool Get(const char* name, int& value);
  bool Get(const char* name, bool& value);
  bool Get(const char* name, glm::vec2& value);
  bool Get(const char* name, glm::vec3& value);
  bool Get(const char* name, Color& value);
  bool Get(const char* name, std::vector<std::string>& value);  // separated by commas
  bool Get(const char* name, std::vector<float>& value);        // separated by spaces
  template <class E>
  bool GetEnum(const char* name, E& value, std::initializer_list<std::pair<const char*, E>> names) {
    std::string text;
    if (!Get(name, text)) return false;
    for (auto& [n, v] : names)
      if (text == n) {
        value = v;
        return true;
      }
    Fail(std::string("unknown value \"") + text + "\" for " + name);
  }

  // An object, or a component of type T on it, by path ("." is the file's top object).
  template <class T>
  bool Ref(const char* name, Handle<T>& target) {
    std::string path;
    if (!Get(name, path)) return false;
    Defer(path, [&target](Object* o) -> bool {
      if constexpr (std::is_same_v<T, Object>) {
        target = o;
        return true;
      } else {
        T* t = o->GetComponent<T>();
        target = t;
        return t != nullptr;
      }
    });
    return true;
  }
  // Several, separated by spaces.
  template <class T>
  bool Refs(const char* name, std::vector<Handle<T>>& targets);

  [[noreturn]] void Fail(const std::string& message) const;
  const std::string& file() const { return file_; }
  const std::string& objectPath() const { return objectPath_; }
  // Throws for any attribute that was present and never read.
  void CheckAllRead(const char* componentType) const;

 private:
  const char* Raw(const char* name);
  void Defer(const std::string& path, std::function<bool(Object*)> assign);

  const pugi::xml_node& node_;
  std::string file_;
  std::string objectPath_;
  std::vector<std::function<void(const RefResolver&)>>* deferred_;
  std::set<std::string> read_;
};

template <class T>
bool Fields::Refs(const char* name, std::vector<Handle<T>>& targets) {
  std::string text;
  if (!Get(name, text)) return false;
  targets.clear();
  size_t start = 0;
  std::vector<std::string> paths;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) paths.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  targets.resize(paths.size());
  for (size_t i = 0; i < paths.size(); ++i)
    Defer(paths[i], [&targets, i](Object* o) -> bool {
      if constexpr (std::is_same_v<T, Object>) {
        targets[i] = o;
        return true;
      } else {
        targets[i] = o->GetComponent<T>();
        return static_cast<bool>(targets[i]);
      }
    });
  return true;
}

}  // namespace engine
