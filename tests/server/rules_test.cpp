// The game's rules: stamina, paying once, day turnover and balances.
#include <functional>
#include <map>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "test_client.h"

namespace servertest {
namespace {

using nlohmann::json;

constexpr std::int64_t kRecoveryMs = 180000;  // from the shipped economy

class RulesTest : public ::testing::Test {
 protected:
  ServerFixture fx;
  TestClient player{*fx.server, "device-rules"};
  void SetUp() override { player.Auth(); }

  json Stamina() { return player.Post("/plinqo/physical/recovery").Data()["physicalStrengthInfo"]; }
  // Unlocking the free skin the player owns from the start changes nothing and tells the balances. Unlike a
  // new sign-in it keeps the session, whose repeats of a request count as repeats.
  std::int64_t Gold() {
    return player.Post("/plinqo/prop/unlockRole", {{"roleId", 10001}}).Data()["userInfo"]["goldNum"];
  }
  int PassLevel() { return player.Auth()["userInfo"]["passLevel"]; }
  // Enters and clears the player's current level.
  json PlayLevel() {
    const int level = PassLevel();
    EXPECT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", level}}).Code(), 1);
    Answer clear = player.Post("/plinqo/playLog/getRewardByFood",
                               {{"playLevel", level}, {"num", player.uid + "#0"}, {"starsNum", 1}});
    EXPECT_EQ(clear.Code(), 1);
    return clear.Data();
  }
};

TEST_F(RulesTest, StaminaIsSpentPerLevelAndRecoversUpToThirty) {
  json s = Stamina();
  EXPECT_EQ(s["currentNum"], 30);
  EXPECT_EQ(s["nextRecoveryCountDown"], 0);
  const int cost = s["lessPhysical"];

  ASSERT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", 1}}).Code(), 1);
  s = Stamina();
  EXPECT_EQ(s["currentNum"], 30 - cost);
  EXPECT_EQ(s["nextRecoveryCountDown"], kRecoveryMs);

  fx.Advance(kRecoveryMs - 1);
  EXPECT_EQ(Stamina()["currentNum"], 30 - cost);
  fx.Advance(1);
  s = Stamina();
  EXPECT_EQ(s["currentNum"], 31 - cost);
  EXPECT_EQ(s["nextRecoveryCountDown"], kRecoveryMs);

  fx.Advance(100 * kRecoveryMs);
  s = Stamina();
  EXPECT_EQ(s["currentNum"], 30);
  EXPECT_EQ(s["nextRecoveryCountDown"], 0);
}

TEST_F(RulesTest, TooLittleStaminaRefusesTheLevelAndSpendsNothing) {
  // The thirty stamina of a new player pay for fifteen levels at two each, and no more.
  for (int played = 0; played < 15; ++played) PlayLevel();
  const int left = Stamina()["currentNum"];
  ASSERT_EQ(left, 0);
  const int level = PassLevel();
  Answer a = player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", level}});
  EXPECT_EQ(a.Code(), 3);
  EXPECT_EQ(Stamina()["currentNum"], left);
  EXPECT_EQ(
      player.Post("/plinqo/playLog/getRewardByFood", {{"playLevel", level}, {"num", "x"}, {"starsNum", 1}})
          .Code(),
      3)
      << "a level that was not entered pays nothing";
}

// A clear pays ten gold, and two more for each full ten of the level's number (the shipped economy); the
// reply tells what was paid.
TEST_F(RulesTest, AClearPaysMoreGoldEveryTenLevels) {
  const std::map<int, int> goldAt = {{1, 10}, {9, 10}, {10, 12}, {19, 12}, {20, 14}, {21, 14}};
  std::int64_t gold = Gold();
  for (int level = 1; level <= goldAt.rbegin()->first; ++level) {
    fx.Advance(2 * kRecoveryMs);  // the stamina the last level took comes back
    const json clear = PlayLevel();
    ASSERT_EQ(clear["nextLevel"], level + 1);
    const std::int64_t paid = clear["assetsVO"]["goldNum"].get<std::int64_t>() - gold;
    gold += paid;
    EXPECT_EQ(clear["goldNum"], paid) << "level " << level;
    if (auto expected = goldAt.find(level); expected != goldAt.end()) {
      EXPECT_EQ(paid, expected->second) << "level " << level;
    }
  }
}

// Each paying request sent twice, as the game does when the first reply is lost: the same request again
// answers like the first and pays nothing more. A new request with the keys of the first, as the game
// sends it when it never saw the first reply, pays nothing for a claim already paid; a spin, an advert or
// a purchase is one more, and goes through though the count it sends is behind.
TEST_F(RulesTest, RepeatedRewardsPayOnce) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<Sealed()> seal;
    bool claim = true;  // paid once only; a spin, an advert or a purchase may be made again
  };
  json clear;
  const Case cases[] = {
      {"level clear",
       [&] {
         ASSERT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", PassLevel()}}).Code(), 1);
       },
       [&] {
         return player.Seal("/plinqo/playLog/getRewardByFood",
                            {{"playLevel", 1}, {"num", "0#0"}, {"starsNum", 1}});
       }},
      {"doubling", [&] { clear = PlayLevel(); },
       [&] {
         return player.Seal("/plinqo/playLog/getDoubleReward",
                            {{"playLevel", clear["nextLevel"].get<int>() - 1}, {"aSign", clear["aSign"]}});
       }},
      {"star chest",
       [&] {
         for (int i = 0; i < 5; ++i) PlayLevel();
       },
       [&] {
         return player.Seal("/plinqo/box/getRewardByStar", {{"num", player.uid + "#0"}});
       }},
      {"task", [] {},
       [&] {
         return player.Seal("/plinqo/task/taskReward", {{"aTaskId", 1}, {"currentNum", 0}});
       }},
      {"sign-in", [] {},
       [&] {
         return player.Seal("/plinqo/sign/signIn", {{"curNum", 0}});
       }},
      {"wheel", [] {},
       [&] {
         return player.Seal("/plinqo/bigTurntable/reward", {{"frequency", 0}});
       },
       false},
      {"advert good", [] {},
       [&] {
         return player.Seal("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "gold_ad"}});
       },
       false},
      {"gold good", [] {},
       [&] {
         return player.Seal("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "10001"}});
       },
       false},
  };
  for (const Case& c : cases) {
    c.prepare();
    const std::int64_t before = Gold();
    const Sealed request = c.seal();
    Answer first = player.Send(request);
    ASSERT_EQ(first.Code(), 1) << c.name << ": " << first.reply.dump();
    const std::int64_t paid = Gold();
    Answer second = player.Send(request);
    EXPECT_EQ(second.reply, first.reply) << c.name;
    EXPECT_EQ(Gold(), paid) << c.name;
    if (std::string(c.name) != "wheel") {
      EXPECT_NE(paid, before) << c.name;
    }
    Answer third = player.Send(c.seal());
    if (c.claim) {
      EXPECT_EQ(Gold(), paid) << c.name << ": " << third.reply.dump();
    } else {
      EXPECT_EQ(third.Code(), 1) << c.name << ": " << third.reply.dump();
    }
  }
}

// Two purchases with the same keys in the same second share a "reqID" when their signs' random parts
// meet (one time in a thousand). They are two purchases all the same: only the same request again is a
// repeat.
TEST_F(RulesTest, PurchasesThatShareAReqIdAreEachPaid) {
  player.nonce = 7;
  const json keys = {{"vdoNum", 0}, {"goodsId", "10001"}};
  Sealed one = player.Seal("/plinqo/shop/buyGoods", keys), two = player.Seal("/plinqo/shop/buyGoods", keys);
  // Sealed across the turn of a second, they differ; at once again, they cannot.
  if (one.headers["reqID"] != two.headers["reqID"]) {
    one = player.Seal("/plinqo/shop/buyGoods", keys);
    two = player.Seal("/plinqo/shop/buyGoods", keys);
  }
  ASSERT_EQ(one.headers["reqID"], two.headers["reqID"]);
  player.nonce.reset();
  const std::int64_t gold = Gold();
  EXPECT_EQ(player.Send(one).Code(), 1);
  EXPECT_EQ(player.Send(two).Code(), 1);
  EXPECT_EQ(player.Send(one).Code(), 1);
  EXPECT_EQ(Gold(), gold - 120) << "two purchases and one repeat";
}

TEST_F(RulesTest, ALostReplyIsRetriedWithoutPayingTwice) {
  ASSERT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", 1}}).Code(), 1);
  const std::int64_t before = Gold();
  fx.server->SetFault({.kind = devserver::FaultKind::LoseReply, .path = "/plinqo/playLog/getRewardByFood"});
  const Sealed clear =
      player.Seal("/plinqo/playLog/getRewardByFood", {{"playLevel", 1}, {"num", "0#0"}, {"starsNum", 1}});
  EXPECT_EQ(player.Send(clear).status, 500);
  Answer retry = player.Send(clear);
  ASSERT_EQ(retry.Code(), 1);
  EXPECT_EQ(retry.Data()["nextLevel"], 2);
  EXPECT_EQ(Gold(), before + retry.Data()["goldNum"].get<int>());

  // The same for the entry into the next level: stamina is spent once.
  const int stamina = Stamina()["currentNum"];
  fx.server->SetFault(
      {.kind = devserver::FaultKind::LoseReply, .path = "/plinqo/playLog/entranceByPhysical"});
  const Sealed entry = player.Seal("/plinqo/playLog/entranceByPhysical", {{"playLevel", 2}});
  EXPECT_EQ(player.Send(entry).status, 500);
  EXPECT_EQ(player.Send(entry).Code(), 1);
  EXPECT_EQ(Stamina()["currentNum"], stamina - 2);
  // A new entry into the same level is a new game, and costs again.
  EXPECT_EQ(player.Post("/plinqo/playLog/entranceByPhysical", {{"playLevel", 2}}).Code(), 1);
  EXPECT_EQ(Stamina()["currentNum"], stamina - 4);
}

TEST_F(RulesTest, DailyCountersTurnOverAtMidnight) {
  for (int spin = 0; spin < 5; ++spin) {
    ASSERT_EQ(player.Post("/plinqo/bigTurntable/reward", {{"frequency", spin}}).Code(), 1);
  }
  EXPECT_EQ(player.Post("/plinqo/bigTurntable/reward", {{"frequency", 5}}).Code(), 3);
  for (int ad = 0; ad < 3; ++ad) {
    ASSERT_EQ(player.Post("/plinqo/shop/buyGoods", {{"vdoNum", ad}, {"goodsId", "diamond_ad"}}).Code(), 1);
  }
  EXPECT_EQ(player.Post("/plinqo/shop/buyGoods", {{"vdoNum", 3}, {"goodsId", "diamond_ad"}}).Code(), 3);
  ASSERT_EQ(player.Post("/plinqo/sign/signIn", {{"curNum", 0}}).Code(), 1);
  EXPECT_EQ(player.Post("/plinqo/sign/signIn", {{"curNum", 1}}).Code(), 3);
  PlayLevel();
  ASSERT_EQ(player.Post("/plinqo/task/taskReward", {{"aTaskId", 1}, {"currentNum", 0}}).Code(), 1);
  auto dailyIds = [&] {
    std::vector<int> ids;
    const Answer list = player.Post("/plinqo/task/taskList");
    for (const json& t : list.Data()["dayTasks"]) ids.push_back(t["taskId"]);
    return ids;
  };
  EXPECT_EQ(dailyIds(), (std::vector<int>{2, 3}));

  fx.Advance(ServerFixture::kDayMs);
  json wheel = player.Post("/plinqo/bigTurntable/items").Data();
  EXPECT_EQ(wheel["num"], 0);
  EXPECT_EQ(player.Post("/plinqo/bigTurntable/reward", {{"frequency", 0}}).Code(), 1);
  EXPECT_EQ(player.Post("/plinqo/shop/buyGoods", {{"vdoNum", 0}, {"goodsId", "diamond_ad"}}).Code(), 1);
  json calendar = player.Post("/plinqo/sign/signInInfo").Data();
  EXPECT_EQ(calendar["signStatus"], false);
  EXPECT_EQ(calendar["signInInfo"], 1);
  EXPECT_EQ(player.Post("/plinqo/sign/signIn", {{"curNum", 1}}).Data()["signInReward"], 30);
  EXPECT_EQ(dailyIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(RulesTest, TheCalendarStartsAgainAfterSevenDays) {
  for (int day = 0; day < 7; ++day) {
    ASSERT_EQ(player.Post("/plinqo/sign/signIn", {{"curNum", day}}).Code(), 1) << day;
    fx.Advance(ServerFixture::kDayMs);
  }
  EXPECT_EQ(player.Post("/plinqo/sign/signInInfo").Data()["signInInfo"], 0);
  EXPECT_EQ(player.Post("/plinqo/sign/signIn", {{"curNum", 0}}).Data()["signInReward"], 20);
}

TEST_F(RulesTest, BalancesNeverGoBelowZero) {
  auto account = [&] {
    json info = player.Auth()["userInfo"];
    info.erase("token");
    info["props"] = player.Get("/plinqo/prop/getPropsNum").Data()["userPropVO"];
    return info;
  };
  // Goods priced in gold and in diamonds, bought with the new player's balance until one more would take
  // it below zero. Each purchase is counted out, so that a missing check fails here rather than buying on
  // for ever.
  struct Case {
    const char* goodsId;
    const char* balance;
    int start, price;  // from the shipped economy
  };
  for (const Case& c : {Case{"10002", "goldNum", 150, 90}, Case{"gold_diamond", "diamondNum", 20, 30}}) {
    SCOPED_TRACE(c.goodsId);
    const json keys = {{"vdoNum", 0}, {"goodsId", c.goodsId}};
    ASSERT_EQ(account()[c.balance], c.start);
    for (int bought = 0; bought < c.start / c.price; ++bought) {
      ASSERT_EQ(player.Post("/plinqo/shop/buyGoods", keys).Code(), 1);
    }
    const json before = account();
    EXPECT_EQ(before[c.balance], c.start % c.price);
    EXPECT_EQ(player.Post("/plinqo/shop/buyGoods", keys).Code(), 3);
    EXPECT_EQ(account(), before) << "a purchase without the price changes nothing";
  }
  const json after = account();
  EXPECT_EQ(player.Post("/plinqo/prop/unlockRole", {{"roleId", 10009}}).Code(), 3);
  EXPECT_EQ(account(), after) << "refusals change nothing";

  Answer used = player.Post("/plinqo/prop/useProps", {{"propIds", "10001,10001,10001,10001"}});
  EXPECT_EQ(used.Code(), 4);
  EXPECT_EQ(used.Data()["userPropVO"][0], (json{{"propId", "10001"}, {"propNum", "3"}}));
}

// A refused purchase leaves the stored player as it was, and a count is read only as plain digits.
TEST_F(RulesTest, ARefusedPurchaseWritesNothing) {
  auto stored = [&] {
    SQLite::Database db((fx.dataDir / "players.sqlite").string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT state FROM players WHERE id = ?");
    query.bind(1, static_cast<int64_t>(std::stoll(player.uid) - 100000));
    return query.executeStep() ? query.getColumn(0).getString() : "";
  };
  struct Case {
    const char* why;
    json keys;
  };
  const Case cases[] = {
      {"too few diamonds", {{"vdoNum", 0}, {"goodsId", "gold_diamond"}}},
      {"a count with a space before it", {{"vdoNum", " 0"}, {"goodsId", "gold_ad"}}},
      {"a count with a sign before it", {{"vdoNum", "+0"}, {"goodsId", "gold_ad"}}},
      {"a count with a space after it", {{"vdoNum", "0 "}, {"goodsId", "gold_ad"}}},
      {"a good of the store", {{"vdoNum", 0}, {"goodsId", "org.example.quobbeton.diamonds_60"}}},
      {"a good not sold", {{"vdoNum", 0}, {"goodsId", "gold_forever"}}},
  };
  const std::string before = stored();
  ASSERT_FALSE(before.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NE(player.Post("/plinqo/shop/buyGoods", c.keys).Code(), 1);
    EXPECT_EQ(stored(), before);
  }
  EXPECT_EQ(player.Post("/plinqo/shop/buyGoods", {{"vdoNum", "0"}, {"goodsId", "gold_ad"}}).Code(), 1)
      << "a count in plain digits is read";
}

TEST_F(RulesTest, TasksPayOnlyWhenFinished) {
  EXPECT_EQ(player.Post("/plinqo/task/taskReward", {{"aTaskId", 2}, {"currentNum", 0}}).Code(), 3);
  for (int i = 0; i < 3; ++i) PlayLevel();
  json tasks = player.Post("/plinqo/task/taskList").Data();
  EXPECT_EQ(tasks["dayTasks"][1]["currentNum"], 3);
  EXPECT_EQ(tasks["achievementTasks"][0]["currentNum"], 3);
  EXPECT_EQ(player.Post("/plinqo/task/taskReward", {{"aTaskId", 2}, {"currentNum", 0}}).Code(), 1);
}

}  // namespace
}  // namespace servertest
