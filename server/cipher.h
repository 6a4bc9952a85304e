#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <openssl/types.h>

namespace devserver {

// The server's half of the request cipher: AES-128-CBC under a text key, RSA with the private key,
// digests, Base64 and random text. Kept apart from the game's copy so that both sides are checked
// against each other.
namespace cipher {

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

// The key is the text's bytes in 16 zero bytes (cut or zero-filled); the IV likewise.
std::optional<std::string> AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesDecrypt(std::string_view base64, std::string_view key, std::string_view iv);

std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

// Random bytes from OpenSSL; throws std::runtime_error when the generator fails.
std::string RandomBytes(std::size_t count);
std::string RandomHex(std::size_t digits);
// `count` characters drawn uniformly from `alphabet`.
std::string RandomText(std::size_t count, std::string_view alphabet);
std::uint32_t RandomBelow(std::uint32_t bound);

// An RSA key pair held by the server.
class RsaKey {
 public:
  RsaKey(const RsaKey&) = delete;
  RsaKey& operator=(const RsaKey&) = delete;
  RsaKey(RsaKey&& other) noexcept;
  RsaKey& operator=(RsaKey&& other) noexcept;
  ~RsaKey();

  static RsaKey Generate(int bits);
  // Throws std::runtime_error when the text is no private key.
  static RsaKey FromPrivatePem(std::string_view pem);

  std::string PrivatePem() const;
  // Base64 of the DER SubjectPublicKeyInfo.
  std::string PublicKeyBase64() const;
  // RSAES-PKCS1-v1_5 of Base64 ciphertext; nothing when it does not decrypt.
  std::optional<std::string> Decrypt(std::string_view base64) const;

 private:
  explicit RsaKey(EVP_PKEY* key) : key_(key) {}
  EVP_PKEY* key_ = nullptr;
};

}  // namespace cipher
}  // namespace devserver
