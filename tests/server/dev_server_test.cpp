// Starting and stopping the server, its development switches, and the rules of the endpoints that the
// game keeps without calling.
#include <fstream>
#include <future>

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include "test_client.h"

namespace servertest {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Keeps the calling thread, and every thread it starts from now on, on one processor. A thread just
// started then waits for its starter to pause, which is when a stop that comes too early is lost.
void OnOneProcessor() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int first = 0;
  while (first < CPU_SETSIZE && !CPU_ISSET(first, &allowed)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
}

TEST(DevServerTest, StartsAndStopsAtOnceWithoutHanging) {
  ServerFixture fx;  // makes the keys once
  fx.server.reset();
  auto cycles = std::async(std::launch::async, [&] {
    OnOneProcessor();
    for (int i = 0; i < 40; ++i) {
      devserver::ServerOptions options;
      options.dataDir = fx.dataDir;
      options.assetsDir = AssetsDir();
      devserver::DevServer server(options);
      server.Start();
      server.Stop();
    }
  });
  ASSERT_EQ(cycles.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "a stop hung";
  cycles.get();
}

// The files that hold the players are their owner's alone, also in a folder that was there before and
// for a database left open to others by an older server.
TEST(DevServerTest, ThePlayerFilesAreReadableByTheirOwnerOnly) {
  const fs::path folder = fs::temp_directory_path() / ("quobbeton-modes-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms(0755));
  auto mode = [&](const char* name) {
    return static_cast<unsigned>(fs::status(folder / name).permissions());
  };
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "a folder that was there" : "a database open to others");
    {
      ServerFixture fx(folder);
      TestClient player(*fx.server, "device-modes");
      player.Auth();  // a write, so the logs are there
      for (const char* name : {"players.sqlite", "players.sqlite-wal", "players.sqlite-shm"}) {
        ASSERT_TRUE(fs::exists(folder / name)) << name;
        EXPECT_EQ(mode(name), 0600u) << name;
      }
    }
    fs::permissions(folder / "players.sqlite", fs::perms(0644));
  }
  fs::remove_all(folder);
}

class SwitchesTest : public ::testing::Test {
 protected:
  ServerFixture fx;
  TestClient player{*fx.server, "device-switches"};

  void Write(const std::string& text) { std::ofstream(fx.dataDir / "dev-switches.json") << text; }
  Answer Auth() { return player.Post("/auth/device", {{"device", player.Device()}}); }
};

TEST_F(SwitchesTest, AuthenticationAnnouncesWhatTheFileSays) {
  Answer plain = Auth();
  EXPECT_EQ(plain.Data()["hasUpdate"], false);
  EXPECT_EQ(plain.Data()["userInfo"]["status"], 0);

  struct Case {
    const char* file;
    bool force;
    const char* url;  // null: no address in the reply
    int status;
    const char* message;
  };
  const Case cases[] = {
      {R"({"update": {"url": "https://example.org/get", "message": "New!"}})", false,
       "https://example.org/get", 0, "New!"},
      {R"({"update": {"force": true}})", true, nullptr, 0, "A new version of the game is ready."},
      {R"({"flagAccount": true})", false, nullptr, 2, "This account has been suspended."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file);  // read on every authentication: no restart needed
    Answer a = Auth();
    ASSERT_EQ(a.Code(), 1);
    const json& data = a.Data();
    EXPECT_EQ(data["hasUpdate"], c.url != nullptr || c.force);
    EXPECT_EQ(data.value("force", false), c.force);
    EXPECT_EQ(data.contains("updateUrl"), c.url != nullptr);
    if (c.url) {
      EXPECT_EQ(data["updateUrl"], c.url);
    }
    EXPECT_EQ(data["userInfo"]["status"], c.status);
    EXPECT_EQ(a.reply["message"], c.message);
  }

  // A flagged reply changes nothing that is stored.
  std::filesystem::remove(fx.dataDir / "dev-switches.json");
  EXPECT_EQ(Auth().Data()["userInfo"]["status"], 0);
  Write("not json");
  EXPECT_EQ(Auth().status, 500);
}

class KeptEndpointsTest : public ::testing::Test {
 protected:
  ServerFixture fx;
  TestClient player{*fx.server, "device-kept"};
  void SetUp() override { player.Auth(); }
  std::int64_t Gold() { return player.Auth()["userInfo"]["goldNum"]; }
};

TEST_F(KeptEndpointsTest, RepeatedRewardsPayOnce) {
  const std::int64_t gold = Gold();
  const Sealed boxRequest = player.Seal("/plinqo/box/getReward", {{"num", player.uid + "#0"}});
  Answer box = player.Send(boxRequest);
  ASSERT_EQ(box.Code(), 1);
  const int reward = box.Data()["reward"];
  EXPECT_EQ(box.Data()["openNum"], 1);
  EXPECT_GT(box.Data()["remainTime"].get<std::int64_t>(), 0);
  // The same request again (the retry of a lost reply) gets the same answer; a new one for the same
  // opening is refused, and a new opening must wait for the box.
  EXPECT_EQ(player.Send(boxRequest).reply, box.reply);
  EXPECT_EQ(player.Post("/plinqo/box/getReward", {{"num", player.uid + "#0"}}).Code(), 3);
  EXPECT_EQ(player.Post("/plinqo/box/getReward", {{"num", player.uid + "#1"}}).Code(), 3);
  EXPECT_EQ(Gold(), gold + reward);
  fx.Advance(box.Data()["remainTime"].get<std::int64_t>());
  EXPECT_EQ(player.Post("/plinqo/box/getReward", {{"num", player.uid + "#1"}}).Code(), 1);

  const json paintKeys = {{"frequency", 0}, {"tableType", 3}, {"type", 1}};
  const Sealed paintRequest = player.Seal("/plinqo/bigTurntable/rewardByPaint", paintKeys);
  Answer paint = player.Send(paintRequest);
  ASSERT_EQ(paint.Code(), 1);
  Answer again = player.Send(paintRequest);
  EXPECT_EQ(again.Data(), paint.Data());
  EXPECT_EQ(again.Data()["todayNum"], 1);
  // A new request with the count the game last saw is one more paint.
  EXPECT_EQ(player.Post("/plinqo/bigTurntable/rewardByPaint", paintKeys).Data()["todayNum"], 2);
}

TEST_F(KeptEndpointsTest, ReviveNeedsALevelAndChargesOncePerEntry) {
  EXPECT_EQ(player.Get("/plinqo/playLog/revive").Code(), 3);
  ASSERT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", 1}}).Code(), 1);
  const std::int64_t diamonds = player.Auth()["userInfo"]["diamondNum"];
  Answer first = player.Get("/plinqo/playLog/revive");
  ASSERT_EQ(first.Code(), 1);
  EXPECT_EQ(first.Data()["assetsVO"]["diamondNum"], diamonds - 10);
  EXPECT_EQ(player.Get("/plinqo/playLog/revive").Data()["assetsVO"]["diamondNum"], diamonds - 10);
}

TEST_F(KeptEndpointsTest, PlayLogsMustBeSealed) {
  Sealed bare = player.Seal("/plinqo/playLog/entrance", json::object());
  EXPECT_EQ(player.Send(bare).status, 400);
}

}  // namespace
}  // namespace servertest
