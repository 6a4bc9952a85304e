#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

// A build step's view of an Android application manifest: reads the file, finds the application and its
// activities, sets the launch mode of the first activity and writes the file back. Android attributes are
// found by their namespace, whatever prefix the file binds to it; the rest of the document is kept.

// A manifest that cannot be read or written, or that lacks what an edit needs.
class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The manifest file as an XML document. (The name is spelled as the build scripts know it.)
class KvAndroidMainfestDocument {
 public:
  static constexpr const char* AndroidXmlNamespace = "http://schemas.android.com/apk/res/android";

  // Reads the file; raises ManifestError when it is missing or malformed.
  explicit KvAndroidMainfestDocument(std::string path);
  virtual ~KvAndroidMainfestDocument() = default;

  // SaveAs(the file it was read from).
  std::string Save();
  // Writes the document indented, in UTF-8 without a byte-order mark, and returns `path`. The new text goes
  // first to `path` + ".new" and then replaces the file in one move, so a failed save (raised as
  // ManifestError) leaves the old file whole.
  std::string SaveAs(const std::string& path);

  // The prefix that stands for the Android namespace at `element`, or nothing when none is bound there.
  static std::optional<std::string> AndroidPrefix(pugi::xml_node element);
  // The value of an Android attribute of `element` ("name" for android:name), or nullptr.
  static pugi::xml_attribute AndroidAttribute(pugi::xml_node element, const std::string& key);

  // The first node that `xpath` finds. Its prefixes are those of `nsMgr`, whatever prefixes the file itself
  // binds to their namespaces; a namespace the file never declares matches nothing.
  pugi::xml_node SelectNode(const std::string& xpath) const;

  pugi::xml_document& document() { return doc_; }

 protected:
  pugi::xml_document doc_;
  std::string m_Path;
  // Prefix to namespace, as the queries write them: "android" stands for the Android namespace.
  std::map<std::string, std::string> nsMgr;
};

class KvAndroidManifest : public KvAndroidMainfestDocument {
 public:
  explicit KvAndroidManifest(std::string path);

  // Sets the Android attribute `key` on `element` to `value`, replacing one of that name; the attribute
  // takes the prefix the file binds to the Android namespace ("android", declared on the root, if none).
  pugi::xml_attribute CreateAndroidAttribute(pugi::xml_node element, const std::string& key,
                                             const std::string& value);
  // The first activity of the application with an intent filter that has the action
  // "android.intent.action.MAIN" and one that has the category "android.intent.category.LAUNCHER" (one
  // filter or two), or an empty node.
  pugi::xml_node GetActivityWithLaunchIntent() const;
  // Sets the launch mode of the application's first activity (launcher or not). An empty mode changes
  // nothing; a manifest without an activity raises ManifestError.
  void SetUpLaunchMode(const std::string& mode);

  // "/manifest/application", or an empty node.
  pugi::xml_node ApplicationElement;
};
