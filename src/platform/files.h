#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The application's private, persistent data folder and the files shipped with the application. Every
// path given is either relative to the data folder or an absolute path inside it; anything that would
// lead out of it is refused.
class Files {
 public:
  virtual ~Files() = default;

  // The data folder as the game composes paths from it: its names are appended directly ("/ImageDir/").
  virtual std::string persistentDataPath() const = 0;
  // The absolute path of `path` inside the data folder, or nothing when it would lead outside.
  virtual std::optional<std::filesystem::path> Resolve(std::string_view path) const = 0;

  virtual bool Exists(std::string_view path) const = 0;
  virtual std::optional<std::string> ReadFile(std::string_view path) const = 0;
  // Replaces the file with `bytes` so that a crash leaves either the old or the new content; readable by
  // the owner only. False (with a log line) when it could not be written.
  virtual bool WriteFileAtomic(std::string_view path, std::string_view bytes) = 0;
  virtual bool CreateDirectory(std::string_view path) = 0;

  // The address of the folder of files shipped with the application, to which their names are appended.
  virtual std::string streamingAssetsPath() const = 0;
  // Reads a shipped file by its address; nothing when it is missing or lies outside that folder.
  virtual std::optional<std::string> ReadShipped(std::string_view address) const = 0;
};

}  // namespace platform
