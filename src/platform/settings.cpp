#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kStandIns = "standIns";

// The map is a function-local static because RegisterStandIn runs from static initialisers of
// other files, whose order is not fixed. The first call builds it, whichever file makes that call;
// a plain global might not be constructed yet.
std::map<std::string, StandInValidator, std::less<>>& Validators() {
  static std::map<std::string, StandInValidator, std::less<>> validators;
  return validators;
}

// Reads a whole file; a file that cannot be read is a settings error.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SettingsError(fmt::format("settings: cannot read {}", file.string()));
  std::ostringstream text;
  // An empty file inserts nothing and sets the fail bit on `text`, but str() still returns an
  // empty string, so LoadSettings can give that case its own error.
  text << in.rdbuf();
  return text.str();
}

Json ParseObject(std::string_view text, std::string_view source) {
  Json value;
  try {
    value = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw SettingsError(fmt::format("{}: not JSON ({})", source, e.what()));
  }
  if (!value.is_object()) throw SettingsError(fmt::format("{}: not a JSON object", source));
  return value;
}

// The whole-number test comes before is_number, which is true for integers as well: 5 gives "a
// whole number", 5.5 "a number".
const char* KindOf(const Json& value) {
  if (value.is_boolean()) return "true or false";
  if (value.is_number_integer() || value.is_number_unsigned()) return "a whole number";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_object()) return "an object";
  return "another kind";
}

// The default's kind decides, and the relation is not symmetric: a default written 11 takes 12 but
// not 12.5, while one written 11.0 takes both. Arrays and nulls match nothing, so a default of
// those kinds cannot be overlaid.
bool SameKind(const Json& defaultValue, const Json& value) {
  if (defaultValue.is_boolean()) return value.is_boolean();
  if (defaultValue.is_number_integer() || defaultValue.is_number_unsigned())
    return value.is_number_integer() || value.is_number_unsigned();
  if (defaultValue.is_number()) return value.is_number();
  if (defaultValue.is_string()) return value.is_string();
  if (defaultValue.is_object()) return value.is_object();
  return false;
}

// Runs on the overlaid entries before they are merged, so a validator sees just the fields the
// player's text gives and must not demand those left to the defaults.
void ValidateStandIns(const Json& standIns, std::string_view source) {
  for (const auto& [name, entry] : standIns.items()) {
    auto found = Validators().find(name);
    if (found == Validators().end())
      throw SettingsError(fmt::format("{}: unknown key \"{}.{}\"", source, kStandIns, name));
    if (!entry.is_object())
      throw SettingsError(fmt::format("{}: \"{}.{}\" must be an object", source, kStandIns, name));
    try {
      found->second(entry);
    } catch (const SettingsError& e) {
      throw SettingsError(fmt::format("{}: {}", source, e.what()));
    }
  }
}

// Lays `over` onto `base`: every key must exist in `base` with a value of the same kind, except below
// "standIns", whose entries are checked by their stand-ins.
void Overlay(Json& base, const Json& over, const std::string& prefix, std::string_view source) {
  for (const auto& [key, value] : over.items()) {
    const std::string path = prefix.empty() ? key : fmt::format("{}.{}", prefix, key);
    // Special at the top level only: deeper down the prefix is not empty, and a key of this name
    // is matched against the defaults like its neighbours.
    if (prefix.empty() && key == kStandIns) {
      if (!value.is_object()) throw SettingsError(fmt::format("{}: \"{}\" must be an object", source, path));
      ValidateStandIns(value, source);
      // Key by key here too, so that a file that changes how a stand-in behaves keeps its shipped
      // catalogue (the test store's prices).
      for (const auto& [name, entry] : value.items())
        for (const auto& [field, setting] : entry.items()) base[key][name][field] = setting;
      // A field given here replaces the shipped field whole, even when both are objects. The
      // checks below are skipped because ValidateStandIns has done its own, and the entry may be
      // new to the defaults.
      continue;
    }
    if (!base.contains(key)) throw SettingsError(fmt::format("{}: unknown key \"{}\"", source, path));
    // Has to follow the contains test, since operator[] would add a missing key as null.
    Json& target = base[key];
    if (!SameKind(target, value))
      throw SettingsError(fmt::format("{}: \"{}\" must be {}", source, path, KindOf(target)));
    // Objects merge key by key, so a text that sets only "backend.embedded" keeps both shipped
    // addresses.
    if (target.is_object())
      Overlay(target, value, path, source);
    else
      target = value;
  }
}

