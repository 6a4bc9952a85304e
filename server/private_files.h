#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace devserver {

// Files of the data folder, readable by their owner only. Several servers may share one folder (two
// copies of the game), so every write goes to a temporary file of its own in the same folder first, and
// a reader never sees half a file.

// Puts `text` in `file`, replacing what was there; the last writer wins. Throws std::runtime_error.
void ReplacePrivateFile(const std::filesystem::path& file, const std::string& text);

// Puts `text` in `file` only if no file is there yet, and gives what `file` then holds: `text`, or what
// another writer put there first. Throws std::runtime_error.
std::string CreatePrivateFileOnce(const std::filesystem::path& file, const std::string& text);

std::string ReadWholeFile(const std::filesystem::path& file);

// Makes `file` readable by its owner only, creating it empty when `create` and it is missing. Throws
// std::runtime_error.
void MakePrivate(const std::filesystem::path& file, bool create);

// Moves a damaged file aside as "<name>.damaged" (or "<name>.damaged.2" and so on), so that it can be
// looked at, and gives its new name; an empty path when it is gone already (another server moved it).
std::filesystem::path SetAside(const std::filesystem::path& file);

// A file of the data folder that cannot be read as what it should hold, named with what to do about it.
struct DamagedFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace devserver
