#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {

// Maps the component names used in scene and template files to their types.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Register(const std::string& name, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Known(const std::string& name);
};

// Registers a component type under its own name, in its .cpp file.
#define QB_COMPONENT(Type)                               \
  [[maybe_unused]] static const bool kRegistered##Type = \
      ::engine::ComponentRegistry::Register(#Type, [] { return std::make_unique<Type>(); })

// Builds objects from the XML files of scenes and object templates.
//
//   <object name="TipsPanel" anchorMin="0 0" anchorMax="1 1">     an object; "ui" layout under a canvas
//     <Image sprite="ui/card" slice="40"/>                      a component, by type name, with its fields
//     <object name="txtCont" .../>                              a child
//     <use template="Common/ButtonGreen" name="btnOK">          a copy of another template, renamed, with
//       <edit path="Label"><Text key="1001"/></edit>            changes to its parts
//     </use>
//   </object>
//
// Object attributes: name, tag, layer, active, pos "x y [z]", rot (degrees), scale "s" or "x y [z]",
// anchor "x y" (both anchors), anchorMin, anchorMax, pivot, size, offsetMin, offsetMax.
namespace Templates {
// A new, unplaced, not yet awake instance of the template at resources path `path` (no extension).
// Throws TemplateError for a missing or bad file.
std::unique_ptr<Object> Instantiate(const std::string& path);
// The root objects of a scene file.
std::vector<std::unique_ptr<Object>> InstantiateScene(const std::filesystem::path& file);
// Forgets parsed files (a test that rewrites assets calls it).
void ClearCache();
}  // namespace Templates

}  // namespace engine
