/*
 * Builds object trees from XML files. A file is parsed once and cached; BuildObject and
 * BuildChildren then walk its elements and call each other for nested ones, while
 * ConfigureComponent makes components through the registry and lets them read their attributes
 * through Fields. References between objects are queued in Build during the walk and resolved only
 * when the file's whole tree stands. Errors in the content are reported with the file and, where
 * there is one, the object path.
 */
#include "engine/templates.h"

#include <charconv>
#include <map>
#include <mutex>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/physics.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Created on first use, so a Register call made during static initialisation finds the map ready
// whatever the order of the source files.
std::map<std::string, ComponentRegistry::Factory>& Registry() {
  static std::map<std::string, ComponentRegistry::Factory> registry;
  return registry;
}

// Parsed files, shared by every instance made from them.
struct Document {
  pugi::xml_document xml;
  std::string file;
};

// A file changed on disk is not read again until ClearCache. The map has no lock, so building
// belongs on one thread.
std::map<std::filesystem::path, std::shared_ptr<Document>>& Cache() {
  static std::map<std::filesystem::path, std::shared_ptr<Document>> cache;
  return cache;
}

// A document enters the cache only after it parsed, so a failed file is tried again on the next
// call. `shownName` serves the error messages only, and on a cache hit the earlier one stays.
std::shared_ptr<Document> LoadDocument(const std::filesystem::path& file, const std::string& shownName) {
  auto& cache = Cache();
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  auto doc = std::make_shared<Document>();
  doc->file = shownName;
  auto result = doc->xml.load_file(file.c_str());
  if (!result) {
    if (!std::filesystem::exists(file)) throw TemplateError(fmt::format("{}: file not found", shownName));
    throw TemplateError(fmt::format("{}: offset {}: {}", shownName, result.offset, result.description()));
  }
  cache[file] = doc;
  return doc;
}

// Reads numbers parted by white space and stops at the first thing that is not one: "1 2 x" gives
// 1 and 2. Callers judge the input by the count they get back.
std::vector<float> Numbers(const std::string& text) {
  std::vector<float> out;
  std::istringstream in(text);
  // Keeps the point as decimal sign, whatever the global locale says.
  in.imbue(std::locale::classic());
  float f;
  while (in >> f) out.push_back(f);
  return out;
}

// One file being built: its deferred references and its top objects.
struct Build {
  std::string file;
  // Each file has its own list. A template pulled in by <use> goes through Templates::Instantiate
  // with a separate Build, so its inner references are settled before it joins the outer tree.
  std::vector<std::function<void(const RefResolver&)>> deferred;
};

// Looks up reference paths once the tree is built. A template has one top object, and "." or an
// empty path means that object itself.
class TreeResolver : public RefResolver {
 public:
  TreeResolver(std::vector<Object*> tops, bool scene) : tops_(std::move(tops)), scene_(scene) {}
  Object* Resolve(std::string_view path) const override {
    if (!scene_) {
      if (path == "." || path.empty()) return tops_[0];
      return tops_[0]->Find(path);
    }
    // A scene: the first step names a root.
    size_t slash = path.find('/');
    // Without a slash, substr takes the whole path. With "Enemies/Boss" the first root called
    // "Enemies" decides: the answer is what it finds for "Boss", and later roots of that name are
    // not tried.
    std::string_view first = path.substr(0, slash);
    for (Object* top : tops_)
      if (top->BaseName() == first || top->name() == first)
        return slash == std::string_view::npos ? top : top->Find(path.substr(slash + 1));
    return nullptr;
  }

 private:
  std::vector<Object*> tops_;
  bool scene_;
};

// Puts each parent in front: "c", then "b/c", then "a/b/c". Objects are added to their parent only
// once built, so an error during building shows a path that starts at the piece under
// construction.
std::string PathOf(const Object& o) {
  std::string path = o.name();
  for (const Object* p = o.parent(); p; p = p->parent()) {
    path.insert(0, 1, '/');
    path.insert(0, p->name());
  }
  return path;
}