bool IsWebUrl(const std::string& url) {
  auto starts = [&](std::string_view prefix) {
    return url.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  bool clean = std::none_of(url.begin(), url.end(),
                            [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
  return clean && (starts("http://") || starts("https://"));
}

// True for an empty text. The cast is needed because the cctype tests are undefined for negative
// values other than EOF.
bool AllOf(const std::string& text, int (*test)(int)) {
  return std::all_of(text.begin(), text.end(),
                     [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

bool IsBase64(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
  });
}

// "zh_TW" and "en_US.UTF-8" pass; the single letter "C" does not.
bool IsLocaleName(const std::string& text) {
  if (text.size() < 2 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@';
  });
}

bool IsPackageName(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  });
}

// Checks the values whose kind is right but whose content is not.
void CheckValues(const Settings& s, std::string_view source) {
  // Throws at the first broken rule, so a text with several mistakes reports them one at a time,
  // in the order below.
  auto fail = [&](std::string_view key, std::string_view rule) {
    throw SettingsError(fmt::format("{}: \"{}\" must be {}", source, key, rule));
  };
  auto url = [&](std::string_view key, const std::string& value) {
    if (!value.empty() && !IsWebUrl(value)) fail(key, "empty or an http or https address");
  };
  if (!IsPackageName(s.applicationId)) fail("applicationId", "a package name such as org.example.game");
  if (s.productName.empty()) fail("productName", "a name");
  url("backend.developmentUrl", s.backend.developmentUrl);
  url("backend.productionUrl", s.backend.productionUrl);
  url("storeUrl", s.storeUrl);
  url("storeFrontUrl", s.storeFrontUrl);
  url("probeUrl", s.probeUrl);
  const CipherSettings& c = s.cipher;
  if (!c.aesKey.empty() && (c.aesKey.size() != 16 || !AllOf(c.aesKey, std::isxdigit)))
    fail("cipher.aesKey", "empty or 16 hexadecimal digits");
  if (!c.iv.empty() && (c.iv.size() != 16 || !AllOf(c.iv, std::isprint)))
    fail("cipher.iv", "empty or 16 ASCII characters");
  if (!IsBase64(c.rsaPublicKey)) fail("cipher.rsaPublicKey", "empty or Base64 text");
  if (c.signSeparator.size() > 1 || !AllOf(c.signSeparator, std::isprint))
    fail("cipher.signSeparator", "empty or one character");
  if (!c.digestSeparator.empty() &&
      (c.digestSeparator.size() != 3 || !AllOf(c.digestSeparator, std::isprint)))
    fail("cipher.digestSeparator", "empty or three characters");
  if (s.device.platform != "Android" && s.device.platform != "iPhone")
    fail("device.platform", "\"Android\" or \"iPhone\"");
  if (!s.device.systemLanguage.empty() && !IsLocaleName(s.device.systemLanguage))
    fail("device.systemLanguage", "empty or a locale name such as zh_TW");
  if (!(s.loadingNeedReqAmount > 0)) fail("loadingNeedReqAmount", "above 0");
}

}  // namespace

// The reference points into the shared JSON or at a static empty object, so it must not outlive
// the last Settings that shares standIns. A Settings that was not parsed has a null standIns and
// gives the empty object.
const nlohmann::ordered_json& Settings::standIn(std::string_view name) const {
  static const Json kEmpty = Json::object();
  if (!standIns) return kEmpty;
  auto found = standIns->find(name);
  return found == standIns->end() ? kEmpty : *found;
}

