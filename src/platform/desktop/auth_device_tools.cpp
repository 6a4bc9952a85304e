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
  // xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx, lower-case hexadecimal.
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

std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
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
    std::string identity = Trimmed(*text);
    if (IsIdentity(identity)) return identity;
    std::filesystem::path aside = desktop::SetAside(*file);
    engine::Log::Error(fmt::format(
        "device identity: {} is damaged; {}", kIdentityFile,
        aside.empty() ? "it could not be moved aside" : "set aside as " + aside.filename().string()));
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
  if (other && IsIdentity(Trimmed(*other))) return Trimmed(*other);
  throw std::runtime_error("the device identity cannot be stored");
}

}  // namespace platform
