// Two servers on one data folder, as when two copies of the game start on the same folder: each request's
// check and change hold across both, so a once-only reward is paid once and a daily limit holds.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend.h"
#include "test_client.h"
#include "test_proofs.h"

namespace servertest {
namespace {

using nlohmann::json;

class SharedFolderTest : public ::testing::Test {
 protected:
  ServerFixture first;
  ServerFixture second{first.dataDir};
  // One player, signed in on both servers.
  TestClient one{*first.server, "device-shared"};
  TestClient two{*second.server, "device-shared"};
  void SetUp() override {
    one.Auth();
    two.Auth();
    ASSERT_EQ(one.uid, two.uid);
  }

  // The player's account as the first server tells it. A sign-in issues a token and drops the oldest, so
  // both sign in again and each keeps a live one.
  json Assets() {
    two.Auth();
    return one.Auth()["userInfo"];
  }

  // Sends the same request through both servers at once; gives both answers.
  std::vector<Answer> Together(const std::string& path, const json& keys) {
    const Sealed a = one.Seal(path, keys), b = two.Seal(path, keys);
    std::vector<Answer> answers(2);
    std::thread other([&] { answers[1] = two.Send(b); });
    answers[0] = one.Send(a);
    other.join();
    return answers;
  }
};

// Both copies take adverts and spin the wheel, each going on from the count it last saw and opening the
// screen again when refused, as the game does, and on past the limit. Every reward the server confirms
// is shown to the player, so together they are confirmed no more than the daily limit.
TEST_F(SharedFolderTest, DailyLimitsHoldAcrossBothServers) {
  struct Case {
    const char* name;
    const char* path;
    json keys;
    const char* countKey;                         // the count the game sends
    const char* told;                             // the count the reply gives
    std::function<int(const TestClient&)> shown;  // the count the game's screen shows; -1 when it fails
    int limit;
  };
  auto advertsShown = [](const TestClient& client) {
    const Answer shop = client.Post("/plinqo/shop/shopList");
    if (shop.Code() != 1) return -1;
    for (const json& good : shop.Data()["goldList"]) {
      if (good["goodsId"] == "gold_ad") return good["currentVodNum"].get<int>();
    }
    return -1;
  };
  auto spinsShown = [](const TestClient& client) {
    const Answer wheel = client.Post("/plinqo/bigTurntable/items");
    return wheel.Code() == 1 ? wheel.Data()["num"].get<int>() : -1;
  };
  const Case cases[] = {
      {"adverts", "/plinqo/shop/buyGoods", {{"goodsId", "gold_ad"}}, "vdoNum", "vdoNum", advertsShown, 5},
      {"wheel", "/plinqo/bigTurntable/reward", json::object(), "frequency", "todayNum", spinsShown, 5},
  };
  for (const Case& c : cases) {
    auto play = [&](const TestClient& client, int& confirmed) {
      int seen = 0;
      for (int attempt = 0; attempt < 16; ++attempt) {
        json keys = c.keys;
        keys[c.countKey] = seen;
        const Answer a = client.Post(c.path, keys);
        EXPECT_EQ(a.status, 200) << c.name << ": " << a.body;
        if (a.Code() == 1) {
          ++confirmed;
          seen = a.Data()[c.told];
        } else if (const int shown = c.shown(client); shown >= 0) {
          seen = shown;
        }
      }
    };
    const std::int64_t before = Assets()["goldNum"];
    int confirmedOne = 0, confirmedTwo = 0;
    std::thread other([&] { play(two, confirmedTwo); });
    play(one, confirmedOne);
    other.join();
    EXPECT_EQ(confirmedOne + confirmedTwo, c.limit) << c.name;
    EXPECT_EQ(c.shown(one), c.limit) << c.name;
    if (std::string(c.name) == "adverts") {
      EXPECT_EQ(Assets()["goldNum"], before + std::int64_t{c.limit} * 40);  // gold_ad in the shipped economy
    }
  }
}

// Each once-only reward asked for through both servers at the same moment: one of them pays, the other
// refuses it as asked for already (a clear, the chest, the calendar), answers it as paid already (a receipt
// with code 2), or, for a claim that stays claimed, answers it as such; neither fails.
TEST_F(SharedFolderTest, OnceOnlyRewardsPayOnceAcrossBothServers) {
  auto playLevel = [&] {
    const int level = Assets()["passLevel"];
    EXPECT_EQ(one.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", level}}).Code(), 1);
    return one
        .Post("/plinqo/playLog/getRewardByFood", {{"playLevel", level}, {"num", "0#0"}, {"starsNum", 1}})
        .Data();
  };
  const std::string app = first.server->ApplicationId();
  const std::string purchase = json{
      {"orderId", "order-shared"},
      {"packageName", app},
      {"productId", "org.example.quobbeton.diamonds_60"},
      {"purchaseTime", 1},
      {"store", "DesktopTest"}}.dump();
  json clear;
  struct Case {
    const char* name;
    std::function<json()> prepare;  // gives the request's keys
    const char* path;
    const char* balance;
    std::int64_t reward;
    int otherCode = 1;  // the code of the answer that does not pay
  };
  const Case cases[] = {
      {"level clear",
       [&] {
         const int level = Assets()["passLevel"];
         EXPECT_EQ(one.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", level}}).Code(), 1);
         return json{{"playLevel", level}, {"num", "0#0"}, {"starsNum", 1}};
       },
       "/plinqo/playLog/getRewardByFood", "goldNum", 10, 3},
      {"doubling",
       [&] {
         clear = playLevel();
         return json{{"playLevel", clear["nextLevel"].get<int>() - 1}, {"aSign", clear["aSign"]}};
       },
       "/plinqo/playLog/getDoubleReward", "goldNum", 10},
      {"star chest",
       [&] {
         for (int i = 0; i < 3; ++i) playLevel();
         return json{{"num", one.uid + "#0"}};
       },
       "/plinqo/box/getRewardByStar", "goldNum", 60, 3},
      {"task",
       [] {
         return json{{"aTaskId", 1}, {"currentNum", 0}};
       },
       "/plinqo/task/taskReward", "goldNum", 20},
      {"sign-in",
       [] {
         return json{{"curNum", 0}};
       },
       "/plinqo/sign/signIn", "goldNum", 20, 3},
      {"receipt",
       [&] {
         return json{{"payload", {{"signature", devserver::SignTestPurchase(purchase)}, {"data", purchase}}}};
       },
       "/payment/transaction/verify", "diamondNum", 60, 2},
  };
  for (const Case& c : cases) {
    const json keys = c.prepare();
    const std::int64_t before = Assets()[c.balance];
    // A few times over, as a copy whose reply was lost asks again.
    for (int round = 0; round < 4; ++round) {
      for (const Answer& a : Together(c.path, keys)) {
        EXPECT_EQ(a.status, 200) << c.name << ": " << a.body;
        EXPECT_TRUE(a.Code() == 1 || a.Code() == c.otherCode) << c.name << ": " << a.body;
      }
    }
    EXPECT_EQ(Assets()[c.balance], before + c.reward) << c.name;
  }
}

// While another server holds the player file for longer than the wait, a request is answered as a server
// error with a message, which the game shows with its retry; it changes nothing, and the retry once the
// file is free is answered as usual.
TEST(SharedFolderWait, ARequestThatCannotHaveTheFileInTimeIsAnsweredAsBusy) {
  ServerFixture fx;
  fx.databaseWait = std::chrono::milliseconds(200);
  fx.Restart();
  TestClient one{*fx.server, "device-waiting"};
  one.Auth();
  const json keys = {{"goodsId", "gold_ad"}, {"vdoNum", 0}};
  std::optional<SQLite::Database> other(std::in_place, (fx.dataDir / "players.sqlite").string(),
                                        SQLite::OPEN_READWRITE);
  other->exec("BEGIN IMMEDIATE");
  const Answer busy = one.Post("/plinqo/shop/buyGoods", keys);
  EXPECT_EQ(busy.status, 200) << busy.body;
  EXPECT_EQ(busy.Code(), devserver::kServerBusy) << busy.body;
  EXPECT_FALSE(busy.reply.value("message", "").empty()) << busy.body;
  EXPECT_TRUE(busy.Data().is_object()) << busy.body;
  other->exec("COMMIT");
  other.reset();

  const Answer retry = one.Post("/plinqo/shop/buyGoods", keys);
  ASSERT_EQ(retry.Code(), 1) << retry.body;
  EXPECT_EQ(retry.Data()["vdoNum"], 1) << "the busy request was counted";
}

// Copies of the game started at the same moment on an empty folder: each server makes the request keys
// only if no other has put them there yet, so every copy talks with the keys the folder keeps, and the
// folder holds whole files and no leftovers. Their first requests meet in the player file, and each is
// answered; none is turned away for a locked file.
TEST(SharedFolderStart, ServersStartingTogetherOnAnEmptyFolderAgreeOnOneSetOfKeys) {
  constexpr int kServers = 8, kRounds = 20, kRequests = 5;
  namespace fs = std::filesystem;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("quobbeton-start-together-" + std::to_string(::getpid()) + "-" + std::to_string(round));
    fs::remove_all(dir);
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> pids;
    std::vector<int> reports;
    for (int i = 0; i < kServers; ++i) {
      int report[2];
      ASSERT_EQ(::pipe(report), 0);
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(gate[1]);
        ::close(report[0]);
        char ignored;
        while (::read(gate[0], &ignored, 1) > 0) {
        }
        std::string told;
        int status = 0;
        try {
          ServerFixture fx(dir);
          TestClient client(*fx.server, "device-" + std::to_string(i));
          client.Auth();
          for (int r = 0; r < kRequests; ++r) {
            const Answer a = client.Post("/plinqo/sign/signInInfo");
            if (a.status != 200 || a.Code() != 1) throw std::runtime_error("request refused: " + a.body);
          }
          const devserver::ClientCipher c = fx.server->Cipher();
          told =
              c.aesKey + " " + c.iv + " " + c.signSeparator + " " + c.digestSeparator + " " + c.rsaPublicKey;
        } catch (const std::exception& e) {
          told = std::string("failed: ") + e.what();
          status = 1;
        }
        if (::write(report[1], told.data(), told.size()) < 0) status = 2;
        ::_exit(status);
      }
      ::close(report[1]);
      pids.push_back(pid);
      reports.push_back(report[0]);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // all start at once
    std::vector<std::string> told;
    for (int i = 0; i < kServers; ++i) {
      std::string text;
      char buffer[4096];
      for (ssize_t n; (n = ::read(reports[i], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
      ::close(reports[i]);
      int status = -1;
      ::waitpid(pids[i], &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round << ", server " << i << ": " << text;
      told.push_back(text);
    }
    {
      ServerFixture again(dir);
      const devserver::ClientCipher c = again.server->Cipher();
      const std::string kept =
          c.aesKey + " " + c.iv + " " + c.signSeparator + " " + c.digestSeparator + " " + c.rsaPublicKey;
      for (int i = 0; i < kServers; ++i)
        EXPECT_EQ(told[i], kept) << "round " << round << ": server " << i << " used other keys";
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "request-cipher.json" || name == "request-key.pem" ||
                  name == "client-settings.json" || name.rfind("players.sqlite", 0) == 0)
          << "round " << round << " left " << name;
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace servertest
