#pragma once

#include <filesystem>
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

}  // namespace devserver
