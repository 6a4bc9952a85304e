#pragma once

#include <optional>
#include <string>
#include <string_view>

// The cipher and digest primitives of the request envelope. An empty input counts as absent, and
// every primitive gives nothing for it (or for input it cannot use) instead of throwing.
class KvSecurity {
 public:
  // AES-128-CBC with PKCS#7 padding, Base64 out. The key is the password's bytes copied into 16 zero
  // bytes (cut when longer); the IV is taken the same way.
  static std::optional<std::string> AESEncrypt(std::string_view content, std::string_view password,
                                               std::string_view iv);
  static std::optional<std::string> AESDecrypt(std::string_view content, std::string_view password,
                                               std::string_view iv);

  // RSAES-PKCS1-v1_5 under the Base64 SubjectPublicKeyInfo key, Base64 out.
  static std::optional<std::string> RSAEncrypt(std::string_view content, std::string_view publicKey);

  // "<RSAKeyValue><Modulus>..</Modulus><Exponent>..</Exponent></RSAKeyValue>" with both numbers as the
  // Base64 of their unsigned big-endian bytes.
  static std::optional<std::string> FormatRSAKey(std::string_view b64key);

  // Lower-case hexadecimal MD5, 32 characters.
  static std::optional<std::string> Md5Encrypt(std::string_view content);
};
