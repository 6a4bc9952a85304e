#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/wire_records.h"

// Seals request bodies with the request envelope's cipher scheme, for a given user id.
class SafetyManager {
 public:
  // Nothing for an empty `content`. The sign holds the application identifier, `uid`, the time and a
  // random number; its last 16 characters are the body's key, and it travels RSA-enciphered in "reqTag".
  // Throws when the sign cannot be made or the public key cannot be used.
  static std::optional<ReqUserInfo> GetSafetyInfo(const std::string& content, const std::string& uid);

  // The request key and IV applied to `str` directly; nothing calls these. Each throws when the cipher
  // fails (an empty text, an unusable key, or text that is not sealed under the key).
  static std::string Encrypt_AES(const std::string& str);
  // Encrypt_AES, with each "+" written "%2B" for a form; `userId` is not used.
  static std::string EncryptProcess_AES(const std::string& str, const std::string& userId);
  static std::string Decrypt_AES(const std::string& str);
  // `n` characters drawn from kIvAlphabet by a generator seeded with the milliseconds of the clock; they
  // become _aesKetByte.
  static std::string GetIv(int n);

  // Texts are UTF-8 throughout.
  static constexpr const char* Encoding_UTF8 = "UTF-8";
  static constexpr std::string_view kIvAlphabet =
      "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ0123456789_";
  // The last bytes GetIv made; nothing reads them.
  static inline std::vector<unsigned char> _aesKetByte = {0x51, 0x75, 0x6f, 0x62, 0x62, 0x65, 0x74, 0x6f,
                                                          0x6e, 0x2d, 0x69, 0x76, 0x2d, 0x31, 0x36, 0x21};
};

namespace sealing {

// The RSA helper of the sealing: encryption under a Base64 SubjectPublicKeyInfo key. It lives in a
// namespace because OpenSSL claims the global name.
class RSA {
 public:
  // A key pair as Base64 texts: a SubjectPublicKeyInfo and a PrivateKeyInfo.
  struct RSAKEY {
    std::string PublicKey;
    std::string PrivateKey;
  };
  static constexpr const char* Encoding_UTF8 = SafetyManager::Encoding_UTF8;

  // RSAES-PKCS1-v1_5 of the UTF-8 bytes of `data`, Base64 out. Carriage returns, line feeds and spaces
  // in `publicKey` are ignored. Throws std::runtime_error when the key is unusable or `data` too long.
  static std::string EncryptByPublicKey(const std::string& data, const std::string& publicKey);
};

}  // namespace sealing
