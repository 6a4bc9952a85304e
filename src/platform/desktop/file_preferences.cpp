/*
 * Holds the preferences in a map in memory and mirrors them to one JSON file. The constructor
 * loads the file; after that the getters and setters touch the map alone, and a setter that
 * changes something raises the dirty flag. The engine's poll and the destructor both go through
 * FlushIfDirty, which saves only when the flag is up, and a failed save leaves it up. Loading and
 * saving each hold the lock file around their disk work.
 */
#include "platform/desktop/file_preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "platform/desktop/private_files.h"

namespace platform::desktop {
namespace {

using Json = nlohmann::ordered_json;

// The lock is a file of its own, "preferences.json.lock" for "preferences.json", because a save
// replaces the preferences file and a lock on that would stay with the replaced one.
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
  // The poll captured `this`, so its registration goes before the last flush and before the
  // members do.
  poller_.reset();
  FlushIfDirty();
}

namespace {

// The value as the store keeps it; nothing when the store has no kind for it.
std::optional<std::variant<int, float, std::string>> ValueOf(const Json& v) {
  constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // The parser stores whole numbers without a minus sign as unsigned, and they count as integers
  // too, so this case must come first. 2147483647 is kept; 3000000000 fails the range check and
  // ends as nothing.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
      return static_cast<int>(v.get<std::uint64_t>());
  } else if (v.is_number_integer()) {
    if (v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax)
      return static_cast<int>(v.get<std::int64_t>());
  } else if (v.is_number_float()) {
    // The check follows the narrowing: 1e300 is finite as a double but does not fit a float, so it
    // is dropped.
    if (std::isfinite(static_cast<float>(v.get<double>()))) return static_cast<float>(v.get<double>());
  } else if (v.is_string()) {
    return v.get<std::string>();
  }
  return std::nullopt;
}

}  // namespace

void FilePreferences::Load() {
  // Held to the end of the load, as the file may be moved aside and rewritten below.
  FileLock lock(LockFileOf(file_));
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;

  std::optional<std::string> text = engine::ReadFile(file_);
  // The last argument turns off exceptions, so malformed text gives a discarded value instead.
  Json json = text ? Json::parse(*text, nullptr, false) : Json();
  if (!text || json.is_discarded() || !json.is_object()) {
    std::filesystem::path aside = SetAside(file_);
    engine::Log::Error(
        "preferences: " + file_.filename().string() + " " +
        (text ? "is not a JSON object" : "cannot be read") + "; " +
        (aside.empty() ? "it could not be moved aside" : "set aside as " + aside.filename().string()) +
        "; starting from defaults");
    return;
  }
  // A value of no kind the store has is dropped alone: the others are the player's settings and progress.
  std::string dropped;
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (auto value = ValueOf(it.value()))
      values_[it.key()] = std::move(*value);
    else
      dropped += (dropped.empty() ? "\"" : ", \"") + it.key() + "\"";
  }
  if (dropped.empty()) return;
  // The file as it was stays beside the mended one, to be looked at.
  std::filesystem::path aside = SetAside(file_);
  std::string outcome = aside.empty() ? "the file could not be set aside"
                                      : "the file as it was is kept as " + aside.filename().string();
  // Written only once the old file is aside; otherwise this load leaves in place the one copy that
  // still holds the dropped values. A failed write marks the store dirty, so the next flush tries
  // again.
  if (std::string error = aside.empty() ? "" : WriteValues(); !error.empty()) {
    outcome += "; not saved: " + error;
    dirty_ = true;
  }
  engine::Log::Error("preferences: " + file_.filename().string() + " held " + dropped +
                     ", not an integer, a number or a text: dropped, the rest kept; " + outcome);
}

// Takes no lock itself: Load and Save call it with theirs held.
std::string FilePreferences::WriteValues() const {
  Json json = Json::object();
  for (const auto& entry : values_) std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
  return WriteFileAtomic(file_, json.dump(1));
}

void FilePreferences::FlushIfDirty() {
  if (dirty_) Save();
}

void FilePreferences::Save() {
  std::string error;
  {
    FileLock lock(LockFileOf(file_));
    error = WriteValues();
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
  // A value of another kind counts as absent: a key last set through SetFloat gives the default
  // here, with no conversion.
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
    // The kind is compared as well as the value, so the int 1 set over the float 1.0 is a change.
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
  // Set even when the store was already empty, unlike DeleteKey, which needs a key to have gone.
  dirty_ = true;
}

}  // namespace platform::desktop
