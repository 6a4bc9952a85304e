/*
 * Turns text and keys into sealed and opened bytes through OpenSSL, with Base64 as the outer form
 * of ciphertext. AES encryption runs the cipher and then encodes; AES and RSA decryption decode
 * first and then open the bytes. The random helpers all draw from RandomBytes, and both digests
 * share one hex writer. Sealing and opening report failure as an empty optional, while digests,
 * randomness and the making, reading or writing of RSA keys throw. No state is kept between calls
 * except the key that an RsaKey owns.
 */
#include "cipher.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace devserver::cipher {
namespace {

// The AES block size, which is also the length of an AES-128 key and of a CBC IV, so one constant
// sizes all three.
constexpr std::size_t kBlock = 16;

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};

// Text shorter than 16 bytes keeps its zero filling and longer text loses its end: "abc" becomes
// those 3 bytes and 13 zeros, and 20 bytes become the first 16.
std::string Padded16(std::string_view text) {
  std::string out(kBlock, '\0');
  text.copy(out.data(), std::min(text.size(), kBlock));
  return out;
}

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Runs both directions, since OpenSSL's EVP_Cipher calls take the direction as a flag. Padding
// stays at OpenSSL's default, PKCS#7, so the input to encrypt may have any length.
std::optional<std::string> AesRun(bool encrypt, std::string_view input, std::string_view key,
                                  std::string_view iv) {
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  std::string k = Padded16(key), v = Padded16(iv);
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(k), Bytes(v), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds at most one block: 20 bytes encrypt to 32 and 16 bytes also to 32, both within
  // input size plus 16.
  std::string out(input.size() + kBlock, '\0');
  int written = 0, tail = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  // Final writes the last block after what Update wrote. When decrypting it also checks the
  // padding, so damaged input or a wrong key usually fails here.
  if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1) {
    return std::nullopt;
  }
  // Cuts the buffer to the bytes produced, which after decryption leaves the padding out.
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

std::string DigestHex(const EVP_MD* md, std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr) != 1) {
    throw std::runtime_error("digest failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, so that byte 0xAF gives "af".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  // Four characters for every three bytes begun, and one more for the zero byte that
  // EVP_EncodeBlock writes at the end: 5 bytes need 8 + 1. The returned count leaves that zero
  // out, so the resize drops it.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t pad = 0;
  // For "TWE=" the decoder reports 3 bytes and one "=" is counted, which leaves the 2 bytes "Ma".
  if (!text.empty() && text.back() == '=') ++pad;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<std::size_t>(n) - pad);
  return out;
}

std::optional<std::string> AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  auto sealed = AesRun(true, plain, key, iv);
  if (!sealed) return std::nullopt;
  return Base64Encode(*sealed);
}

std::optional<std::string> AesDecrypt(std::string_view base64, std::string_view key, std::string_view iv) {
  auto bytes = Base64Decode(base64);
  // Padded CBC output is at least one block long, so an empty ciphertext cannot come from
  // AesEncrypt.
  if (!bytes || bytes->empty()) return std::nullopt;
  return AesRun(false, *bytes, key, iv);
}

std::string Md5Hex(std::string_view bytes) {
  return DigestHex(EVP_md5(), bytes);
}
std::string Sha256Hex(std::string_view bytes) {
  return DigestHex(EVP_sha256(), bytes);
}

std::string RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    throw std::runtime_error("the random generator failed");
  }
  return out;
}

std::string RandomHex(std::size_t digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string bytes = RandomBytes(digits), out;
  // Takes one random byte per digit and keeps its low four bits; 256 is a multiple of 16, so the
  // digits stay equally likely.
  for (char b : bytes) out += kHex[static_cast<unsigned char>(b) & 15];
  return out;
}

// The bound must not be zero, as it is a divisor. For 10 the limit is 4294967290, a multiple of
// 10, and the few draws from there up are thrown away.
std::uint32_t RandomBelow(std::uint32_t bound) {
  // Rejection sampling keeps every value equally likely.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  for (;;) {
    std::string b = RandomBytes(4);
    std::uint32_t v = 0;
    for (char c : b) v = (v << 8) | static_cast<unsigned char>(c);
    if (v < limit) return v % bound;
  }
}

std::string RandomText(std::size_t count, std::string_view alphabet) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i)
    out += alphabet[RandomBelow(static_cast<std::uint32_t>(alphabet.size()))];
  return out;
}

// Leaves the other key null, so that only one object frees the handle; EVP_PKEY_free accepts null.
RsaKey::RsaKey(RsaKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RsaKey& RsaKey::operator=(RsaKey&& other) noexcept {
  // The key held before goes to the other object, whose destructor frees it.
  std::swap(key_, other.key_);
  return *this;
}

RsaKey::~RsaKey() {
  EVP_PKEY_free(key_);
}

RsaKey RsaKey::Generate(int bits) {
  EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned int>(bits));
  if (!key) throw std::runtime_error("could not make an RSA key");
  return RsaKey(key);
}

RsaKey RsaKey::FromPrivatePem(std::string_view pem) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
  if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
    // A readable key of another type, such as an EC key, is freed before the throw because no
    // RsaKey owns it yet.
    EVP_PKEY_free(key);
    throw std::runtime_error("the request key file holds no RSA private key");
  }
  return RsaKey(key);
}

std::string RsaKey::PrivatePem() const {
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key_, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    throw std::runtime_error("could not write the RSA key");
  }
  // The pointer is into the BIO's own memory, so the text is copied out before the BIO is freed.
  char* data = nullptr;
  long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

std::string RsaKey::PublicKeyBase64() const {
  // Given a null pointer, i2d_PUBKEY allocates the buffer itself, and it has to go back through
  // OPENSSL_free.
  unsigned char* der = nullptr;
  int size = i2d_PUBKEY(key_, &der);
  if (size <= 0) throw std::runtime_error("could not write the RSA public key");
  std::string out =
      Base64Encode(std::string_view(reinterpret_cast<char*>(der), static_cast<std::size_t>(size)));
  OPENSSL_free(der);
  return out;
}

std::optional<std::string> RsaKey::Decrypt(std::string_view base64) const {
  auto sealed = Base64Decode(base64);
  if (!sealed || sealed->empty()) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(key_, nullptr));
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
    return std::nullopt;
  }
  std::size_t size = 0;
  const auto* in = reinterpret_cast<const unsigned char*>(sealed->data());
  // With no output buffer this call only gives an upper bound, the modulus length: 256 bytes for a
  // 2048-bit key. The second call sets the real length, to which the text is then cut.
  if (EVP_PKEY_decrypt(ctx.get(), nullptr, &size, in, sealed->size()) != 1) return std::nullopt;
  std::string out(size, '\0');
  if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size, in, sealed->size()) !=
      1) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

}  // namespace devserver::cipher
