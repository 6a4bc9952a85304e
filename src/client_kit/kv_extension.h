#pragma once

// Typed getters over reply data. Generic in the target type, so this header needs the full JSON
// library; include it from source files only.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

// A reply value that cannot be given the type asked for. Handlers let it end their callback.
class KvConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads values of a string-keyed JSON object (a reply's `data`, or an object inside it) as the type the
// caller asks for. A missing key never fails: the "Safe" members give the type's default (0, false,
// nothing), the "Promise" members a new, empty value. A present value that cannot be converted raises
// KvConversionError (or the JSON reader's error for text that is not JSON).
class KvExtension {
 public:
  using Dict = nlohmann::ordered_json;

  // The general scalar conversion: numbers to integers with a range check, numbers to bool as "not
  // zero", texts parsed as decimal numbers or "True"/"False" in any case, scalars to their plain text.
  template <class T>
  static T Convert(const Dict& value);

  template <class T>
  static T SafeValueOf(const Dict* dict, std::string_view key) {
    T value{};
    SafeGetValue(dict, key, value);
    return value;
  }
  // True when the key is present (also with a null value).
  template <class T>
  static bool SafeGetValue(const Dict* dict, std::string_view key, T& value) {
    value = T{};
    const Dict* found = Find(dict, key);
    if (!found) return false;
    if (!found->is_null()) value = Convert<T>(*found);
    return true;
  }
  template <class T>
  static T PromiseValueOf(const Dict* dict, std::string_view key) {
    return SafeValueOf<T>(dict, key);
  }
  template <class T>
  static bool PromiseGetValue(const Dict* dict, std::string_view key, T& value) {
    return SafeGetValue(dict, key, value);
  }

  // The value's text (a nested node's JSON text, a text unchanged) read as JSON into T.
  template <class T>
  static std::optional<T> SafeDeserializeOf(const Dict* dict, std::string_view key) {
    std::optional<T> value;
    SafeDeserializeValue(dict, key, value);
    return value;
  }
  template <class T>
  static bool SafeDeserializeValue(const Dict* dict, std::string_view key, std::optional<T>& value) {
    value.reset();
    const Dict* found = Find(dict, key);
    if (!found) return false;
    if (!found->is_null()) value = Parse<T>(*found);
    return true;
  }
  template <class T>
  static T PromiseDeserializeOf(const Dict* dict, std::string_view key) {
    T value{};
    PromiseDeserializeValue(dict, key, value);
    return value;
  }
  template <class T>
  static bool PromiseDeserializeValue(const Dict* dict, std::string_view key, T& value) {
    std::optional<T> parsed;
    const bool present = SafeDeserializeValue(dict, key, parsed);
    value = parsed ? std::move(*parsed) : T{};
    return present;
  }

  // An empty map for an empty text; nothing for the JSON null; otherwise the object's entries.
  template <class T>
  static std::optional<std::map<std::string, T>> JsonToDictionary(std::string_view json) {
    std::map<std::string, T> out;
    if (json.empty()) return out;
    Dict parsed = Dict::parse(json);
    if (parsed.is_null()) return std::nullopt;
    if (!parsed.is_object()) throw KvConversionError("not a JSON object");
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
      out.emplace(it.key(), it.value().is_null() ? T{} : Convert<T>(it.value()));
    return out;
  }
  template <class T>
  static std::optional<T> JsonToObj(std::string_view json) {
    try {
      Dict parsed = Dict::parse(json);
      if (parsed.is_null()) return std::nullopt;
      return Read<T>(parsed);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  // The entry `key` of `dict`; nullptr when there is no map, it is not an object, or the key is missing.
  static const Dict* Find(const Dict* dict, std::string_view key);
  // Whether `dict` holds `key` (with any value).
  static bool Has(const Dict* dict, std::string_view key) { return Find(dict, key) != nullptr; }

 private:
  template <class T>
  static T Parse(const Dict& value) {
    Dict parsed = value.is_string() ? Dict::parse(value.get_ref<const std::string&>()) : value;
    if (parsed.is_null()) return T{};
    return Read<T>(parsed);
  }
  template <class T>
  static T Read(const Dict& parsed) {
    if constexpr (std::is_same_v<T, Dict>) {
      if (!parsed.is_object()) throw KvConversionError("not a JSON object: " + parsed.dump());
      return parsed;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      return Convert<T>(parsed);
    } else {
      return parsed.get<T>();
    }
  }
};

template <>
int KvExtension::Convert<int>(const Dict& value);
template <>
std::int64_t KvExtension::Convert<std::int64_t>(const Dict& value);
template <>
bool KvExtension::Convert<bool>(const Dict& value);
template <>
double KvExtension::Convert<double>(const Dict& value);
template <>
std::string KvExtension::Convert<std::string>(const Dict& value);
template <>
KvExtension::Dict KvExtension::Convert<KvExtension::Dict>(const Dict& value);

// Parses a whole decimal integer text ("12", " -3 "); raises KvConversionError otherwise.
std::int64_t ParseDecimal(std::string_view text);
// "True" or "False" in any letter case; raises KvConversionError otherwise.
bool ParseFlag(std::string_view text);
