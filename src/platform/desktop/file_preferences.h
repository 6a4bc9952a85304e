#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/off_loop.h"
#include "platform/preferences.h"

namespace engine {
class Engine;
}

namespace platform::desktop {

// The preferences as one JSON object in a file of the data folder. Changes are written at the end of the
// frame that made them (or at Save, or when the store goes), by replacing the whole file atomically under
// a lock file, so that a crash leaves the old or the new content and two copies of the game on one data
// folder never interleave their writes: the last to save wins. A file that cannot be read as preferences is
// set aside as "<name>.damaged" and the game starts on defaults; a value of no kind the store has is
// dropped alone, and the file as it was is set aside likewise.
class FilePreferences : public Preferences {
 public:
  // Registers its end-of-frame save with `engine` when one is given.
  FilePreferences(std::filesystem::path file, engine::Engine* engine);
  ~FilePreferences() override;

  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  // Puts the values in the file; gives why not, or an empty text.
  std::string WriteValues() const;
  void Set(const std::string& key, Value value);
  void FlushIfDirty();

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool lastSaveFailed_ = false;
  std::unique_ptr<engine::OffLoop::Registration> poller_;
};

}  // namespace platform::desktop
