#include "client_kit/kv_networking.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>

#include "envelope_vectors.h"
#include "test_cipher.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> HeaderNames(const platform::HttpRequest& request) {
  std::vector<std::string> names;
  for (const auto& [name, value] : request.headers) names.push_back(name);
  return names;
}

std::string Header(const platform::HttpRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.headers)
    if (key == name) return value;
  return "<absent>";
}

class EnvelopeTest : public ::testing::Test {
 protected:
  void SetUp() override { KvNetworking::Configure({nullptr, "org.example.quobbeton", cipher.settings()}); }
  void TearDown() override { KvNetworking::Configure({}); }
  static inline TestCipher cipher;
};

TEST_F(EnvelopeTest, KeyedPostCarriesSealedKeysInHeaderOrder) {
  Json keys = Json::object();
  keys["playLevel"] = 3;
  keys["num"] = "0#0";
  keys["name"] = "Zoë";
  const auto request = KvNetworking::MakePostRequest("http://h/p", KvNetworking::MakeRequestDO(keys));

  EXPECT_EQ(HeaderNames(request),
            (std::vector<std::string>{"token", "platform", "Content-Type", "rcs", "reqTag", "reqID"}));
  EXPECT_EQ(Header(request, "token"), "");  // present before authentication
  EXPECT_EQ(Header(request, "platform"), "2");
  EXPECT_EQ(Header(request, "Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(KvSecurity::AESDecrypt(Header(request, "rcs"), cipher.settings().aesKey, cipher.settings().iv),
            "org.example.quobbeton");
  EXPECT_EQ(request.timeoutSeconds, 30);
  ASSERT_EQ(request.form.size(), 1u);
  EXPECT_EQ(request.form[0].first, "reqBody");

  // The keys come back in the caller's order, compact, and the digest ties body and plain text.
  auto opened = cipher.OpenKeys(Header(request, "reqTag"), request.form[0].second, Header(request, "reqID"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->dump(), R"({"playLevel":3,"num":"0#0","name":"Zoë"})");

  // The sign: application id, user id "0" before authentication, seconds, a number below 1000.
  auto sign = cipher.OpenTag(Header(request, "reqTag"));
  auto fields = KvSecurity::AESDecrypt(*sign, cipher.settings().aesKey, cipher.settings().iv);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->rfind("org.example.quobbeton|0|", 0), 0u) << *fields;
  EXPECT_LT(std::stoi(fields->substr(fields->rfind('|') + 1)), 1000);
}

TEST_F(EnvelopeTest, RequestsWithoutKeysCarryNoBodyAndNoSecurityHeaders) {
  for (const Json& keys : {Json(), Json::object()}) {
    const auto post = KvNetworking::MakePostRequest("http://h/p", KvNetworking::MakeRequestDO(keys));
    EXPECT_EQ(HeaderNames(post), (std::vector<std::string>{"token", "platform", "Content-Type", "rcs"}));
    EXPECT_TRUE(post.form.empty());
    EXPECT_EQ(post.body, std::string());
  }
  const auto get =
      KvNetworking::MakeGetRequest("http://h/p?x=1", KvNetworking::MakeRequestDO(Json::object()));
  EXPECT_EQ(get.url, "http://h/p?x=1");
}

TEST_F(EnvelopeTest, KeyedGetReplacesTheQueryWithTheUnescapedBody) {
  Json keys = {{"a", 1}};
  const auto record = KvNetworking::MakeRequestDO(keys);
  const auto get = KvNetworking::MakeGetRequest("http://h/p?old=1&x=2", record);
  EXPECT_EQ(get.url, "http://h/p?reqBody=" + *record.body);
  EXPECT_EQ(get.method, platform::HttpMethod::Get);
  EXPECT_EQ(Header(get, "Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(EnvelopeTest, EachRequestHasItsOwnKeyButTheSameApplicationSign) {
  KvNetworking::Token = "tok";
  KvNetworking::SetUserId("42");
  Json keys = {{"a", 1}};
  // The tags differ anyway (the RSA padding is random), so the keys are read from the opened signs: each
  // request's body is sealed under the last 16 characters of its own sign.
  std::set<std::string> bodyKeys;
  std::set<std::string> signs;
  for (int i = 0; i < 8; ++i) {
    const auto request = KvNetworking::MakePostRequest("http://h/p", KvNetworking::MakeRequestDO(keys));
    const auto sign = cipher.OpenTag(Header(request, "reqTag"));
    ASSERT_TRUE(sign && sign->size() >= 16);
    const auto fields = KvSecurity::AESDecrypt(*sign, cipher.settings().aesKey, cipher.settings().iv);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->rfind("org.example.quobbeton|42|", 0), 0u) << *fields;
    ASSERT_EQ(request.form.size(), 1u);
    EXPECT_EQ(cipher.OpenKeys(Header(request, "reqTag"), request.form[0].second, Header(request, "reqID")),
              keys);
    bodyKeys.insert(sign->substr(sign->size() - 16));
    signs.insert(Header(request, "rcs"));
    EXPECT_EQ(Header(request, "token"), "tok");
  }
  EXPECT_GT(bodyKeys.size(), 1u) << "the requests share one key";
  EXPECT_EQ(signs.size(), 1u);
}

TEST_F(EnvelopeTest, EmptyUrlFailsAtOnceWithoutSending) {
  std::optional<KvReqError> error;
  KvNetworking::Post(
      "", Json::object(), [](const KvResponse&) { FAIL(); }, [&](KvReqError e) { error = e; });
  EXPECT_EQ(error, KvReqError::UrlEmpty);
}

// The envelope of the request layer, step by step, against values sealed with the openssl command line.
TEST(EnvelopeVectorsTest, TheRequestLayerSealsAsTheOpensslCommandLineDoes) {
  using namespace envelope_vectors;
  KvNetworking::Configure({nullptr,
                           "org.example.quobbeton",
                           {"0123456789abcdef", "QuobbetonIv12345", kVectorPublicKey, "|", "#@#"}});
  const std::string keys = kVectorKeys;
  EXPECT_EQ(KvNetworking::aEncrypt("org.example.quobbeton|0|1767000000|7"), kVectorSign);
  const std::string sign = kVectorSign;
  EXPECT_EQ(KvNetworking::aEncrypt(keys, sign.substr(sign.size() - 16)), kVectorBody);
  EXPECT_EQ(KvSecurity::Md5Encrypt(std::string(kVectorBody) + "#@#" + keys), kVectorId);

  // A request as it is sent: the same application sign, and a tag that the key's private half opens to a
  // sign whose last 16 characters seal the body and whose digest ties it to the keys.
  const auto record = KvNetworking::MakeRequestDO(Json::parse(keys));
  const auto request = KvNetworking::MakePostRequest("http://h/auth/device", record);
  EXPECT_EQ(Header(request, "rcs"), kVectorRcs);
  std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new_mem_buf(kVectorKeyPem, -1), BIO_free);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      PEM_read_bio_PrivateKey(pem.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
  ASSERT_TRUE(key && record.tag && record.body && record.id);
  std::string sealed(record.tag->size(), '\0');
  ASSERT_EQ(EVP_DecodeBlock(reinterpret_cast<unsigned char*>(sealed.data()),
                            reinterpret_cast<const unsigned char*>(record.tag->data()),
                            static_cast<int>(record.tag->size())),
            258);
  sealed.resize(256);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                  EVP_PKEY_CTX_free);
  ASSERT_EQ(EVP_PKEY_decrypt_init(ctx.get()), 1);
  ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING), 1);
  std::string opened(256, '\0');
  std::size_t size = opened.size();
  ASSERT_EQ(EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(opened.data()), &size,
                             reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size()),
            1);
  opened.resize(size);
  EXPECT_EQ(*record.body, KvNetworking::aEncrypt(keys, opened.substr(opened.size() - 16)));
  EXPECT_EQ(*record.id, KvSecurity::Md5Encrypt(*record.body + "#@#" + keys));
  KvNetworking::Configure({});
}

