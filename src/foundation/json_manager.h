#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Conversions between JSON text and maps, lists and records, with the request layer's reader (records
// read themselves with their from_json). The JSON null gives nothing; parse errors reach the caller.
namespace JsonManager {

using Json = nlohmann::ordered_json;

// An empty text is an empty map, as it is for the reply readers' KvExtension::JsonToDictionary.
template <class T>
std::optional<std::map<std::string, T>> JsonToDictionary(const std::string& json) {
  if (json.empty()) return std::map<std::string, T>{};
  Json parsed = Json::parse(json);
  if (parsed.is_null()) return std::nullopt;
  return parsed.get<std::map<std::string, T>>();
}

template <class T>
std::optional<std::vector<T>> JsonToList(const std::string& json) {
  Json parsed = Json::parse(json);
  if (parsed.is_null()) return std::nullopt;
  return parsed.get<std::vector<T>>();
}

template <class T>
std::optional<T> JsonToObj(const std::string& json) {
  try {
    Json parsed = Json::parse(json);
    return parsed.get<T>();
  } catch (const nlohmann::json::type_error&) {
    return std::nullopt;
  }
}

// Compact text, keys in insertion order.
inline std::string ObjToJson(const Json& obj) {
  return obj.dump();
}

template <class V>
std::string DicToJson(const std::vector<std::pair<std::string, V>>& map) {
  Json out = Json::object();
  for (auto& [key, value] : map) out[key] = value;
  return out.dump();
}

}  // namespace JsonManager
