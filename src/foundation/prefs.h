#pragma once

#include <string>

#include "platform/preferences.h"

// The stored preferences as the game reads them: integers, floats and texts by key. The app binds the
// platform's preference store at start; with none bound, reads give the defaults and writes are dropped.
class Prefs {
 public:
  static void Bind(platform::Preferences* store) { store_ = store; }
  static bool HasKey(const std::string& key) { return store_ && store_->HasKey(key); }
  static int GetInt(const std::string& key, int fallback = 0) {
    return store_ ? store_->GetInt(key, fallback) : fallback;
  }
  static float GetFloat(const std::string& key, float fallback = 0.0f) {
    return store_ ? store_->GetFloat(key, fallback) : fallback;
  }
  static std::string GetString(const std::string& key, const std::string& fallback = "") {
    return store_ ? store_->GetString(key, fallback) : fallback;
  }
  static void SetInt(const std::string& key, int value) {
    if (store_) store_->SetInt(key, value);
  }
  static void SetFloat(const std::string& key, float value) {
    if (store_) store_->SetFloat(key, value);
  }
  static void SetString(const std::string& key, const std::string& value) {
    if (store_) store_->SetString(key, value);
  }
  static void DeleteKey(const std::string& key) {
    if (store_) store_->DeleteKey(key);
  }
  static void Save() {
    if (store_) store_->Save();
  }

 private:
  static inline platform::Preferences* store_ = nullptr;
};