void ApplyObjectAttributes(Object& object, const pugi::xml_node& node, const std::string& file) {
  Transform& t = object.transform();
  for (auto attr : node.attributes()) {
    std::string name = attr.name();
    std::string value = attr.value();
    auto vec = [&](size_t want) {
      auto n = Numbers(value);
      // A lone number is repeated, so "5" becomes 5 and 5. Extra numbers are kept, which is how
      // "pos" gets its optional third.
      if (n.size() == 1 && want > 1) n.resize(want, n[0]);
      if (n.size() < 2 && want >= 2)
        throw TemplateError(fmt::format("{}: object {}: bad {} \"{}\"", file, PathOf(object), name, value));
      return n;
    };
    // "template" and "path" are read by BuildObject and BuildChildren; they are let through here
    // so that they do not count as unknown.
    if (name == "name" || name == "template" || name == "path") {
      if (name == "name") object.SetName(value);
    } else if (name == "tag") {
      object.SetTag(value);
    } else if (name == "layer") {
      // A number 0-31 or a layer name such as "Wall".
      int layer = value.find_first_not_of("0123456789") == std::string::npos && !value.empty()
                      ? attr.as_int()
                      : Physics::NameToLayer(value);
      // Checks numbers and looked-up names alike, so "32" is refused.
      if (layer < 0 || layer > 31)
        throw TemplateError(fmt::format("{}: object {}: unknown layer \"{}\"", file, PathOf(object), value));
      object.SetLayer(layer);
    } else if (name == "active") {
      object.SetActive(attr.as_bool());
    } else if (name == "pos") {
      auto n = vec(2);
      // Two numbers also set z back to 0, even when an edit changes an object that had another
      // depth.
      t.localPosition = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
    } else if (name == "rot") {
      t.localAngle = attr.as_float();
    } else if (name == "scale") {
      // Does not use vec, which would fill only two axes: a single 2 scales to (2, 2, 2), while "2
      // 3" gives (2, 3, 1).
      auto n = Numbers(value);
      if (n.size() == 1)
        t.localScale = glm::vec3(n[0]);
      else if (n.size() >= 2)
        t.localScale = {n[0], n[1], n.size() > 2 ? n[2] : 1.0f};
    } else if (name == "anchor") {
      auto n = vec(2);
      // Both anchors fall on one point. Like the other layout attributes, this also turns the
      // object into a UI object.
      t.anchorMin = t.anchorMax = {n[0], n[1]};
      object.SetUi(true);
    } else if (name == "anchorMin") {
      auto n = vec(2);
      t.anchorMin = {n[0], n[1]};
      object.SetUi(true);
    } else if (name == "anchorMax") {
      auto n = vec(2);
      t.anchorMax = {n[0], n[1]};
      object.SetUi(true);
    } else if (name == "pivot") {
      auto n = vec(2);
      t.pivot = {n[0], n[1]};
      object.SetUi(true);
    } else if (name == "size") {
      auto n = vec(2);
      t.sizeDelta = {n[0], n[1]};
      object.SetUi(true);
    } else if (name == "offsetMin" || name == "offsetMax") {
      auto n = vec(2);
      // SetOffsets takes both corners, so both are read back and only the named one is replaced.
      glm::vec2 lo = t.OffsetMin(), hi = t.OffsetMax();
      (name == "offsetMin" ? lo : hi) = {n[0], n[1]};
      t.SetOffsets(lo, hi);
      object.SetUi(true);
    } else if (name == "ui") {
      object.SetUi(attr.as_bool());
    } else {
      throw TemplateError(fmt::format("{}: object {}: unknown attribute \"{}\"", file, PathOf(object), name));
    }
  }
}

