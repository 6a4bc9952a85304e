/*
 * Turns resource paths into files, and reads texts or builds objects from them. Text lookups pass
 * through Find and then ReadFile, while the asynchronous instantiation runs the synchronous one
 * from a routine.
 */
#include "engine/resources.h"

#include <fstream>
#include <sstream>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"

namespace engine {
namespace {

// `owned` tells a call made without an owner from one whose owner has died, since the handle is
// empty in both cases.
Routine InstantiateLater(std::string path, Handle<const Component> owner, bool owned,
                         std::function<void(Object*)> done) {
  co_await NextFrame();
  if (owned && !owner) co_return;
  Object* made = Engine::Get().resources().Instantiate(path);
  // The owner may go while the template is being built; the new object then has no receiver and is
  // destroyed.
  if (owned && !owner) {
    if (made) made->Destroy();
    co_return;
  }
  if (done) done(made);
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Streaming an empty file sets failbit on `out`, not `in`, so it returns an empty string rather
  // than nullopt.
  if (in.bad()) return std::nullopt;
  return out.str();
}

Resources::Resources(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::optional<std::filesystem::path> Resources::Find(const std::string& path,
                                                     std::initializer_list<const char*> extensions) const {
  if (path.find("..") != std::string::npos) return std::nullopt;
  for (const char* ext : extensions) {
    auto file = ResourcesDir() / (path + ext);
    // With an error code, a file system error counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

bool Resources::TemplateExists(const std::string& path) const {
  return Find(path, {".xml"}).has_value();
}

Object* Resources::Instantiate(const std::string& path, Object* parent) {
  std::unique_ptr<Object> made;
  try {
    made = Templates::Instantiate(path);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return nullptr;
  }
  if (parent) return parent->AddChild(std::move(made));
  return Engine::Get().scenes().AddRoot(std::move(made));
}

void Resources::InstantiateAsync(const std::string& path, const Component* owner,
                                 std::function<void(Object*)> done) {
  // The runner gets no owner, so an inactive owner does not end the routine; InstantiateLater
  // checks the owner's life itself.
  Engine::Get().routines().Start(nullptr, InstantiateLater(path, owner, owner != nullptr, std::move(done)));
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
  // The empty extension comes first, so a path that already names its file, such as "a.json",
  // matches as written.
  auto file = Find(path, {"", ".json", ".txt", ".bytes", ".xml"});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::optional<std::string> Resources::ReadStreaming(const std::string& name) const {
  if (name.find("..") != std::string::npos) return std::nullopt;
  return ReadFile(StreamingDir() / name);
}

}  // namespace engine
