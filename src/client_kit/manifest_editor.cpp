#include "client_kit/manifest_editor.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr const char* kXmlns = "xmlns";

// The prefix of a qualified name ("a" of "a:name"); empty for an unqualified one.
std::string PrefixOf(const char* name, std::string& local) {
  const std::string full = name;
  const size_t colon = full.find(':');
  if (colon == std::string::npos) {
    local = full;
    return {};
  }
  local = full.substr(colon + 1);
  return full.substr(0, colon);
}

// Whether `prefix` stands for the Android namespace at `element`: the nearest declaration of it decides.
bool BindsAndroid(pugi::xml_node element, const std::string& prefix) {
  const std::string declaration = std::string(kXmlns) + ":" + prefix;
  for (pugi::xml_node e = element; e && e.type() == pugi::node_element; e = e.parent())
    if (pugi::xml_attribute a = e.attribute(declaration.c_str()))
      return std::string(a.value()) == KvAndroidMainfestDocument::AndroidXmlNamespace;
  return false;
}

bool HasAndroidValue(pugi::xml_node parent, const char* child, const std::string& value) {
  for (pugi::xml_node c : parent.children(child))
    if (pugi::xml_attribute a = KvAndroidMainfestDocument::AndroidAttribute(c, "name");
        a && value == a.value())
      return true;
  return false;
}

}  // namespace

KvAndroidMainfestDocument::KvAndroidMainfestDocument(std::string path) : m_Path(std::move(path)) {
  const pugi::xml_parse_result result = doc_.load_file(m_Path.c_str(), pugi::parse_full, pugi::encoding_auto);
  if (!result)
    throw ManifestError(m_Path + ": " + result.description() + " at offset " + std::to_string(result.offset));
}

std::optional<std::string> KvAndroidMainfestDocument::AndroidPrefix(pugi::xml_node element) {
  for (pugi::xml_node e = element; e && e.type() == pugi::node_element; e = e.parent())
    for (pugi::xml_attribute a : e.attributes()) {
      std::string local;
      if (PrefixOf(a.name(), local) == kXmlns && std::string(a.value()) == AndroidXmlNamespace &&
          BindsAndroid(element, local))
        return local;
    }
  return std::nullopt;
}

pugi::xml_attribute KvAndroidMainfestDocument::AndroidAttribute(pugi::xml_node element,
                                                                const std::string& key) {
  for (pugi::xml_attribute a : element.attributes()) {
    std::string local;
    const std::string prefix = PrefixOf(a.name(), local);
    if (!prefix.empty() && prefix != kXmlns && local == key && BindsAndroid(element, prefix)) return a;
  }
  return {};
}

std::string KvAndroidMainfestDocument::Save() {
  return SaveAs(m_Path);
}

std::string KvAndroidMainfestDocument::SaveAs(const std::string& path) {
  const std::string fresh = path + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    if (!out) throw ManifestError(path + ": cannot write " + fresh);
    doc_.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    out.flush();
    if (!out) {
      out.close();
      std::remove(fresh.c_str());
      throw ManifestError(path + ": writing failed");
    }
  }
  std::error_code error;
  std::filesystem::rename(fresh, path, error);
  if (error) {
    std::remove(fresh.c_str());
    throw ManifestError(path + ": " + error.message());
  }
  return path;
}

KvAndroidManifest::KvAndroidManifest(std::string path) : KvAndroidMainfestDocument(std::move(path)) {
  ApplicationElement = doc_.child("manifest").child("application");
}

pugi::xml_attribute KvAndroidManifest::CreateAndroidAttribute(pugi::xml_node element, const std::string& key,
                                                              const std::string& value) {
  pugi::xml_attribute attribute = AndroidAttribute(element, key);
  if (!attribute) {
    std::string prefix = AndroidPrefix(element).value_or("");
    if (prefix.empty()) {
      prefix = "android";
      pugi::xml_node root = doc_.document_element();
      const std::string declaration = std::string(kXmlns) + ":" + prefix;
      if (root.attribute(declaration.c_str()))
        throw ManifestError(m_Path + ": the prefix \"android\" is bound to another namespace");
      root.append_attribute(declaration.c_str()) = AndroidXmlNamespace;
    }
    attribute = element.append_attribute((prefix + ":" + key).c_str());
  }
  attribute.set_value(value.c_str());
  return attribute;
}

pugi::xml_node KvAndroidManifest::GetActivityWithLaunchIntent() const {
  for (pugi::xml_node activity : ApplicationElement.children("activity"))
    for (pugi::xml_node filter : activity.children("intent-filter"))
      if (HasAndroidValue(filter, "action", "android.intent.action.MAIN") &&
          HasAndroidValue(filter, "category", "android.intent.category.LAUNCHER"))
        return activity;
  return {};
}

void KvAndroidManifest::SetUpLaunchMode(const std::string& mode) {
  if (mode.empty()) return;
  pugi::xml_node activity = ApplicationElement.child("activity");
  if (!activity) throw ManifestError(m_Path + ": no activity under /manifest/application");
  CreateAndroidAttribute(activity, "launchMode", mode);
}
