/*
 * Wraps OpenSSL so that callers deal in plain strings. AES goes through one helper in both
 * directions, with Base64 added after sealing and removed before opening. The two RSA methods
 * first turn the key text into an OpenSSL key, which then either encrypts or gives up its modulus
 * and exponent. A failure at some step travels up as an empty optional, and the unique_ptr
 * deleters release the OpenSSL objects on those early returns.
 */
#include "client_kit/kv_security.h"

#include <algorithm>
#include <memory>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

constexpr std::size_t kAesBlock = 16;

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BnFree {
  void operator()(BIGNUM* b) const { BN_free(b); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

std::string Base64(std::string_view bytes) {
  // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
  // writes after the text. For 5 bytes that is 4 * 2 + 1 = 9, and the resize below drops the NUL
  // to leave 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                          static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> Unbase64(std::string_view text) {
  std::string clean;
  std::copy_if(text.begin(), text.end(), std::back_inserter(clean),
               [](char c) { return c != '\r' && c != '\n' && c != ' ' && c != '\t'; });
  // Base64 comes in groups of four. Refusing empty text here also keeps the two reads from the end
  // of `clean` further down within bounds.
  if (clean.empty() || clean.size() % 4 != 0) return std::nullopt;
  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(clean),
                          static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut off here. "TQ==" decodes
  // to 3 bytes, has 2 padding signs and leaves 1 byte.
  std::size_t pad = (clean.back() == '=') + (clean[clean.size() - 2] == '=');
  out.resize(static_cast<std::size_t>(n) - pad);
  return out;
}

// Gives the cipher exactly the 16 bytes it reads for a key or IV. "abc" becomes 3 letters and 13
// zero bytes, while a 20-byte text keeps its first 16.
std::string Padded16(std::string_view text) {
  std::string out(kAesBlock, '\0');
  text.copy(out.data(), std::min(text.size(), kAesBlock));
  return out;
}

std::optional<std::string> Aes(bool encrypt, std::string_view input, std::string_view password,
                               std::string_view iv) {
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  const std::string key = Padded16(password), vector = Padded16(iv);
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(vector), encrypt) != 1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes when encrypting, so one spare block is enough: 16 bytes of input
  // become 32. Decryption shrinks the text, and the final resize trims the buffer to what was
  // written.
  std::string out(input.size() + kAesBlock, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int written = 0, tail = 0;
  // When decrypting, the final call fails if the input is not whole blocks or its padding is
  // wrong, and the caller then gets nothing instead of partial text.
  if (EVP_CipherUpdate(ctx.get(), o, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

PkeyPtr ReadPublicKey(std::string_view b64key) {
  auto der = Unbase64(b64key);
  if (!der) return nullptr;
  // d2i_PUBKEY moves the pointer it is given past what it has read, so it gets a separate one.
  const unsigned char* p = Bytes(*der);
  PkeyPtr key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
  return key;
}

std::optional<std::string> NumberBase64(const EVP_PKEY* key, const char* name) {
  // OpenSSL allocates the number when handed a null pointer, and the caller then owns it, hence
  // the unique_ptr right after the call.
  BIGNUM* raw = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) return std::nullopt;
  std::unique_ptr<BIGNUM, BnFree> number(raw);
  // BN_num_bytes gives the shortest length, without a leading zero byte. The common exponent 65537
  // takes 3 bytes (1, 0, 1) and becomes "AQAB".
  std::string bytes(static_cast<std::size_t>(BN_num_bytes(number.get())), '\0');
  BN_bn2bin(number.get(), reinterpret_cast<unsigned char*>(bytes.data()));
  return Base64(bytes);
}

}  // namespace

std::optional<std::string> KvSecurity::AESEncrypt(std::string_view content, std::string_view password,
                                                  std::string_view iv) {
  if (content.empty() || password.empty()) return std::nullopt;
  auto sealed = Aes(true, content, password, iv);
  if (!sealed) return std::nullopt;
  return Base64(*sealed);
}

std::optional<std::string> KvSecurity::AESDecrypt(std::string_view content, std::string_view password,
                                                  std::string_view iv) {
  if (content.empty() || password.empty()) return std::nullopt;
  auto sealed = Unbase64(content);
  if (!sealed) return std::nullopt;
  return Aes(false, *sealed, password, iv);
}

std::optional<std::string> KvSecurity::RSAEncrypt(std::string_view content, std::string_view publicKey) {
  if (content.empty()) return std::nullopt;
  PkeyPtr key = ReadPublicKey(publicKey);
  if (!key) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
  // Encryption takes two calls: with a null output the first one reports the room needed, and the
  // second fills the buffer and sets the real size. A 2048-bit key gives 256 bytes, or 344
  // characters of Base64, and takes at most 245 bytes of content because the padding needs 11.
  std::size_t size = 0;
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_encrypt(ctx.get(), nullptr, &size, Bytes(content), content.size()) != 1) {
    return std::nullopt;
  }
  std::string out(size, '\0');
  if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size, Bytes(content),
                       content.size()) != 1) {
    return std::nullopt;  // too long for the key, among others
  }
  out.resize(size);
  return Base64(out);
}

std::optional<std::string> KvSecurity::FormatRSAKey(std::string_view b64key) {
  PkeyPtr key = ReadPublicKey(b64key);
  if (!key) return std::nullopt;
  auto modulus = NumberBase64(key.get(), OSSL_PKEY_PARAM_RSA_N);
  auto exponent = NumberBase64(key.get(), OSSL_PKEY_PARAM_RSA_E);
  if (!modulus || !exponent) return std::nullopt;
  return "<RSAKeyValue><Modulus>" + *modulus + "</Modulus><Exponent>" + *exponent +
         "</Exponent></RSAKeyValue>";
}

std::optional<std::string> KvSecurity::Md5Encrypt(std::string_view content) {
  if (content.empty()) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(content.data(), content.size(), digest, &size, EVP_md5(), nullptr) != 1) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // High half of the byte first, then the low half: 0xAF becomes "af".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}
