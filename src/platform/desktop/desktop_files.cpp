/*
 * Keeps file access below two root folders by checking the text of each path. Calls on the data
 * folder go through Resolve, while reads of shipped files call PathInside with the other root; a
 * refused path is logged and comes back as an empty or false result. The helpers that write give
 * an error text, empty on success, which is logged and turned into a bool.
 */
#include "platform/desktop/desktop_files.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/resources.h"
#include "platform/desktop/private_files.h"

namespace platform::desktop {

std::optional<std::filesystem::path> PathInside(const std::filesystem::path& root, std::string_view path) {
  // The system's file calls end a name at a NUL, so the path opened would differ from the one
  // checked.
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  std::filesystem::path p(path);
  std::filesystem::path relative;
  if (p.is_absolute()) {
    // With root /data/game, "/data/game/a/../b" gives "b", while "/data/other" gives "../other"
    // and is refused below.
    relative = p.lexically_normal().lexically_relative(root);
    if (relative.empty()) return std::nullopt;
  } else {
    relative = p.lexically_normal();
  }
  if (relative == ".") return root;
  // Normalising has already resolved inner steps: "a/../b" is now "b" and passes, but "a/../../b"
  // is still "../b".
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  return root / relative;
}

// Both roots are made absolute and normal because PathInside compares them with normalised paths
// part by part, without asking the disk.
DesktopFiles::DesktopFiles(const std::filesystem::path& dataDir, const std::filesystem::path& streamingDir)
    : dataDir_(std::filesystem::absolute(dataDir).lexically_normal()),
      streamingDir_(std::filesystem::absolute(streamingDir).lexically_normal()) {
  // A trailing separator would double up when names beginning with "/" are appended.
  if (!dataDir_.has_filename()) dataDir_ = dataDir_.parent_path();
  if (!streamingDir_.has_filename()) streamingDir_ = streamingDir_.parent_path();
  if (std::string error = CreatePrivateFolders(dataDir_); !error.empty())
    throw std::runtime_error("data folder: " + error);
}

std::optional<std::filesystem::path> DesktopFiles::Resolve(std::string_view path) const {
  auto resolved = PathInside(dataDir_, path);
  if (!resolved) engine::Log::Warning("files: refused a path outside the data folder: " + std::string(path));
  return resolved;
}

bool DesktopFiles::Exists(std::string_view path) const {
  auto file = Resolve(path);
  std::error_code error;
  return file && std::filesystem::exists(*file, error);
}

std::optional<std::string> DesktopFiles::ReadFile(std::string_view path) const {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  return engine::ReadFile(*file);
}

bool DesktopFiles::WriteFileAtomic(std::string_view path, std::string_view bytes) {
  auto file = Resolve(path);
  if (!file) return false;
  // The qualified name reaches the free function; unqualified, it would find this member.
  std::string error = desktop::WriteFileAtomic(*file, bytes);
  if (!error.empty()) engine::Log::Error("files: " + error);
  return error.empty();
}

bool DesktopFiles::CreateDirectory(std::string_view path) {
  auto folder = Resolve(path);
  if (!folder) return false;
  std::string error = CreatePrivateFolders(*folder);
  if (!error.empty()) engine::Log::Error("files: " + error);
  return error.empty();
}

std::optional<std::string> DesktopFiles::ReadShipped(std::string_view address) const {
  auto file = PathInside(streamingDir_, address);
  if (!file) {
    engine::Log::Warning("files: refused an address outside the shipped files: " + std::string(address));
    return std::nullopt;
  }
  return engine::ReadFile(*file);
}

}  // namespace platform::desktop