Settings ParseSettings(std::string_view defaultsText, std::string_view settingsText,
                       std::string_view source) {
  Json merged = ParseObject(defaultsText, "settings defaults");
  // Makes sure the key exists for the at() near the end, even when the defaults leave it out.
  if (!merged.contains(kStandIns)) merged[kStandIns] = Json::object();
  if (!settingsText.empty()) Overlay(merged, ParseObject(settingsText, source), "", source);

  Settings s;
  // at() throws for a missing key and get() for a wrong kind; both exceptions derive from
  // Json::exception, so one handler covers the block.
  try {
    s.isDebug = merged.at("isDebug").get<bool>();
    s.isDebug_Detail = merged.at("isDebug_Detail").get<bool>();
    s.isDebug_AD_Detail = merged.at("isDebug_AD_Detail").get<bool>();
    s.isLocal = merged.at("isLocal").get<bool>();
    s.applicationId = merged.at("applicationId").get<std::string>();
    s.productName = merged.at("productName").get<std::string>();
    const Json& backend = merged.at("backend");
    s.backend.embedded = backend.at("embedded").get<bool>();
    s.backend.developmentUrl = backend.at("developmentUrl").get<std::string>();
    s.backend.productionUrl = backend.at("productionUrl").get<std::string>();
    const Json& cipher = merged.at("cipher");
    s.cipher.aesKey = cipher.at("aesKey").get<std::string>();
    s.cipher.iv = cipher.at("iv").get<std::string>();
    s.cipher.rsaPublicKey = cipher.at("rsaPublicKey").get<std::string>();
    s.cipher.signSeparator = cipher.at("signSeparator").get<std::string>();
    s.cipher.digestSeparator = cipher.at("digestSeparator").get<std::string>();
    const Json& device = merged.at("device");
    s.device.platform = device.at("platform").get<std::string>();
    s.device.systemLanguage = device.at("systemLanguage").get<std::string>();
    s.loadingNeedReqAmount = merged.at("loadingNeedReqAmount").get<double>();
    s.leaderboardId = merged.at("leaderboardId").get<std::string>();
    s.storeUrl = merged.at("storeUrl").get<std::string>();
    s.storeFrontUrl = merged.at("storeFrontUrl").get<std::string>();
    s.probeUrl = merged.at("probeUrl").get<std::string>();
    s.googleClientId = merged.at("googleClientId").get<std::string>();
    s.openMarketLinks = merged.at("openMarketLinks").get<bool>();
  } catch (const Json::exception& e) {
    // Only a broken defaults file gets here: the player's file cannot remove or retype a key.
    throw SettingsError(fmt::format("settings defaults: {}", e.what()));
  }
  // Works on the merged values, so the defaults have to meet these rules even where the player's
  // text is silent.
  CheckValues(s, source);
  s.standIns = std::make_shared<const Json>(merged.at(kStandIns));
  return s;
}

Settings LoadSettings(const std::filesystem::path& defaultsFile, const std::filesystem::path& settingsFile) {
  std::string defaults = ReadText(defaultsFile);
  if (settingsFile.empty()) return ParseSettings(defaults, {}, "settings");
  std::string text = ReadText(settingsFile);
  // An empty file is an error rather than no settings at all: it is more likely a mistake.
  if (text.empty()) throw SettingsError(fmt::format("{}: empty file", settingsFile.string()));
  return ParseSettings(defaults, text, settingsFile.string());
}

// The returned true lets the call initialise a static variable. Registering a name again replaces
// its validator.
bool RegisterStandIn(std::string name, StandInValidator validate) {
  Validators()[std::move(name)] = std::move(validate);
  return true;
}

// Starts from Normal and 2.0 seconds and changes just what the entry gives: a lone "mode" of
// "late" yields Late with 2.0.
StandInBehaviour ReadStandInBehaviour(const nlohmann::ordered_json& entry, std::string_view name,
                                      std::initializer_list<std::string_view> ownKeys) {
  StandInBehaviour behaviour;
  for (const auto& [key, value] : entry.items()) {
    const std::string where = fmt::format("\"{}.{}.{}\"", kStandIns, name, key);
    if (key == "mode") {
      static const std::map<std::string, StandInMode, std::less<>> kModes = {{"normal", StandInMode::Normal},
                                                                             {"fail", StandInMode::Fail},
                                                                             {"stall", StandInMode::Stall},
                                                                             {"late", StandInMode::Late}};
      // A value that is not a text is handled like an unknown word. Without the is_string test,
      // get would throw a JSON exception instead of a SettingsError.
      auto found = value.is_string() ? kModes.find(value.get<std::string>()) : kModes.end();
      if (found == kModes.end())
        throw SettingsError(where + " must be \"normal\", \"fail\", \"stall\" or \"late\"");
      behaviour.mode = found->second;
    } else if (key == "seconds") {
      if (!value.is_number() || value.get<double>() < 0) throw SettingsError(where + " must be 0 or more");
      behaviour.seconds = value.get<double>();
    } else if (std::find(ownKeys.begin(), ownKeys.end(), key) == ownKeys.end()) {
      // Keys in `ownKeys` pass without a look at their values, which are left to the caller.
      throw SettingsError(fmt::format("unknown key {}", where));
    }
  }
  return behaviour;
}

}  // namespace platform