void ConfigureComponent(Object& object, const pugi::xml_node& node, Build& build, bool reuseExisting) {
  std::string type = node.name();
  Component* component = nullptr;
  if (reuseExisting)
    for (auto& c : object.components())
      if (auto* created = c.get(); created && ComponentRegistry::Known(type)) {
        // Same registered type name: compare by making a throwaway is costly; compare typeid instead.
        auto probe = ComponentRegistry::Create(type);
        // Compares the exact class, so a component of a derived class does not match. Known was
        // checked before, so the probe is not null for a registered type.
        if (typeid(*probe) == typeid(*created)) {
          component = created;
          break;
        }
      }
  if (!component) {
    auto made = ComponentRegistry::Create(type);
    if (!made)
      throw TemplateError(
          fmt::format("{}: object {}: unknown component \"{}\"", build.file, PathOf(object), type));
    component = made.get();
    // The component gets its object, and the object takes ownership, before Configure runs; the
    // bare pointer stays good because only the ownership moves.
    made->SetObject(&object);
    object.AttachComponent(std::move(made));
  }
  Fields fields(node, build.file, PathOf(object), &build.deferred);
  component->Configure(fields);
  // Fields notes each attribute that Configure asks for, and what is left over is an error.
  // Configure therefore has to read every field it accepts, even one it then ignores.
  fields.CheckAllRead(type.c_str());
}

std::unique_ptr<Object> BuildObject(const pugi::xml_node& node, Build& build, bool parentUi);

void BuildChildren(Object& object, const pugi::xml_node& node, Build& build, bool reuseComponents) {
  for (auto child : node.children()) {
    // Skips comments and loose text.
    if (child.type() != pugi::node_element) continue;
    std::string tag = child.name();
    if (tag == "object" || tag == "use") {
      // The child is finished before it is attached, and starts with the UI flag its parent has at
      // this moment.
      object.AddChild(BuildObject(child, build, object.isUi()));
    } else if (tag == "edit") {
      std::string path = child.attribute("path").value();
      Object* target = path.empty() || path == "." ? &object : object.Find(path);
      if (!target)
        throw TemplateError(
            fmt::format("{}: object {}: edit of missing part \"{}\"", build.file, PathOf(object), path));
      ApplyObjectAttributes(*target, child, build.file);
      // Passes true because the part exists already: its component elements should change what is
      // there and not add doubles.
      BuildChildren(*target, child, build, true);
    } else {
      ConfigureComponent(object, child, build, reuseComponents);
    }
  }
}

std::unique_ptr<Object> BuildObject(const pugi::xml_node& node, Build& build, bool parentUi) {
  std::string tag = node.name();
  std::unique_ptr<Object> object;
  if (tag == "use") {
    std::string path = node.attribute("template").value();
    if (path.empty()) throw TemplateError(fmt::format("{}: <use> without template", build.file));
    // The template arrives complete, with its own references resolved. References in the body of
    // this <use> go into the outer `build` instead, so their paths start from the outer file's
    // top.
    object = Templates::Instantiate(path);
    ApplyObjectAttributes(*object, node, build.file);
    BuildChildren(*object, node, build, true);
  } else {
    object = std::make_unique<Object>(node.attribute("name").as_string("Object"));
    // Set before the attributes, so that the object's own "ui" or layout attributes win over the
    // parent's flag.
    object->SetUi(parentUi);
    ApplyObjectAttributes(*object, node, build.file);
    BuildChildren(*object, node, build, false);
  }
  return object;
}

// A template's paths start below its top object; a scene's start with the name of one of its roots.
void ResolveAll(Build& build, std::vector<Object*> tops, bool scene) {
  // Runs the queue in file order and stops at the first reference that throws.
  TreeResolver resolver(std::move(tops), scene);
  for (auto& resolve : build.deferred) resolve(resolver);
}

}  // namespace

// A name registered twice keeps the later factory. The constant result lets a call serve as the
// initialiser of a static variable.
bool ComponentRegistry::Register(const std::string& name, Factory factory) {
  Registry()[name] = std::move(factory);
  return true;
}

