#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::desktop {

// Creates `folder` and any missing parents; the folders it creates are readable by the owner only.
// Returns an empty text on success, else why not.
std::string CreatePrivateFolders(const std::filesystem::path& folder);

// Replaces `file` with `bytes`: written to a temporary file beside it, flushed to disk, renamed over the
// old one, and the folder flushed, so that a crash at any point leaves the old or the new content. The file
// is readable by the owner only. Returns an empty text on success, else why not.
std::string WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// Moves a damaged file aside as "<name>.damaged" (or "<name>.damaged.2" and so on when that is taken),
// returning the new path, or an empty path when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file);

// Holds an exclusive advisory lock on a lock file for as long as it lives, so that two copies of the game
// on one data folder take turns. When the lock file cannot be opened it goes on without the lock.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace platform::desktop
