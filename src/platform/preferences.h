#pragma once

#include <string>

namespace platform {

// The player's key-value store: integers, floats and texts kept across runs. A key holds one kind of
// value; reading it as another kind gives the default, as does a key that was never set.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes pending changes now; they are otherwise written at the end of the frame in which they were made.
  virtual void Save() = 0;
};

}  // namespace platform
