#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Conversions between JSON text and maps, lists and records (records read themselves with nlohmann's
// from_json). The JSON null gives nothing; parse errors reach the caller.
namespace JsonManager {

template <class T>
std::optional<std::map<std::string, T>> JsonToDictionary(const std::string& json) {
  auto parsed = nlohmann::json::parse(json);
  if (parsed.is_null()) return std::nullopt;
  return parsed.get<std::map<std::string, T>>();
}

template <class T>
std::optional<std::vector<T>> JsonToList(const std::string& json) {
  auto parsed = nlohmann::json::parse(json);
  if (parsed.is_null()) return std::nullopt;
  return parsed.get<std::vector<T>>();
}

template <class T>
std::optional<T> JsonToObj(const std::string& json) {
  try {
    auto parsed = nlohmann::json::parse(json);
    return parsed.get<T>();
  } catch (const nlohmann::json::type_error&) {
    return std::nullopt;
  }
}

// Compact text, keys in insertion order.
inline std::string ObjToJson(const nlohmann::ordered_json& obj) {
  return obj.dump();
}

template <class V>
std::string DicToJson(const std::vector<std::pair<std::string, V>>& map) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (auto& [key, value] : map) out[key] = value;
  return out.dump();
}

}  // namespace JsonManager