// Returns null for an unknown name; the caller turns that into an error with the object's path.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second();
}

bool ComponentRegistry::Known(const std::string& name) {
  return Registry().count(name) > 0;
}

// ---- Fields ----

Fields::Fields(const pugi::xml_node& node, std::string file, std::string objectPath,
               std::vector<std::function<void(const RefResolver&)>>* deferred)
    : node_(node), file_(std::move(file)), objectPath_(std::move(objectPath)), deferred_(deferred) {}

// Does not mark the field as read, so testing it alone does not satisfy CheckAllRead.
bool Fields::Has(const char* name) const {
  return !node_.attribute(name).empty();
}

// Every Get goes through here, which is what marks a field as read. Null means the attribute is
// absent; one written as "" is present. The text belongs to the parsed document.
const char* Fields::Raw(const char* name) {
  auto attr = node_.attribute(name);
  if (attr.empty()) return nullptr;
  read_.insert(name);
  return attr.value();
}

void Fields::Fail(const std::string& message) const {
  throw TemplateError(fmt::format("{}: object {}: <{}>: {}", file_, objectPath_, node_.name(), message));
}

// As in the other Get methods, an absent field returns false and leaves `value` alone, so the
// caller's default stands.
bool Fields::Get(const char* name, std::string& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  value = raw;
  return true;
}

bool Fields::Get(const char* name, float& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  auto n = Numbers(raw);
  if (n.size() != 1) Fail(fmt::format("{} is not a number: \"{}\"", name, raw));
  value = n[0];
  return true;
}

bool Fields::Get(const char* name, int& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  std::string_view text = raw;
  // The whole text must be used up: "1.5" stops at the point and fails, as do a leading space, a
  // plus sign and a number too large for int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    Fail(fmt::format("{} is not a whole number: \"{}\"", name, raw));
  return true;
}

bool Fields::Get(const char* name, bool& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  std::string text = raw;
  if (text == "true" || text == "1")
    value = true;
  else if (text == "false" || text == "0")
    value = false;
  else
    Fail(fmt::format("{} is not true or false: \"{}\"", name, raw));
  return true;
}

bool Fields::Get(const char* name, glm::vec2& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  auto n = Numbers(raw);
  if (n.size() == 1) n.push_back(n[0]);
  if (n.size() != 2) Fail(fmt::format("{} needs two numbers: \"{}\"", name, raw));
  value = {n[0], n[1]};
  return true;
}

bool Fields::Get(const char* name, glm::vec3& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  auto n = Numbers(raw);
  // "2" gives (2, 2, 2), but "2 3" gives (2, 3, 0).
  if (n.size() == 1) n = {n[0], n[0], n[0]};
  if (n.size() == 2) n.push_back(0.0f);
  if (n.size() != 3) Fail(fmt::format("{} needs three numbers: \"{}\"", name, raw));
  value = {n[0], n[1], n[2]};
  return true;
}

bool Fields::Get(const char* name, Color& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  std::string text = raw;
  if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
    unsigned long v = std::stoul(text.substr(1), nullptr, 16);
    if (text.size() == 7)
      value = Color::Rgb(static_cast<std::uint32_t>(v));
    else
      value = Color::Rgb(static_cast<std::uint32_t>(v >> 8), (v & 0xff) / 255.0f);
    return true;
  }
  auto n = Numbers(text);
  // Plain numbers are red, green, blue and an optional alpha, which defaults to 1.
  if (n.size() == 3) n.push_back(1.0f);
  if (n.size() != 4) Fail(fmt::format("{} is not a colour: \"{}\"", name, raw));
  value = {n[0], n[1], n[2], n[3]};
  return true;
}

