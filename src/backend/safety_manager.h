#pragma once

#include <optional>
#include <string>

#include "backend/wire_records.h"

// Seals request bodies with the request envelope's cipher scheme, for a given user id.
class SafetyManager {
 public:
  // Nothing for an empty `content`. The sign holds the application identifier, `uid`, the time and a
  // random number; its last 16 characters are the body's key, and it travels RSA-enciphered in "reqTag".
  // Throws when the sign cannot be made or the public key cannot be used.
  static std::optional<ReqUserInfo> GetSafetyInfo(const std::string& content, const std::string& uid);
};

namespace sealing {

// The RSA helper of the sealing: encryption under a Base64 SubjectPublicKeyInfo key. It lives in a
// namespace because OpenSSL claims the global name.
class RSA {
 public:
  // RSAES-PKCS1-v1_5 of the UTF-8 bytes of `data`, Base64 out. Carriage returns, line feeds and spaces
  // in `publicKey` are ignored. Throws std::runtime_error when the key is unusable or `data` too long.
  static std::string EncryptByPublicKey(const std::string& data, const std::string& publicKey);
};

}  // namespace sealing
