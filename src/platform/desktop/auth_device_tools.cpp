#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/rand.h>
#include <unistd.h>

#include "engine/log.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/private_files.h"
#include "platform/device.h"

namespace platform {
namespace {

constexpr const char* kIdentityFile = "device-identity";

bool IsIdentity(const std::string& text) {
  // xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx, lower-case hexadecimal, as it is made and sent.
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = text[i];
    if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')))
      return false;
  }
  return true;
}

// A random (version 4) identifier, as an advertising identity looks.
std::string NewIdentity() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("no random bytes for a device identity");
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
  std::string hex;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) hex += '-';
    hex += fmt::format("{:02x}", b[i]);
  }
  return hex;
}

// The identity as the file may hold it: in either letter case, with space around it.
std::string Normalised(const std::string& text) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  auto first = std::find_if_not(text.begin(), text.end(), space);
  auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), space).base();
  std::string identity(first, last);
  for (char& c : identity) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return identity;
}

}  // namespace

std::string AuthDeviceTools::setupAdParams(const Activity* activity) {
  // A failure carries the call it happened in, as a native stack trace would.
  try {
    return IdentityOf(activity);
  } catch (const std::exception&) {
    std::throw_with_nested(std::runtime_error(std::string(kClassName) + ".setupAdParams(activity)"));
  }
}

std::string AuthDeviceTools::IdentityOf(const Activity* activity) {
  if (!activity) throw std::runtime_error("no current activity");
  if (activity->pluginMissing) throw std::runtime_error("the device-identity plug-in is not installed");
  if (!activity->files) throw std::runtime_error("the activity has no storage");
  auto file = activity->files->Resolve(kIdentityFile);
  if (!file) throw std::runtime_error("the identity file cannot be placed");

  if (auto text = activity->files->ReadFile(kIdentityFile)) {
    std::string identity = Normalised(*text);
    if (IsIdentity(identity)) return identity;
    // No identity can be read from it, so the server cannot know this device: it starts as a new guest.
    std::filesystem::path aside = desktop::SetAside(*file);
    if (aside.empty())
      throw std::runtime_error(std::string(kIdentityFile) + " is damaged and cannot be moved aside");
    engine::Log::Error(
        fmt::format("device identity: {} holds no identity and is set aside as {}; this device plays as a "
                    "new guest. To play "
                    "as before, put the old identity back in {} before the next start",
                    kIdentityFile, aside.filename().string(), kIdentityFile));
  }
  // Written beside the final name and linked into place, which fails when another copy of the game made
  // one first: then both use that one.
  std::string identity = NewIdentity();
  std::filesystem::path temp = *file;
  temp += ".new." + std::to_string(::getpid());
  if (std::string error = desktop::WriteFileAtomic(temp, identity + "\n"); !error.empty())
    throw std::runtime_error(error);
  bool placed = ::link(temp.c_str(), file->c_str()) == 0;
  ::unlink(temp.c_str());
  if (placed) return identity;
  auto other = activity->files->ReadFile(kIdentityFile);
  if (other && IsIdentity(Normalised(*other))) return Normalised(*other);
  throw std::runtime_error("the device identity cannot be stored");
}

}  // namespace platform
