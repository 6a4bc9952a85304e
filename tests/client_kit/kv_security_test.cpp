#include "client_kit/kv_security.h"

#include <memory>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

// Expected values made with the openssl command line, e.g.
//   printf '%s' '{"device":"abc"}' | openssl enc -aes-128-cbc -K <key bytes, zero-filled> -iv <iv bytes>
//   -base64 -A
constexpr const char* kIv = "QuobbetonIv12345";

struct AesCase {
  const char* content;
  const char* password;
  const char* sealed;
};

TEST(KvSecurityTest, AesMatchesReferenceVectorsBothWays) {
  const AesCase cases[] = {
      {R"({"device":"abc"})", "0123456789abcdef", "+jCnkuCv0HilFO7CpbH0SivTwnftQs6BreUS/iWSsd4="},
      // A short password is zero-filled, a long one cut at 16 bytes.
      {R"({"device":"abc"})", "short", "J3itw860rxPxbF6241dbH07tRpORL49o7q7yNpyuIks="},
      {R"({"device":"abc"})", "0123456789abcdefXYZ", "+jCnkuCv0HilFO7CpbH0SivTwnftQs6BreUS/iWSsd4="},
      {"星星宝箱 tasks ✓", "0123456789abcdef", "WZ6vzk0XA8McNB79787QNv3K0+aCedGpaoaDRBOElBk="},
      {"x", "k", "VMZnv1QRLXFvYJZTMbW3XA=="},
  };
  for (const AesCase& c : cases) {
    EXPECT_EQ(KvSecurity::AESEncrypt(c.content, c.password, kIv), c.sealed)
        << c.content << " / " << c.password;
    EXPECT_EQ(KvSecurity::AESDecrypt(c.sealed, c.password, kIv), c.content) << c.sealed;
  }
}

TEST(KvSecurityTest, Md5MatchesReferenceVectors) {
  EXPECT_EQ(KvSecurity::Md5Encrypt("hello"), "5d41402abc4b2a76b9719d911017c592");
  EXPECT_EQ(KvSecurity::Md5Encrypt("星星宝箱"), "a2b4b871726b85147e5d64d0f9db398f");
}

TEST(KvSecurityTest, EmptyOrUnusableInputGivesNothing) {
  EXPECT_FALSE(KvSecurity::AESEncrypt("", "key", kIv));
  EXPECT_FALSE(KvSecurity::AESEncrypt("text", "", kIv));
  EXPECT_FALSE(KvSecurity::AESDecrypt("", "key", kIv));
  EXPECT_FALSE(KvSecurity::AESDecrypt("not base64!", "0123456789abcdef", kIv));
  // Right Base64, wrong key: the padding does not check out.
  EXPECT_FALSE(
      KvSecurity::AESDecrypt("+jCnkuCv0HilFO7CpbH0SivTwnftQs6BreUS/iWSsd4=", "fedcba9876543210", kIv));
  EXPECT_FALSE(KvSecurity::Md5Encrypt(""));
  EXPECT_FALSE(KvSecurity::RSAEncrypt("", "MIIB"));
  EXPECT_FALSE(KvSecurity::RSAEncrypt("text", "not a key"));
  EXPECT_FALSE(KvSecurity::FormatRSAKey("bm90IGEga2V5"));
}

// A public key made with `openssl genpkey`; modulus from `openssl rsa -pubin -modulus`.
constexpr const char* kPublicKey =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAz7tbWO+VLtgNcpb00cYzXALFJ0kzni+"
    "EJJrXwISFimIvRdgYPtomWHFGvPW8tTDujrCB"
    "HwaXKAaSzjn5Pm/Fbd6UGYOJ1NP/"
    "+LHGynzIU0CtkS7gvIqKtIEuL2SurYiBaHKoYRmI4qPR6yfQLiVl9LdMKjYK4q6HZEHYjDi2xzr14IQzGw4j"
    "eZhg8ubtTwKn7Xcx1E/"
    "ucXvovyYuMH4ukkRk3KnwJmkDJk98yO4TWvekAnAJCaeWYj9T3HTGIWVoXuucvnxHUWJIfk5rxt7S163tqEleCAhpgGFS"
    "L0qE4khh8OezEVI3QQq2x+LVxZnZYTdyMK9iCaTe1bZApDFLxwIDAQAB";
constexpr const char* kModulus =
    "z7tbWO+VLtgNcpb00cYzXALFJ0kzni+EJJrXwISFimIvRdgYPtomWHFGvPW8tTDujrCBHwaXKAaSzjn5Pm/Fbd6UGYOJ1NP/"
    "+LHGynzIU0CtkS7g"
    "vIqKtIEuL2SurYiBaHKoYRmI4qPR6yfQLiVl9LdMKjYK4q6HZEHYjDi2xzr14IQzGw4jeZhg8ubtTwKn7Xcx1E/"
    "ucXvovyYuMH4ukkRk3KnwJmkD"
    "Jk98yO4TWvekAnAJCaeWYj9T3HTGIWVoXuucvnxHUWJIfk5rxt7S163tqEleCAhpgGFSL0qE4khh8OezEVI3QQq2x+"
    "LVxZnZYTdyMK9iCaTe1bZA"
    "pDFLxw==";

TEST(KvSecurityTest, FormatRsaKeyGivesModulusAndExponent) {
  std::string expected =
      fmt::format("<RSAKeyValue><Modulus>{}</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>", kModulus);
  EXPECT_EQ(KvSecurity::FormatRSAKey(kPublicKey), expected);
}

TEST(KvSecurityTest, RsaEncryptOpensWithThePrivateKey) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
  ASSERT_TRUE(key);
  unsigned char* der = nullptr;
  const int size = i2d_PUBKEY(key.get(), &der);
  std::string spki(4 * ((size + 2) / 3) + 1, '\0');
  spki.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(spki.data()), der, size));
  OPENSSL_free(der);

  const std::string sign = "wFz1mN0b2c3d4e5f6g7h8i9j0kLmNoPqRsTuVwXyZ0a1b2c3=";
  auto sealed = KvSecurity::RSAEncrypt(sign, spki);
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->size(), 344u);
  EXPECT_NE(KvSecurity::RSAEncrypt(sign, spki), sealed) << "PKCS#1 v1.5 padding is random";

  // 344 Base64 characters decode to 256 bytes and two of padding.
  std::string raw(258, '\0');
  ASSERT_EQ(EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                            reinterpret_cast<const unsigned char*>(sealed->data()),
                            static_cast<int>(sealed->size())),
            258);
  raw.resize(256);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                  EVP_PKEY_CTX_free);
  ASSERT_EQ(EVP_PKEY_decrypt_init(ctx.get()), 1);
  ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING), 1);
  std::string plain(256, '\0');
  std::size_t plainSize = plain.size();
  ASSERT_EQ(EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &plainSize,
                             reinterpret_cast<const unsigned char*>(raw.data()), raw.size()),
            1);
  plain.resize(plainSize);
  EXPECT_EQ(plain, sign);
}

}  // namespace
