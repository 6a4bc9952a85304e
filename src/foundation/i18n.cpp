/*
 * Loads the string table from XML and answers lookups in the current language. Init fills the map
 * by integer key; GetString picks the column by LanguageMgr's language, and the other helpers
 * build on it to fill placeholders, join pieces or search a list held in one text. LanguageMgr
 * settles the language at start-up and announces it over the event bus.
 */
#include "foundation/i18n.h"

#include <charconv>
#include <stdexcept>

#include <fmt/args.h>
#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/evt_svc.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"
#include "foundation/root_link.h"
#include "foundation/text_keys.h"
#include "foundation/xml_util.h"

namespace {

constexpr const char* kFileName = "i18nAppStrings";
constexpr const char* kLanguagePref = "dix";

// An absent attribute gives -1, so a second item without a key counts as a duplicate. The whole
// text must be a number: "12a", " 12", an empty value or one too large for int throws.
int ParseKey(const pugi::xml_attribute& attr) {
  if (attr.empty()) return -1;
  std::string_view text = attr.value();
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::runtime_error(fmt::format("i18n: key \"{}\" is not a whole number", text));
  return value;
}

}  // namespace

// Created on first use; the language guarantees that concurrent first calls make one instance.
I18N& I18N::Instance() {
  static I18N instance;
  return instance;
}

void I18N::ResetForTests() {
  Instance().m_isInited = false;
  Instance().m_i18nCfg.clear();
}

// The flag is set only after a full load, so a failed Init is tried again on the next call.
void I18N::Init() {
  if (m_isInited) return;
  m_i18nCfg.clear();
  auto doc = XMLUtil::GetXmlCfgByReader(kFileName);
  if (!doc) return;
  // A table with a bad key is refused whole, like an unreadable file: one error line, no texts, and
  // start-up goes on.
  try {
    for (auto item : doc->select_nodes("//item")) {
      auto node = item.node();
      I18NCfgItem entry;
      entry.id = ParseKey(node.attribute("key"));
      entry.zhCn = node.attribute("value_zh").value();
      entry.zhTw = node.attribute("value_zh_tw").value();
      entry.english = node.attribute("english").value();
      if (!m_i18nCfg.emplace(entry.id, entry).second)
        throw std::runtime_error(fmt::format("i18n: key {} occurs twice", entry.id));
    }
  } catch (const std::exception& e) {
    m_i18nCfg.clear();
    engine::Log::Error(std::string("get xml cfg error, exp:  ") + e.what() + " path: " + kFileName +
                       ".bytes");
    return;
  }
  m_isInited = true;
}

// Init clears the map before reading, so a failed reload leaves no texts rather than the old ones.
void I18N::Reload() {
  m_isInited = false;
  Init();
}

// An unknown key gives an empty text, and so does a missing translation: there is no fallback to
// another language.
std::string I18N::GetString(int key) const {
  auto it = m_i18nCfg.find(key);
  if (it == m_i18nCfg.end()) return "";
  switch (LanguageMgr::CurLanguage()) {
    case Language::Traditional:
      return it->second.zhTw;
    case Language::English:
      return it->second.english;
    default:
      return it->second.zhCn;
  }
}

// Placeholders count from 0: "{0}/{1}" with "3" and "5" gives "3/5". One without a matching
// argument makes fmt throw to the caller.
std::string I18N::getResString(int key, const std::vector<std::string>& args) const {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (auto& a : args) store.push_back(a);
  return fmt::vformat(GetString(key), store);
}

// A true index marks its value as a key to look up, a false one as literal text: {true, false}
// with {"7", "!"} gives text 7 followed by "!".
std::string I18N::getResString(const std::vector<bool>& indices,
                               const std::vector<std::string>& values) const {
  if (indices.size() != values.size()) return "";
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (indices[i]) {
      int key = 0;
      std::from_chars(values[i].data(), values[i].data() + values[i].size(), key);
      out += GetString(key);
    } else {
      out += values[i];
    }
  }
  return out;
}

// Finds the entry numbered key2 in a list held in one text. With sp1 ';' and sp2 ':', "1:Gold;
// 2:Gem" and key2 2 give "Gem". Without a match the result is the whole text, or the missing-entry
// message when default_output is set.
std::string I18N::getSeparateResString(int key, int key2, char sp1, char sp2, bool default_output) const {
  std::string text = GetString(key);
  if (text.empty()) return "";
  // The cast matters because UTF-8 bytes can be negative as char, which isspace does not accept.
  auto trim = [](std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(s.begin());
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
  };
  auto split = [](const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
      size_t at = s.find(sep, start);
      parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 1;
    }
    return parts;
  };
  for (auto& piece : split(text, sp1)) {
    auto pair = split(trim(piece), sp2);
    // Empty parts are kept by split, so "2:a:b" has three parts and is skipped, as is a piece
    // without sp2.
    if (pair.size() != 2) continue;
    std::string first = trim(pair[0]);
    int n = 0;
    auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), n);
    if (ec == std::errc() && end == first.data() + first.size() && n == key2) return trim(pair[1]);
  }
  if (!default_output) return text;
  return getResString(TextKey::kMissingListEntry, {std::to_string(key2)});
}

LanguageMgr& LanguageMgr::Instance() {
  static LanguageMgr instance;
  return instance;
}

void LanguageMgr::SetCurLanguage(Language language) {
  curLanguage = language;
  // Before the root exists the language is stored without a broadcast.
  if (RootLink::RootExists()) EvtSvc::Broadcast(EvtID::ChangeLanguage);
}

void LanguageMgr::InitMgr() {
  if (Prefs::HasKey(kLanguagePref)) {
    int stored = Prefs::GetInt(kLanguagePref, 0);
    // These are the values of the Language enum; any other stored number, such as 3, falls back to
    // English.
    bool known = stored == 1 || stored == 2 || stored == 4;
    SetCurLanguage(known ? static_cast<Language>(stored) : Language::English);
    return;
  }
  // The device codes differ from the enum: 0 is Simplified, 1 Traditional, and the rest English,
  // which is also the result when no sysLanguage function is set.
  int system = RootLink::sysLanguage ? RootLink::sysLanguage() : 2;
  SetCurLanguage(system == 0   ? Language::Simplified
                 : system == 1 ? Language::Traditional
                               : Language::English);
}
