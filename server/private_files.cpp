/*
 * Writes, creates, protects and sets aside files through POSIX calls. Both writers go through
 * WriteTemporary, which leaves a complete, synced file beside the target; ReplacePrivateFile then
 * renames it over the target, while CreatePrivateFileOnce links it there, so that a file already
 * in place wins. The temporary file must share the target's folder, because neither rename nor
 * link works across file systems.
 */
#include "private_files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devserver {

namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument, since a clean-up call such as unlink may change errno
// before the message is built.
std::runtime_error Failure(const std::string& what, const fs::path& path, int error) {
  return std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// A temporary file beside `file`, named for this process and write, holding `text`. A leftover of the
// same name can only be from a process that is gone, and is written over.
fs::path WriteTemporary(const fs::path& file, const std::string& text) {
  // Atomic, so that two threads writing the same file get different names: the first write of
  // process 412 to a.json goes to a.json.tmp.412.0, the next to a.json.tmp.412.1.
  static std::atomic<unsigned> counter{0};
  fs::path temporary = file;
  temporary += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw Failure("cannot create", temporary, errno);
  int error = 0;
  // write may take fewer bytes than it was given, so each turn goes on from `done`; EINTR leaves
  // `done` alone and tries again. Empty text skips the loop and gives an empty file.
  for (std::size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  // Synced before the caller gives the file its final name, so that a crash cannot leave that name
  // on content that never reached the disk.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Closed after a failure too, and the first error is the one kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    throw Failure("cannot write", temporary, error);
  }
  return temporary;
}

}  // namespace

void ReplacePrivateFile(const fs::path& file, const std::string& text) {
  const fs::path temporary = WriteTemporary(file, text);
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw Failure("cannot replace", file, error);
  }
}

std::string CreatePrivateFileOnce(const fs::path& file, const std::string& text) {
  const fs::path temporary = WriteTemporary(file, text);
  // A link, unlike a rename, fails where a file is already in place.
  const int error = ::link(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
  ::unlink(temporary.c_str());
  if (error == 0) return text;
  if (error != EEXIST) throw Failure("cannot create", file, error);
  // Another writer was first: its content is the answer and `text` is dropped.
  return ReadWholeFile(file);
}

void MakePrivate(const fs::path& file, bool create) {
  // O_NOFOLLOW makes a symbolic link fail here, so that the mode of the file it points to is not
  // changed.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
  if (fd < 0) {
    if (errno == ENOENT && !create) return;
    throw Failure("cannot open", file, errno);
  }
  struct stat status {};
  // Only group and other rights are taken away: 0644 has 0044 in the tested bits and becomes 0600,
  // while 0400 is left as it is. Working on the descriptor keeps the check and the change on the
  // same file.
  const int error = ::fstat(fd, &status) != 0                  ? errno
                    : (status.st_mode & 0077) == 0             ? 0
                    : ::fchmod(fd, status.st_mode & 0700) != 0 ? errno
                                                               : 0;
  ::close(fd);
  if (error != 0) throw Failure("cannot make private", file, error);
}

fs::path SetAside(const fs::path& file) {
  fs::path target = file;
  target += ".damaged";
  std::error_code error;
  // With ".damaged" and ".damaged.2" taken, the third name tried is ".damaged.3". An error from
  // exists ends the search, and the rename then decides.
  for (int n = 2; fs::exists(target, error) && n < 1000; ++n) {
    target = file;
    target += ".damaged." + std::to_string(n);
  }
  if (::rename(file.c_str(), target.c_str()) == 0) return target;
  if (errno == ENOENT) return {};
  throw Failure("cannot move aside", file, errno);
}

std::string ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::stringstream s;
  // An empty file inserts nothing and only sets the stream's fail flag; str() still gives an empty
  // string.
  s << in.rdbuf();
  return s.str();
}

}  // namespace devserver
