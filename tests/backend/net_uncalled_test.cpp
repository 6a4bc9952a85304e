// The endpoint operations that no screen calls, each against the development server over a real socket.
#include <nlohmann/json.hpp>

#include "backend_fixture.h"

namespace {

using UncalledTest = BackendTest;

TEST_F(UncalledTest, EachOperationWorksAgainstTheServer) {
  Authenticate();
  const std::string uid = user().uid();
  const int gold = user().goldNum();

  // Reads whose replies apply nothing.
  NetManager::UpdGameData({}, {});
  NetManager::GetGameData({}, {});
  NetManager::HovrekStats({}, {});
  Settle();
  EXPECT_EQ(ServerRequests("/hovrek/data/getGameData 1"), 1);
  EXPECT_EQ(ServerRequests("/hovrek/data/hovrekStats 1"), 1);
  EXPECT_EQ(ServerRequests("updGameData"), 0);

  // The timed box pays and then cools down.
  int reward = -1;
  net().GetBoxReward([&](int won) { reward = won; }, {});
  Settle();
  EXPECT_GT(reward, 0);
  EXPECT_EQ(user().goldNum(), gold + reward);
  EXPECT_EQ(user().OpenNum, 1);
  EXPECT_GT(user().RemainTimeChest(), 0);
  int refused = 0;
  net().GetBoxReward({}, [&] { ++refused; });
  Settle();
  EXPECT_EQ(refused, 1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "The box is not ready yet.");
  shown().clear();

  // Choosing an owned skin by goods; one not owned is refused with the tips box only.
  bool failed = false;
  net().UpdUserWeapon(10001, {}, [&](const std::string&) { failed = true; });
  Settle();
  EXPECT_EQ(user().weapon, 10001);
  EXPECT_EQ(user().uid(), uid);
  net().UpdUserProp(10009, {}, [&](const std::string&) { failed = true; });
  Settle();
  EXPECT_FALSE(failed);
  EXPECT_EQ(shown().size(), 1u);
  shown().clear();

  // The play log, sealed for the player: enter, revive, clear.
  auto await = [&](auto start) {
    std::optional<std::string> ok, fail;
    start([&](const std::string& text) { ok = text; }, [&](const std::string& text) { fail = text; });
    EXPECT_TRUE(RunUntil([&] { return ok || fail; }));
    EXPECT_FALSE(fail) << *fail;
    return nlohmann::json::parse(ok.value_or("{}"), nullptr, false);
  };
  const std::string level = R"({"playLevel":1})";
  auto entered = await([&](auto ok, auto fail) { net().StartGame(uid, level, ok, fail, {}); });
  EXPECT_EQ(entered["code"], 1);
  EXPECT_EQ(entered["data"]["physicalStrengthInfo"]["currentNum"], 28);
  const int diamonds = user().diamondNum();
  auto revived = await([&](auto ok, auto fail) { net().ReviveByDiamond(ok, fail, {}); });
  EXPECT_EQ(revived["data"]["assetsVO"]["diamondNum"], diamonds - 10);
  auto cleared = await([&](auto ok, auto fail) { net().FinishGame(uid, level, ok, fail, {}); });
  EXPECT_EQ(cleared["data"]["nextLevel"], 2);
  std::optional<std::string> unsent;
  net().StartGame(uid, "", {}, [&](const std::string& text) { unsent = text; }, {});
  EXPECT_EQ(unsent, "");

  // The painted wheel pays three currency slots.
  bool painted = false;
  const int before = user().goldNum() + user().diamondNum() + user().ticket();
  net().ReqKeyRewardByPaint(0, 1, [&] { painted = true; }, {});
  Settle();
  EXPECT_TRUE(painted);
  EXPECT_EQ(user().currentNum, 1);
  for (int id : {user().itemId1, user().itemId2, user().itemId3}) EXPECT_TRUE(id >= 201 && id <= 204) << id;
  EXPECT_GT(user().goldNum() + user().diamondNum() + user().ticket(), before);

  NetManager::Action none;
  net().GetMapList(none, none);
  Settle();
  EXPECT_EQ(user().LevelGameRoleVoMap.size(), 9u);
  EXPECT_TRUE(shown().empty());

  // What the server stored agrees with what the client saw.
  Authenticate();
  EXPECT_EQ(user().passLevel(), 2);
  EXPECT_EQ(user().weapon, 10001);
}

}  // namespace
