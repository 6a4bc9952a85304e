/*
 * Loads an Android manifest into a pugixml tree, edits it in memory and writes it back when Save
 * or SaveAs is called. pugixml compares qualified names as plain text, so the helpers here work
 * out which prefix stands for the Android namespace. Lookups by attribute walk from the element
 * out to the root, while XPath queries are rewritten with a prefix declared on the root. Edits go
 * through CreateAndroidAttribute, which reuses an existing attribute or prefix before adding one.
 */
#include "client_kit/manifest_editor.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kXmlns = "xmlns";
// Written with the "android" prefix of `nsMgr`; SelectNode swaps in the file's own prefix before
// the query runs.
constexpr const char* kLaunchActivityPath =
    "/manifest/application/activity[intent-filter/action/@android:name='android.intent.action.MAIN' and "
    "intent-filter/category/@android:name='android.intent.category.LAUNCHER']";

// The prefix of a qualified name ("a" of "a:name"); empty for an unqualified one.
std::string PrefixOf(const char* name, std::string& local) {
  const std::string full = name;
  const size_t colon = full.find(':');
  // A plain "xmlns" ends up here with an empty prefix, so a default namespace is not taken for a
  // prefix declaration. That suits attributes, which a default namespace does not cover.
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
  // Going outwards, the first declaration found settles the answer, even if it names another
  // namespace, because an inner declaration hides an outer one.
  for (pugi::xml_node e = element; e && e.type() == pugi::node_element; e = e.parent())
    if (pugi::xml_attribute a = e.attribute(declaration.c_str()))
      return std::string(a.value()) == KvAndroidMainfestDocument::AndroidXmlNamespace;
  return false;
}

// The prefixes that the document element binds to `uri`.
std::vector<std::string> PrefixesFor(pugi::xml_node root, const std::string& uri) {
  std::vector<std::string> prefixes;
  for (pugi::xml_attribute a : root.attributes()) {
    std::string local;
    if (PrefixOf(a.name(), local) == kXmlns && uri == a.value()) prefixes.push_back(local);
  }
  return prefixes;
}

}  // namespace

KvAndroidMainfestDocument::KvAndroidMainfestDocument(std::string path) : m_Path(std::move(path)) {
  // parse_full keeps comments, processing instructions, the XML declaration and the doctype in the
  // tree; the default options would drop them, and saving would then lose them from the file.
  const pugi::xml_parse_result result = doc_.load_file(m_Path.c_str(), pugi::parse_full, pugi::encoding_auto);
  if (!result)
    throw ManifestError(m_Path + ": " + result.description() + " at offset " + std::to_string(result.offset));
  nsMgr["android"] = AndroidXmlNamespace;
}

pugi::xml_node KvAndroidMainfestDocument::SelectNode(const std::string& xpath) const {
  // The query is written with the table's prefixes; the file may bind other ones (and may bind "android"
  // to something else), so each is put in the file's words before the query runs.
  std::string query;
  for (size_t at = 0; at < xpath.size();) {
    bool replaced = false;
    for (const auto& [prefix, uri] : nsMgr) {
      const std::string qualified = prefix + ":";
      // A prefix counts just at the start of a name: "android:" is replaced in "@android:name" but
      // not in "myandroid:name", where a letter stands before it.
      const bool startsName = at == 0 || !(std::isalnum(static_cast<unsigned char>(xpath[at - 1])) ||
                                           xpath[at - 1] == '-' || xpath[at - 1] == '_');
      if (!startsName || xpath.compare(at, qualified.size(), qualified) != 0) continue;
      const std::vector<std::string> own = PrefixesFor(doc_.document_element(), uri);
      if (own.empty()) return {};
      // With xmlns:a bound to the Android namespace on the root, "@android:name" becomes
      // "@a:name". The local name after the colon is then copied character by character.
      query += own.front() + ":";
      at += qualified.size();
      replaced = true;
      break;
    }
    if (!replaced) query += xpath[at++];
  }
  return doc_.select_node(query.c_str()).node();
}

// Searches outwards for a declaration of the Android namespace, then checks with BindsAndroid that
// the prefix still means the same at `element`, since a nearer element may have bound it to
// something else.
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
    // An attribute without a prefix belongs to no namespace, so it does not match even when its
    // name equals `key`. Names starting with "xmlns:" are declarations and are skipped too.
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
    // Flushing brings a late write error, such as a full disk, into the stream's state while the
    // old file is still in place. The block then closes the stream before the rename, which
    // Windows may refuse for an open file.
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
  // A missing manifest or application element gives an empty node here, not an error. The node is
  // a handle into `doc_` and is valid as long as the document keeps that element.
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
      // A second xmlns:android on the root would make the XML malformed, and changing the present
      // one would give a new meaning to names that already use it.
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
  return SelectNode(kLaunchActivityPath);
}

void KvAndroidManifest::SetUpLaunchMode(const std::string& mode) {
  if (mode.empty()) return;
  // Asking an empty application node for a child gives an empty node again, so a missing
  // application ends in the same error as a missing activity.
  pugi::xml_node activity = ApplicationElement.child("activity");
  if (!activity) throw ManifestError(m_Path + ": no activity under /manifest/application");
  CreateAndroidAttribute(activity, "launchMode", mode);
}