// Splits at commas, trims spaces and drops empty items: "a, b,,c" gives a, b and c. An empty
// attribute is present, so it empties the list and returns true.
bool Fields::Get(const char* name, std::vector<std::string>& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  value.clear();
  std::string text = raw;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    while (!item.empty() && item.front() == ' ') item.erase(item.begin());
    while (!item.empty() && item.back() == ' ') item.pop_back();
    if (!item.empty()) value.push_back(item);
    // Steps past the comma. After the last item this is one more than the size, which ends the
    // loop.
    start = end + 1;
  }
  return true;
}

bool Fields::Get(const char* name, std::vector<float>& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  value = Numbers(raw);
  return true;
}

// Queues a lookup, since the object named may come later in the file. Whatever `assign` writes to
// must live until ResolveAll has run.
void Fields::Defer(const std::string& path, std::function<bool(Object*)> assign) {
  if (!deferred_) Fail("references are not allowed here");
  // Copied into locals because this Fields object is gone by the time the queued call needs them
  // for its messages.
  std::string file = file_, objectPath = objectPath_, element = node_.name();
  deferred_->push_back([=, assign = std::move(assign)](const RefResolver& resolver) {
    Object* o = resolver.Resolve(path);
    if (!o)
      throw TemplateError(
          fmt::format("{}: object {}: <{}>: no object at \"{}\"", file, objectPath, element, path));
    // `assign` returns false when the object exists but cannot supply what the field needs.
    if (!assign(o))
      throw TemplateError(fmt::format("{}: object {}: <{}>: \"{}\" lacks the component asked for", file,
                                      objectPath, element, path));
  });
}

// Has to run after Configure. It looks at attributes only, not at nested elements.
void Fields::CheckAllRead(const char* componentType) const {
  for (auto attr : node_.attributes())
    if (!read_.count(attr.name()))
      throw TemplateError(fmt::format("{}: object {}: <{}> has no field \"{}\"", file_, objectPath_,
                                      componentType, attr.name()));
}

// ---- Templates ----

std::unique_ptr<Object> Templates::Instantiate(const std::string& path) {
  // The path has no extension and starts at the resources folder: "ui/Button" reads ui/Button.xml
  // there. The caller owns the result, which is in no scene yet.
  auto& resources = Engine::Get().resources();
  auto file = resources.ResourcesDir() / (path + ".xml");
  // Holding the shared pointer keeps the XML nodes valid during the build, even if the cache is
  // cleared meanwhile.
  auto doc = LoadDocument(file, "resources/" + path + ".xml");
  auto root = doc->xml.document_element();
  if (!root || (std::string(root.name()) != "object" && std::string(root.name()) != "use"))
    throw TemplateError(fmt::format("{}: the top element must be <object>", doc->file));
  Build build{doc->file, {}};
  auto object = BuildObject(root, build, false);
  ResolveAll(build, {object.get()}, false);
  return object;
}

std::vector<std::unique_ptr<Object>> Templates::InstantiateScene(const std::filesystem::path& file) {
  auto doc = LoadDocument(file, "scenes/" + file.filename().string());
  auto root = doc->xml.document_element();
  if (!root || std::string(root.name()) != "scene")
    throw TemplateError(fmt::format("{}: the top element must be <scene>", doc->file));
  Build build{doc->file, {}};
  std::vector<std::unique_ptr<Object>> roots;
  for (auto child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string tag = child.name();
    if (tag != "object" && tag != "use")
      throw TemplateError(fmt::format("{}: unexpected <{}> at the top of a scene", doc->file, tag));
    roots.push_back(BuildObject(child, build, false));
  }
  std::vector<Object*> tops;
  tops.reserve(roots.size());
  // Collected once all roots are built, so a reference in one root may point into any other. The
  // bare pointers stay good because `roots` keeps ownership until the return.
  for (auto& r : roots) tops.push_back(r.get());
  ResolveAll(build, tops, true);
  return roots;
}

// Makes the next use of each file parse it again.
void Templates::ClearCache() {
  Cache().clear();
}

}  // namespace engine