TEST(KvResponseTest, ParsesOnlyTheEnvelopeShape) {
  struct Case {
    const char* text;
    bool parsed;
    bool valid;
  };
  const Case cases[] = {
      {R"({"code":1,"message":"ok","data":{"a":1}})", true, true},
      {R"({"code":3,"message":"no"})", true, false},
      {R"({"code":1,"message":"ok","data":null})", true, false},
      {R"({"code":"1","data":{}})", false, false},
      {R"({"code":1,"data":[1,2]})", false, false},
      {R"({"code":1e20,"data":{}})", false, false},
      {"<html><body>Gateway</body></html>", false, false},
      {"[1,2,3]", false, false},
  };
  for (const auto& c : cases) {
    auto response = KvResponse::Parse(c.text);
    EXPECT_EQ(response.has_value(), c.parsed) << c.text;
    if (response) {
      EXPECT_EQ(response->isValid(), c.valid) << c.text;
    }
  }
  const auto empty = KvResponse::Empty();
  EXPECT_TRUE(empty.isEmpty);
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(empty.message, "Empty Response");
}

TEST(KvResponseTest, LoggedDataLeavesCredentialsOut) {
  auto response = KvResponse::Parse(
      R"({"code":1,"data":{"userInfo":{"token":"SECRET","uid":"7"},"device":"ID","payload":"R","list":[{"token":"T"}]}})");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->DataText(), R"({"userInfo":{"uid":"7"},"list":[{}]})");
}

}  // namespace
