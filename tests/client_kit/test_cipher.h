#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "client_kit/kv_networking.h"
#include "client_kit/kv_security.h"
#include "platform/settings.h"

// A request cipher made for one test, with the private half kept, so that a test can open what the
// request layer seals.
class TestCipher {
 public:
  TestCipher() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, 2048);
    EVP_PKEY* key = nullptr;
    EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    key_.reset(key);
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    std::string bytes(reinterpret_cast<char*>(der), length);
    OPENSSL_free(der);
    std::string b64(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    b64.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                               reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size())));
    settings_ = {"0123456789abcdef", "fedcba9876543210", b64, "|", "#@#"};
  }

  const platform::CipherSettings& settings() const { return settings_; }

  // The RSA-sealed text of a "reqTag".
  std::optional<std::string> OpenTag(const std::string& tag) const {
    std::string sealed(tag.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(sealed.data()),
                            reinterpret_cast<const unsigned char*>(tag.data()), static_cast<int>(tag.size()));
    if (n < 256) return std::nullopt;
    sealed.resize(256);  // a 2048-bit key's block; the rest is Base64 padding
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_.get(), nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    size_t outLength = 256;
    std::string out(outLength, '\0');
    const int ok = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outLength,
                                    reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size());
    EVP_PKEY_CTX_free(ctx);
    if (ok != 1) return std::nullopt;
    out.resize(outLength);
    return out;
  }

  // The keys of a request from its "reqTag" and "reqBody", checked against its "reqID"; nothing when
  // any part does not hold.
  std::optional<nlohmann::ordered_json> OpenKeys(const std::string& tag, const std::string& body,
                                                 const std::string& id) const {
    auto sign = OpenTag(tag);
    if (!sign || sign->size() < 16) return std::nullopt;
    auto json = KvSecurity::AESDecrypt(body, sign->substr(sign->size() - 16), settings_.iv);
    if (!json) return std::nullopt;
    if (KvSecurity::Md5Encrypt(body + settings_.digestSeparator + *json) != id) return std::nullopt;
    return nlohmann::ordered_json::parse(*json);
  }

 private:
  struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };
  std::unique_ptr<EVP_PKEY, Free> key_;
  platform::CipherSettings settings_;
};
