// Requests whose envelope or token does not hold are refused, and change nothing.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../client_kit/envelope_vectors.h"
#include "client_kit/kv_security.h"
#include "test_client.h"

namespace servertest {
namespace {

using nlohmann::json;

class EnvelopeTest : public ::testing::Test {
 protected:
  ServerFixture fx;
  TestClient player{*fx.server, "device-envelope"};
  void SetUp() override { player.Auth(); }
};

TEST_F(EnvelopeTest, TamperedEnvelopesAreRefusedWithoutEffect) {
  const json clearKeys = {{"playLevel", 1}};
  ASSERT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", clearKeys).Code(), 1);
  struct Case {
    const char* name;
    std::function<void(Sealed&)> tamper;
  };
  const Case cases[] = {
      {"no application sign", [](Sealed& s) { s.headers.erase("rcs"); }},
      {"wrong application sign", [](Sealed& s) { s.headers["rcs"][3] ^= 1; }},
      {"body changed", [](Sealed& s) { s.body[5] = s.body[5] == 'A' ? 'B' : 'A'; }},
      {"digest changed", [](Sealed& s) { s.headers["reqID"][0] = s.headers["reqID"][0] == '0' ? '1' : '0'; }},
      {"tag from another request",
       [&](Sealed& s) {
         s.headers["reqTag"] = player.Seal("/x", {{"playLevel", 1}}).headers["reqTag"];
       }},
      {"tag missing", [](Sealed& s) { s.headers.erase("reqTag"); }},
      {"body missing", [](Sealed& s) { s.body.clear(); }},
      {"tag not RSA", [](Sealed& s) { s.headers["reqTag"] = "c2lnbg=="; }},
  };
  for (const Case& c : cases) {
    Sealed s = player.Seal("/plinqo/playLog/getRewardByFood", clearKeys);
    c.tamper(s);
    Answer a = player.Send(s);
    EXPECT_EQ(a.status, 400) << c.name;
  }
  // Nothing was cleared, so the level is still open and pays once.
  Answer clear = player.Post("/plinqo/playLog/getRewardByFood", clearKeys);
  ASSERT_EQ(clear.Code(), 1);
  EXPECT_EQ(clear.Data()["nextLevel"], 2);
}

TEST_F(EnvelopeTest, SignFromAnotherApplicationIsRefused) {
  devserver::ClientCipher c = fx.server->Cipher();
  Sealed s = player.Seal("/plinqo/prop/useProps", {{"propIds", "10001"}});
  const std::string text = R"({"propIds":"10001"})";
  const std::string sign = *KvSecurity::AESEncrypt(
      "org.other.game" + c.signSeparator + player.uid + c.signSeparator + "1" + c.signSeparator + "7",
      c.aesKey, c.iv);
  s.headers["reqTag"] = *KvSecurity::RSAEncrypt(sign, c.rsaPublicKey);
  s.body = *KvSecurity::AESEncrypt(text, sign.substr(sign.size() - 16), c.iv);
  s.headers["reqID"] = *KvSecurity::Md5Encrypt(s.body + c.digestSeparator + text);
  EXPECT_EQ(player.Send(s).status, 400);
}

TEST_F(EnvelopeTest, TokenMustBelongToTheSigningPlayer) {
  TestClient other(*fx.server, "device-other");
  other.Auth();
  TestClient noToken = player;
  noToken.token.clear();
  TestClient forged = player;
  forged.token = std::string(96, 'a');
  TestClient borrowed = player;  // another player's token under this player's sign
  borrowed.token = other.token;
  for (const TestClient* c : {&noToken, &forged, &borrowed}) {
    Answer a = c->Post("/plinqo/prop/useProps", {{"propIds", "10002"}});
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.Code(), 6);
  }
  // Requests without keys carry no sign, but still need a token.
  EXPECT_EQ(noToken.Post("/plinqo/shop/shopList").Code(), 6);
  // None of them spent a hint.
  EXPECT_EQ(player.Get("/plinqo/prop/getPropsNum").Data()["userPropVO"][1]["propNum"], "3");
}

TEST_F(EnvelopeTest, GetCarriesTheBodyUnescapedInTheQuery) {
  // Keep sealing until the Base64 body holds a '+', which a form decoder would turn into a space.
  Sealed s;
  do s = player.Seal("/plinqo/prop/getPropsNum", {{"propIds", "anything"}});
  while (s.body.find('+') == std::string::npos);
  Answer a = player.Send(s, true);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.Code(), 1);
}

TEST(EnvelopeVectors, AnEnvelopeSealedWithTheOpensslCommandLineIsAnswered) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quobbeton-vectors-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "request-key.pem") << envelope_vectors::kVectorKeyPem;
  std::ofstream(dir / "request-cipher.json")
      << R"({"aesKey": "0123456789abcdef", "iv": "QuobbetonIv12345", "signSeparator": "|",
            "digestSeparator": "#@#"})";
  {
    ServerFixture fx(dir);
    TestClient peer{*fx.server, "vector-device-0001"};
    Sealed sealed{"/auth/device",
                  {{"token", ""},
                   {"platform", "2"},
                   {"rcs", envelope_vectors::kVectorRcs},
                   {"reqTag", envelope_vectors::kVectorTag},
                   {"reqID", envelope_vectors::kVectorId}},
                  envelope_vectors::kVectorBody};
    Answer answer = peer.Send(sealed);
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.Code(), 1) << answer.body;
    EXPECT_FALSE(answer.Data()["userInfo"]["token"].get<std::string>().empty());

    // One character off in the body, and the digest no longer holds.
    sealed.body[5] = sealed.body[5] == 'A' ? 'B' : 'A';
    EXPECT_EQ(peer.Send(sealed).status, 400);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace servertest
