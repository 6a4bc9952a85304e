#pragma once

#include <filesystem>

#include "platform/files.h"

namespace platform::desktop {

// The data folder on this machine, created readable by its owner only, and the folder of shipped files
// (assets/streaming), whose address is its plain path.
class DesktopFiles : public Files {
 public:
  // Raises std::runtime_error when the data folder cannot be created.
  DesktopFiles(const std::filesystem::path& dataDir, const std::filesystem::path& streamingDir);

  std::string persistentDataPath() const override { return dataDir_.string(); }
  std::optional<std::filesystem::path> Resolve(std::string_view path) const override;
  bool Exists(std::string_view path) const override;
  std::optional<std::string> ReadFile(std::string_view path) const override;
  bool WriteFileAtomic(std::string_view path, std::string_view bytes) override;
  bool CreateDirectory(std::string_view path) override;
  std::string streamingAssetsPath() const override { return streamingDir_.string(); }
  std::optional<std::string> ReadShipped(std::string_view address) const override;

  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path streamingDir_;
};

// `path` below `root`: relative to it, or absolute and inside it. Nothing for a path that leads out
// (through "..") or holds a NUL.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& root, std::string_view path);

}  // namespace platform::desktop
