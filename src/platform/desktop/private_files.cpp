#include "platform/desktop/private_files.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::desktop {
namespace {

std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string CreatePrivateFolders(const std::filesystem::path& folder) {
  std::filesystem::path current;
  for (const auto& part : folder) {
    current /= part;
    if (::mkdir(current.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return ErrnoText("cannot create", current);
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return "not a folder: " + folder.string();
  return {};
}

std::string WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes) {
  // One temporary name per process and write, so that two writers never share a temporary file.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = file;
  temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return ErrnoText("cannot create", temp);
  std::string error;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0 && error.empty()) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) error = ErrnoText("cannot write", temp);
    data += written > 0 ? written : 0;
    left -= written > 0 ? static_cast<std::size_t>(written) : 0;
  }
  if (error.empty() && ::fsync(fd) != 0) error = ErrnoText("cannot flush", temp);
  if (::close(fd) != 0 && error.empty()) error = ErrnoText("cannot close", temp);
  if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0) error = ErrnoText("cannot replace", file);
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return error;
  }
  // The rename is durable only once the folder itself is on disk.
  std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

std::filesystem::path SetAside(const std::filesystem::path& file) {
  std::filesystem::path target = file;
  target += ".damaged";
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n) {
    target = file;
    target += ".damaged." + std::to_string(n);
  }
  if (::rename(file.c_str(), target.c_str()) != 0) return {};
  return target;
}

FileLock::FileLock(const std::filesystem::path& lockFile) {
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform::desktop
