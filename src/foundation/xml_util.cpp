/*
 * XML text is fetched from a streaming asset, a disk file or a string, parsed into a document the
 * caller owns, and read or changed through small attribute helpers. The file and asset readers
 * share one shape: complete the suffix, fetch the text, parse it, and turn an exception into a log
 * line and a null document. They differ in where the text comes from and how severely a failure is
 * logged. The helpers keep no state, so calls can come in any order.
 */
#include "foundation/xml_util.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/log_manager.h"

namespace {

constexpr const char* kCfgError = "get xml cfg error, exp:  ";
constexpr const char* kMissingFile = "getXMLFromFile error, file not exist. Path: ";

bool EndsWith(const std::string& s, const std::string& suffix) {
  // The size test comes first because the subtraction would wrap around on a shorter string. For
  // "a.xml" the comparison starts at 5 - 4 = 1.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The document over `text`; throws with the parser's reason.
XMLUtil::Document Parse(const std::string& text) {
  if (text.empty()) throw std::runtime_error("the file is empty");
  auto doc = std::make_unique<pugi::xml_document>();
  // load_buffer works on its own copy of the bytes, so the document outlives `text`.
  auto result = doc->load_buffer(text.data(), text.size());
  if (!result) throw std::runtime_error(result.description());
  return doc;
}

// Nothing means the file could not be opened. An empty file comes back as an empty string, which
// Parse then rejects with its own reason.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file on disk, or nothing after the missing-file line at `level`.
XMLUtil::Document FromFile(const std::string& path, engine::LogLevel level) {
  std::error_code ec;
  // With an error code this overload returns false instead of throwing, so a folder or an
  // unreachable path also counts as missing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    engine::Log::Write(level, kMissingFile + path);
    return nullptr;
  }
  auto text = ReadFile(path);
  if (!text) throw std::runtime_error("cannot read the file");
  return Parse(*text);
}

}  // namespace

std::string XMLUtil::WithSuffix(const std::string& path) {
  // The match is case-sensitive, and other extensions are kept: "a.json" becomes "a.json.bytes".
  if (EndsWith(path, ".xml") || EndsWith(path, ".bytes")) return path;
  return path + ".bytes";
}

XMLUtil::Document XMLUtil::GetXmlCfgByReader(std::string path) {
  LogManager::Log_Detail("[XML] 3 read start");
  if (const std::string full = WithSuffix(path); full != path) {
    path = full;
    LogManager::Log_Detail("[XML] 4 suffix appended: " + path);
  }
  try {
    auto& resources = engine::Eng().resources();
    LogManager::Log_Detail("[XML] 5 folder: " + resources.StreamingDir().string());
    LogManager::Log_Detail("[XML] 6 address: " + (resources.StreamingDir() / path).string());
    // The read finishes before this returns: start-up waits for the table.
    auto text = resources.ReadStreaming(path);
    if (!text) throw std::runtime_error("cannot read the file");
    auto doc = Parse(*text);
    LogManager::Log_Detail("[XML] 7 reader ready");
    return doc;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kCfgError) + e.what() + " path: " + path);
    return nullptr;
  }
}

// Missing, unreadable and malformed files are all warnings here.
XMLUtil::Document XMLUtil::getXMLFromFile(std::string path) {
  path = WithSuffix(path);
  try {
    return FromFile(path, engine::LogLevel::Warning);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(kCfgError) + e.what() + " path: " + path);
    return nullptr;
  }
}

// A missing file is still only a warning; a file that exists but cannot be read or parsed is an
// error.
XMLUtil::Document XMLUtil::GetEssentialXmlCfg(std::string path) {
  path = WithSuffix(path);
  try {
    return FromFile(path, engine::LogLevel::Warning);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kCfgError) + e.what() + " path: " + path);
    return nullptr;
  }
}

XMLUtil::Document XMLUtil::GetXMLFromFile(std::string path) {
  path = WithSuffix(path);
  try {
    return FromFile(path, engine::LogLevel::Error);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kCfgError) + e.what() + " path: " + path);
    return nullptr;
  }
}

// Unlike the file readers, this one writes no log line on failure, so the caller has to test the
// result.
XMLUtil::Document XMLUtil::GetXmlFromText(const std::string& text) {
  auto doc = std::make_unique<pugi::xml_document>();
  // The default parse leaves out comments and white-space-only text.
  if (!doc->load_buffer(text.data(), text.size())) return nullptr;
  return doc;
}

int XMLUtil::tryGetInt32(const pugi::xml_node& node, const char* name, int fallback) {
  auto attr = node.attribute(name);
  // empty() on the attribute means it is absent; a present attribute with an empty value goes on
  // and fails the number test below.
  if (attr.empty()) return fallback;
  std::string_view text = attr.value();
  // from_chars accepts a minus sign but no plus, so "+7" is read as "7". A lone "+" is kept and
  // fails.
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number in range: "12a" stops early and "3000000000" overflows a
  // 32-bit int, so both give the fallback.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return fallback;
  return value;
}

float XMLUtil::tryGetFloat(const pugi::xml_node& node, const char* name, float fallback) {
  auto attr = node.attribute(name);
  if (attr.empty()) return fallback;
  const std::string text = attr.value();
  try {
    size_t used = 0;
    float value = std::stof(text, &used);
    // stof stops quietly at the first character it cannot use; "1.5x" consumes 3 of 4 characters
    // and gives the fallback. Text with no number, or one out of range, throws instead.
    return used == text.size() ? value : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

std::string XMLUtil::tryGetString(const pugi::xml_node& node, const char* name, const std::string& fallback) {
  auto attr = node.attribute(name);
  // A present but empty attribute gives an empty string, not the fallback.
  return attr.empty() ? fallback : std::string(attr.value());
}

// The node is a light handle, so passing it by value still changes the document. An existing
// attribute keeps its place, and a new one goes to the end.
void XMLUtil::SetXmlAttribute(pugi::xml_node element, const char* attribute, const std::string& value,
                              bool ignoreNullAndEmpty) {
  if (ignoreNullAndEmpty && value.empty()) {
    element.remove_attribute(attribute);
    return;
  }
  auto attr = element.attribute(attribute);
  if (attr.empty()) attr = element.append_attribute(attribute);
  attr.set_value(value.c_str());
}

void XMLUtil::WriteXmlAttributes(pugi::xml_document& doc, pugi::xml_node node, const char* name,
                                 const std::string& value) {
  (void)doc;  // the node belongs to it; attributes are made through the node
  // With false, an empty value is written as an empty attribute rather than removing it.
  SetXmlAttribute(node, name, value, false);
}
