// Players over restarts, account binding and deletion, and store receipts.
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_client.h"
#include "test_proofs.h"

namespace servertest {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json Receipt(const std::string& orderId, const std::string& productId, const std::string& package) {
  const std::string purchase = json{
      {"orderId", orderId},
      {"packageName", package},
      {"productId", productId},
      {"purchaseTime", 1},
      {"store", "DesktopTest"}}.dump();
  return {{"signature", devserver::SignTestPurchase(purchase)}, {"data", purchase}};
}

TEST(AccountsTest, PlayersAndKeysSurviveARestart) {
  ServerFixture fx;
  TestClient before(*fx.server, "device-kept");
  before.Auth();
  ASSERT_EQ(before.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", 1}}).Code(), 1);
  ASSERT_EQ(
      before.Post("/plinqo/playLog/getRewardByFood", {{"playLevel", 1}, {"num", "0#0"}, {"starsNum", 1}})
          .Code(),
      1);
  const devserver::ClientCipher cipher = fx.server->Cipher();

  fx.Restart();
  const devserver::ClientCipher again = fx.server->Cipher();
  EXPECT_EQ(again.aesKey, cipher.aesKey);
  EXPECT_EQ(again.rsaPublicKey, cipher.rsaPublicKey);
  EXPECT_EQ(again.digestSeparator, cipher.digestSeparator);
  struct stat key {};
  ASSERT_EQ(stat((fx.dataDir / "request-key.pem").c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600);

  TestClient after(*fx.server, "device-kept");
  // The old token still works after the restart.
  after.token = before.token;
  after.uid = before.uid;
  EXPECT_EQ(after.Post("/plinqo/physical/recovery").Code(), 1);
  json info = after.Auth()["userInfo"];
  EXPECT_EQ(info["uid"], before.uid);
  EXPECT_EQ(info["passLevel"], 2);

  const json settings = json::parse(std::ifstream(fx.dataDir / "client-settings.json"));
  EXPECT_EQ(settings["backend"]["developmentUrl"], fx.server->BaseUrl());
  EXPECT_EQ(settings["cipher"]["rsaPublicKey"].get<std::string>().size(), 392u);
}

TEST(AccountsTest, BindingAKnownAccountBringsItsProgressToThisDevice) {
  ServerFixture fx;
  const std::string app = fx.server->ApplicationId();
  const json bind = {{"account", "g-1"},
                     {"device", "phone-a"},
                     {"avatar", nullptr},
                     {"mail", "a@example.org"},
                     {"accountType", 2},
                     {"name", "Ann"},
                     {"idToken", devserver::MakeTestIdToken("g-1", app)}};
  TestClient first(*fx.server, "phone-a");
  first.Auth();
  ASSERT_EQ(first.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", 1}}).Code(), 1);
  ASSERT_EQ(first.Post("/plinqo/playLog/getRewardByFood", {{"playLevel", 1}, {"num", "0#0"}, {"starsNum", 1}})
                .Code(),
            1);
  ASSERT_EQ(first.Post("/plinqo/user/login", bind).Code(), 1);
  EXPECT_EQ(first.Auth()["userInfo"]["status"], 1);

  TestClient second(*fx.server, "phone-b");
  second.Auth();
  ASSERT_NE(second.uid, first.uid);
  json onB = bind;
  onB["device"] = "phone-b";
  Answer a = second.Post("/plinqo/user/login", onB);
  ASSERT_EQ(a.Code(), 1);
  // The retry of a lost reply is answered too, though the guest it came from is gone.
  EXPECT_EQ(second.Post("/plinqo/user/login", onB).Code(), 1);
  json info = second.Auth()["userInfo"];
  EXPECT_EQ(info["uid"], first.uid);
  EXPECT_EQ(info["passLevel"], 2);
  EXPECT_EQ(info["userName"], "Ann");

  // Proofs that do not hold are refused.
  json forged = onB;
  forged["idToken"] = devserver::MakeTestIdToken("g-2", app);
  EXPECT_EQ(second.Post("/plinqo/user/login", forged).Code(), 3);
  forged["accountType"] = 3;
  forged["account"] = "apple-1";
  EXPECT_EQ(second.Post("/plinqo/user/login", forged).Code(), 3);
}

TEST(AccountsTest, DeletionRemovesThePlayer) {
  ServerFixture fx;
  TestClient phone(*fx.server, "phone-del");
  phone.Auth();
  const std::string oldUid = phone.uid;
  EXPECT_EQ(phone.Post("/plinqo/user/cancellation", {{"device", "someone-else"}}).Code(), 3);
  ASSERT_EQ(phone.Post("/plinqo/user/cancellation", {{"device", "phone-del"}}).Code(), 1);
  // A retry still succeeds; anything else with the old token is refused.
  EXPECT_EQ(phone.Post("/plinqo/user/cancellation", {{"device", "phone-del"}}).Code(), 1);
  EXPECT_EQ(phone.Post("/plinqo/physical/recovery").Code(), 6);
  phone.uid = "0";
  EXPECT_NE(phone.Auth()["userInfo"]["uid"], oldUid);
}

TEST(AccountsTest, StoreReceiptsCountOnceAndOnlyForTheirPlayer) {
  ServerFixture fx;
  const std::string app = fx.server->ApplicationId();
  const std::string product = "org.example.quobbeton.diamonds_60";
  TestClient buyer(*fx.server, "phone-buyer"), other(*fx.server, "phone-other");
  buyer.Auth();
  other.Auth();
  const json receipt = Receipt("order-1", product, app);

  Answer first = buyer.Post("/payment/transaction/verify", {{"payload", receipt}});
  ASSERT_EQ(first.Code(), 1) << first.reply.dump();
  EXPECT_EQ(first.Data()["userInfo"]["diamondNum"], 80);
  EXPECT_EQ(buyer.Post("/payment/transaction/verify", {{"payload", receipt}}).Code(), 2);
  EXPECT_EQ(other.Post("/payment/transaction/verify", {{"payload", receipt}}).Code(), 3);

  json damaged = receipt;
  damaged["data"] = receipt["data"].get<std::string>().replace(0, 1, " ");
  const json wrongApp = Receipt("order-2", product, "org.other.game");
  const json notForMoney = Receipt("order-3", "gold_ad", app);
  for (const json& bad : {damaged, wrongApp, notForMoney}) {
    EXPECT_EQ(buyer.Post("/payment/transaction/verify", {{"payload", bad}}).Code(), 3) << bad.dump();
  }
  EXPECT_EQ(buyer.Auth()["userInfo"]["diamondNum"], 80);

  // The second form carries the store's payload text and says whether this was the first count.
  const json ads = Receipt("order-4", "org.example.quobbeton.remove_ads", app);
  const json keys = {{"productId", "org.example.quobbeton.remove_ads"},
                     {"payload", json{{"json", ads["data"]}, {"signature", ads["signature"]}}.dump()},
                     {"transactionId", "order-4"},
                     {"bundleId", app}};
  Answer v2 = buyer.Post("/payment/transaction/verifyV2", keys);
  ASSERT_EQ(v2.Code(), 1);
  EXPECT_EQ(v2.Data()["isFirst"], true);
  EXPECT_EQ(v2.Data()["userInfo"]["isNoAd"], true);
  Answer v2Again = buyer.Post("/payment/transaction/verifyV2", keys);
  EXPECT_EQ(v2Again.Code(), 2);
  EXPECT_EQ(v2Again.Data()["isFirst"], false);
}

}  // namespace
}  // namespace servertest
