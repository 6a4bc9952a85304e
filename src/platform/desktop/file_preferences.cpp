#include "platform/desktop/file_preferences.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "platform/desktop/private_files.h"

namespace platform::desktop {
namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path LockFileOf(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path file, engine::Engine* engine)
    : file_(std::move(file)) {
  Load();
  if (engine)
    poller_ = std::make_unique<engine::OffLoop::Registration>(
        engine->offLoop(), engine::OffLoop::Source{.poll = [this] { FlushIfDirty(); }});
}

FilePreferences::~FilePreferences() {
  poller_.reset();
  FlushIfDirty();
}

void FilePreferences::Load() {
  FileLock lock(LockFileOf(file_));
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;

  std::string why;
  std::optional<std::string> text = engine::ReadFile(file_);
  if (!text) why = "cannot be read";
  std::map<std::string, Value> values;
  if (why.empty()) {
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) why = "is not a JSON object";
    for (auto it = json.begin(); why.empty() && json.is_object() && it != json.end(); ++it) {
      const Json& v = it.value();
      if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
          v.get<std::int64_t>() <= std::numeric_limits<int>::max())
        values[it.key()] = static_cast<int>(v.get<std::int64_t>());
      else if (v.is_number_float())
        values[it.key()] = static_cast<float>(v.get<double>());
      else if (v.is_string())
        values[it.key()] = v.get<std::string>();
      else
        why = "holds \"" + it.key() + "\", which is not an integer, a number or a text";
    }
  }
  if (why.empty()) {
    values_ = std::move(values);
    return;
  }
  std::filesystem::path aside = SetAside(file_);
  engine::Log::Error(
      "preferences: " + file_.filename().string() + " " + why + "; " +
      (aside.empty() ? "it could not be moved aside" : "set aside as " + aside.filename().string()) +
      "; starting from defaults");
}

void FilePreferences::FlushIfDirty() {
  if (dirty_) Save();
}

void FilePreferences::Save() {
  Json json = Json::object();
  for (const auto& entry : values_) std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
  std::string error;
  {
    FileLock lock(LockFileOf(file_));
    error = WriteFileAtomic(file_, json.dump(1));
  }
  if (error.empty()) {
    dirty_ = false;
    lastSaveFailed_ = false;
    return;
  }
  // Still dirty, so it is tried again at the end of the next frame; logged once per run of failures.
  if (!lastSaveFailed_) engine::Log::Error("preferences: not saved: " + error);
  lastSaveFailed_ = true;
}

int FilePreferences::GetInt(const std::string& key, int defaultValue) const {
  auto found = values_.find(key);
  const int* value = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float FilePreferences::GetFloat(const std::string& key, float defaultValue) const {
  auto found = values_.find(key);
  const float* value = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string FilePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = values_.find(key);
  const std::string* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

void FilePreferences::Set(const std::string& key, Value value) {
  // Setting what is already there changes nothing, so it does not cost a write of the file.
  auto [at, added] = values_.try_emplace(key, value);
  if (!added) {
    if (at->second == value) return;
    at->second = std::move(value);
  }
  dirty_ = true;
}

void FilePreferences::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void FilePreferences::SetFloat(const std::string& key, float value) {
  // JSON has no form for these, and a file holding one could not be read back.
  if (!std::isfinite(value)) {
    engine::Log::Warning("preferences: \"" + key + "\" not set: the value is not a finite number");
    return;
  }
  Set(key, value);
}

void FilePreferences::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

bool FilePreferences::HasKey(const std::string& key) const {
  return values_.contains(key);
}

void FilePreferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void FilePreferences::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

}  // namespace platform::desktop
