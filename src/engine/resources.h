#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/handle.h"
#include "engine/object.h"

namespace engine {

class Component;

// Assets by path: assets/resources/<path> for templates, texts, pictures and sounds, assets/scenes for
// scenes and assets/streaming for files read by address. Paths are written without extension.
class Resources {
 public:
  explicit Resources(std::filesystem::path assetsDir);

  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  std::filesystem::path ResourcesDir() const { return assetsDir_ / "resources"; }
  std::filesystem::path ScenesDir() const { return assetsDir_ / "scenes"; }
  std::filesystem::path StreamingDir() const { return assetsDir_ / "streaming"; }

  // The file of resource `path` with one of `extensions` (tried in order), if any exists.
  std::optional<std::filesystem::path> Find(const std::string& path,
                                            std::initializer_list<const char*> extensions) const;
  bool TemplateExists(const std::string& path) const;
  // A new instance of a template, placed as a root of the active scene and awake; nullptr (with a log
  // line naming the file) when it is missing or bad.
  Object* Instantiate(const std::string& path, Object* parent = nullptr);
  // The same, completed at the earliest on a later frame; `done` gets nullptr on failure. Nothing is
  // called once `owner` is gone.
  void InstantiateAsync(const std::string& path, const Component* owner, std::function<void(Object*)> done);
  // A text resource (.json, .txt, .bytes, .xml), or nothing.
  std::optional<std::string> LoadText(const std::string& path) const;
  // A file of assets/streaming by name.
  std::optional<std::string> ReadStreaming(const std::string& name) const;

 private:
  std::filesystem::path assetsDir_;
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
