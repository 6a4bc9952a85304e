// A paying request that comes again: how it is answered, how long it is known, and what a fault of the
// store between the payment and its kept reply leaves behind.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "backend.h"
#include "test_client.h"

namespace servertest {
namespace {

using nlohmann::json;

constexpr std::int64_t kHourMs = 60 * 60 * 1000;

class RepeatsTest : public ::testing::Test {
 protected:
  ServerFixture fx;
  TestClient player{*fx.server, "device-repeats"};
  void SetUp() override { player.Auth(); }

  // The balances, as unlocking the free skin that the player owns from the start tells them.
  json Balances() { return player.Post("/plinqo/prop/unlockRole", {{"roleId", 10001}}).Data()["userInfo"]; }
  std::map<std::string, std::string> Props() {
    std::map<std::string, std::string> counts;
    const Answer read = player.Get("/plinqo/prop/getPropsNum");
    for (const json& p : read.Data()["userPropVO"]) counts[p["propId"]] = p["propNum"];
    return counts;
  }
  int Stamina() {
    return player.Post("/plinqo/physical/recovery").Data()["physicalStrengthInfo"]["currentNum"];
  }
  int Spins() { return player.Post("/plinqo/bigTurntable/items").Data()["num"]; }
  json Enter() {
    return player
        .Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", player.Auth()["userInfo"]["passLevel"]}})
        .Data();
  }
  json Clear() {
    const int level = player.Auth()["userInfo"]["passLevel"];
    EXPECT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", level}}).Code(), 1);
    return player
        .Post("/plinqo/playLog/getRewardByFood",
              {{"playLevel", level}, {"num", player.uid + "#0"}, {"starsNum", 1}})
        .Data();
  }
  // Everything a paying reply can report of where the player stands, read afresh.
  void ExpectStandsNow(const json& data, const std::string& name) {
    const json balances = Balances();
    for (const char* total : {"assetsVO", "userInfo"}) {
      if (!data.contains(total)) continue;
      EXPECT_EQ(data[total]["goldNum"], balances["goldNum"]) << name;
      EXPECT_EQ(data[total]["diamondNum"], balances["diamondNum"]) << name;
    }
    if (data.contains("userPropVO")) {
      std::map<std::string, std::string> told;
      for (const json& p : data["userPropVO"]) told[p["propId"]] = p["propNum"];
      EXPECT_EQ(told, Props()) << name;
    }
    if (data.contains("physicalStrengthInfo")) {
      EXPECT_EQ(data["physicalStrengthInfo"]["currentNum"], Stamina()) << name;
    }
    if (data.contains("todayNum")) {
      EXPECT_EQ(data["todayNum"], Spins()) << name;
    }
    if (data.contains("nextLevel")) {
      EXPECT_EQ(data["nextLevel"], player.Auth()["userInfo"]["passLevel"]) << name;
    }
  }
};

// The reply to a request was lost, the player did something else, and the request came again: the
// answer tells what the request gave, and the totals as they are after the other change.
TEST_F(RepeatsTest, ARepeatCarriesTheTotalsAsTheyAreNow) {
  struct Case {
    const char* name;
    std::function<Sealed()> seal;
    std::function<void()> between;
    std::vector<const char*> result;  // the endpoint's own result, as first given
  };
  const Case cases[] = {
      {"gold good",
       [&] {
         return player.Seal("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "10001"}});
       },
       [&] {
         ASSERT_EQ(player.Post("/plinqo/sign/signIn", {{"curNum", 0}}).Code(), 1);
       },
       {}},
      {"advert good",
       [&] {
         return player.Seal("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "gold_ad"}});
       },
       [&] {
         ASSERT_EQ(player.Post("/plinqo/shop/buyGoods", {{"vdoNum", 1}, {"goodsId", "gold_ad"}}).Code(), 1);
       },
       {}},
      {"skin",
       [&] {
         return player.Seal("/plinqo/prop/unlockRole", {{"roleId", 10002}});
       },
       [&] { Clear(); },
       {}},
      {"wheel",
       [&] {
         return player.Seal("/plinqo/bigTurntable/reward", {{"frequency", 0}});
       },
       [&] {
         ASSERT_EQ(player.Post("/plinqo/bigTurntable/reward", {{"frequency", 1}}).Code(), 1);
       },
       {"itemId", "rewardNum"}},
      {"prop use",
       [&] {
         return player.Seal("/plinqo/prop/useProps", {{"propIds", "10003"}});
       },
       [&] {
         ASSERT_EQ(player.Post("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "10003"}}).Code(), 1);
       },
       {}},
      {"level clear",
       [&] {
         Enter();
         const int level = player.Auth()["userInfo"]["passLevel"];
         return player.Seal("/plinqo/playLog/getRewardByFood",
                            {{"playLevel", level}, {"num", "0#0"}, {"starsNum", 1}});
       },
       [&] { Clear(); },
       {"goldNum", "diamondNum", "aSign"}},
      {"level entry",
       [&] {
         const int level = player.Auth()["userInfo"]["passLevel"];
         return player.Seal("/plinqo/playLog/entranceByPhysical", {{"playLevel", level}});
       },
       // Another entry spends stamina whatever the wheel paid before (time alone does not change
       // stamina above its maximum).
       [&] {
         const int level = player.Auth()["userInfo"]["passLevel"];
         ASSERT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", level}}).Code(), 1);
       },
       {}},
  };
  for (const Case& c : cases) {
    const Sealed request = c.seal();
    const Answer first = player.Send(request);
    ASSERT_EQ(first.Code(), 1) << c.name << ": " << first.reply.dump();
    c.between();
    const Answer again = player.Send(request);
    ASSERT_EQ(again.Code(), 1) << c.name << ": " << again.reply.dump();
    EXPECT_NE(again.Data(), first.Data()) << c.name << ": the change between is not told";
    for (const char* key : c.result) EXPECT_EQ(again.Data()[key], first.Data()[key]) << c.name << " " << key;
    ExpectStandsNow(again.Data(), c.name);
  }
}

// Prop uses with no props pay nothing and are paying requests all the same: each keeps its reply.
TEST_F(RepeatsTest, ARepeatIsNotPaidAgainHoweverManyRequestsCameBetween) {
  const Sealed buy = player.Seal("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "10003"}});
  ASSERT_EQ(player.Send(buy).Code(), 1);
  const json paid = Balances();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(player.Post("/plinqo/prop/useProps", {{"propIds", ""}}).Code(), 1);
  EXPECT_EQ(player.Send(buy).Code(), 1);
  EXPECT_EQ(Balances(), paid);

  // Long after, the reply has been let go, and the request is refused for its age.
  fx.Advance(devserver::Backend::kReplyKeptMs + 1);
  ASSERT_EQ(player.Post("/plinqo/prop/useProps", {{"propIds", ""}}).Code(), 1);
  const Answer late = player.Send(buy);
  EXPECT_EQ(late.Code(), 3) << late.reply.dump();
  EXPECT_EQ(Balances(), paid);
}

// The sign's time is the device's: within the window either way it pays, beyond it it does not, and a
// reply outlives every repeat that the window lets in.
TEST_F(RepeatsTest, ThePayingWindowFollowsTheSign) {
  const std::int64_t window = devserver::Backend::kSignWindowMs;
  const json start = Balances();
  auto buy = [&] { return player.Seal("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "10003"}}); };

  const Sealed stale = buy();
  fx.Advance(window + 1000);
  EXPECT_EQ(player.Send(stale).Code(), 3) << "sealed more than a window ago";
  EXPECT_EQ(Balances(), start);

  // A device a little more than half a window ahead of the server.
  fx.Advance(window / 2 + kHourMs);
  const Sealed ahead = buy();
  fx.Advance(-(window / 2 + kHourMs));
  ASSERT_EQ(player.Send(ahead).Code(), 1);
  const json paid = Balances();
  // The last moment the sign lets the repeat in comes later than a window after its reply was kept.
  fx.Advance(window / 2 + kHourMs + window);
  ASSERT_EQ(player.Post("/plinqo/prop/useProps", {{"propIds", ""}}).Code(), 1);
  EXPECT_EQ(player.Send(ahead).Code(), 1);
  EXPECT_EQ(Balances(), paid);
}

// The reply is kept in the payment's own transaction: when keeping it fails, the payment goes too, and
// the request sent again is paid once.
TEST_F(RepeatsTest, AFaultBeforeTheReplyIsKeptLeavesNothingPaid) {
  SQLite::Database db((fx.dataDir / "players.sqlite").string(), SQLite::OPEN_READWRITE);
  const json start = Balances();
  db.exec(
      "CREATE TRIGGER full_disk BEFORE INSERT ON replies BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
  const Sealed buy = player.Seal("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "10001"}});
  EXPECT_EQ(player.Send(buy).status, 500);
  db.exec("DROP TRIGGER full_disk");
  EXPECT_EQ(Balances(), start) << "the payment stood without its reply";
  ASSERT_EQ(player.Send(buy).Code(), 1);
  ASSERT_EQ(player.Send(buy).Code(), 1);
  EXPECT_EQ(Balances()["goldNum"], start["goldNum"].get<int>() - 60);
}

}  // namespace
}  // namespace servertest
