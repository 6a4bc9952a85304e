// Every live endpoint operation against the development server, over a real socket. After each flow the
// device authenticates again, and the server's values must match the player state.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend_fixture.h"
#include "test_proofs.h"

namespace {

using Json = nlohmann::ordered_json;
using LiveTest = BackendTest;

// What the server keeps of the player, as the client sees it.
struct Snapshot {
  // The defaulted comparison covers these six values, so one that differs fails the check. Stars,
  // undo props, chests and skins are outside it; a flow that changes those has to check them
  // itself.
  int gold, diamonds, tickets, passLevel, stamina, hints;
  bool operator==(const Snapshot&) const = default;
};

// The values fill the struct by position and are all plain ints, so a swapped pair would still
// compile. Keep this order the same as that of the fields.
Snapshot Take(UserManager& user) {
  return {user.goldNum(),   user.diamondNum(), user.ticket(),
          user.passLevel(), user.phyNum(),     user.suggestPropNum()};
}

class Live : public LiveTest {
 protected:
  // Authenticates again and reads the props, so that the player state holds what the server stored.
  Snapshot ServerView() {
    // This overwrites the player state with the server's values, so a caller has to take its own
    // Snapshot of the client first. The hint count comes with the props, which is why they are
    // read as well.
    Authenticate();
    bool read = false;
    net().GetPropsNum([&](auto) { read = true; }, {});
    // EXPECT, because the ASSERT macros return without a value and cannot stand in a function that
    // returns a Snapshot.
    EXPECT_TRUE(RunUntil([&] { return read; }));
    return Take(user());
  }
  // Hands `start` a callback without arguments and runs the game until it has been called. The
  // result is false when that never happened, hence the ASSERT_TRUE around the calls. Where an
  // operation's callback takes an argument, the caller wraps `done` in a lambda that drops it.
  template <class F>
  bool Await(F start) {
    bool done = false;
    start([&] { done = true; });
    return RunUntil([&] { return done; });
  }
};

TEST_F(Live, StartUpReadsFillThePlayer) {
  Authenticate();
  EXPECT_NE(user().uid(), "0");
  EXPECT_FALSE(KvNetworking::Token.empty());
  // These are the starting values of a new player. The other flows count from them: 150 gold and
  // 20 for the first sign-in make 170.
  EXPECT_EQ(user().passLevel(), 1);
  EXPECT_EQ(user().goldNum(), 150);
  EXPECT_EQ(user().phyNum(), 30);

  int replies = 0;
  // Takes any number of arguments of any type, so one counter serves callbacks of different
  // shapes.
  auto count = [&](auto&&...) { ++replies; };
  net().GetLuckyDrawInfo(count);
  NetManager::GetTaskInfo(count);
  net().GetWebBgf(count);
  net().GetActivationInfo(count);
  NetManager::GetStoreInfo(count, {});
  NetManager::GetBoxCoolingTime(count);
  net().GetPropsNum(count, {});
  NetManager::GetRoleList(count, {});
  // One for each of the eight reads above. A read that ends in an error never calls back and
  // leaves the count short.
  ASSERT_TRUE(RunUntil([&] { return replies == 8; }));
  EXPECT_TRUE(shown().empty());

  ASSERT_TRUE(user().luckyDrawPanelData);
  ASSERT_EQ(user().luckyDrawPanelData->luckyDrawItems.size(), 9u);
  for (const auto& slot : user().luckyDrawPanelData->luckyDrawItems) {
    EXPECT_TRUE(slot.sprite) << slot.itemId;
    // The picture is stored under the slot's item id, not under the name in its address.
    EXPECT_TRUE(
        std::filesystem::exists(root_ / "client" / "ImageDir" / (std::to_string(slot.itemId) + ".jpg")));
  }
  std::vector<std::string> iap;
  for (const auto& good : user().storeInfo->iapGoods) iap.push_back(good->goodsId);
  EXPECT_EQ(iap, (std::vector<std::string>{"org.example.quobbeton.diamonds_60",
                                           "org.example.quobbeton.diamonds_330",
                                           "org.example.quobbeton.remove_ads"}));
  EXPECT_EQ(user().allTask->dayTasks.size(), 3u);
  EXPECT_EQ(user().suggestPropNum(), 3);
  EXPECT_EQ(user().undoPropNum, 3);
  ASSERT_EQ(user().LevelGameRoleVoRole.size(), 9u);
  EXPECT_TRUE(user().LevelGameRoleVoRole[0].isUnlock);
  EXPECT_TRUE(user().activationInfo);

  // A second wheel read takes every icon from the cache, even a damaged one is fetched again.
  const std::string firstIcon = user().luckyDrawPanelData->luckyDrawItems[0].spriteAddress;
  const std::string iconPath = firstIcon.substr(firstIcon.find('/', firstIcon.find("//") + 2));
  const int fetched = ServerRequests(iconPath);
  // The unnamed stream closes at the end of this statement, so the damaged bytes are in the file
  // before the wheel is read again.
  std::ofstream(root_ / "client" / "ImageDir" / "102.jpg") << "not a picture";
  ASSERT_TRUE(Await([&](auto done) { net().GetLuckyDrawInfo([done](auto) { done(); }); }));
  EXPECT_EQ(ServerRequests(iconPath), fetched);
  for (const auto& slot : user().luckyDrawPanelData->luckyDrawItems) EXPECT_TRUE(slot.sprite) << slot.itemId;
}

TEST_F(Live, LevelRoadPropsAndSkinsKeepClientAndServerInStep) {
  Authenticate();
  ASSERT_TRUE(Await([&](auto done) { net().GetPropsNum([done](auto) { done(); }, {}); }));
  ASSERT_TRUE(Await([&](auto done) { NetManager::GetphysicalStrength(done, [] { FAIL(); }); }));
  // This call takes no callback, so the test lets the traffic settle instead of waiting for a
  // flag.
  NetManager::NetPhyStrengthRecovery();
  Settle();
  // A new player has 30 stamina, and entering the level took 2.
  EXPECT_EQ(user().phyNum(), 28);
  EXPECT_TRUE(timeManager_->Start_CD_PhyStr);

  // The size of the reward is the server's choice, so the gold is checked against what the
  // callback reported.
  std::optional<std::pair<int, int>> won;
  NetManager::ReqClearanceReward(
      1,
      [&](int gold, int diamonds) {
        won = {gold, diamonds};
      },
      [] { FAIL(); });
  ASSERT_TRUE(RunUntil([&] { return won.has_value(); }));
  EXPECT_EQ(user().passLevel(), 2);
  EXPECT_EQ(user().goldNum(), 150 + won->first);
  EXPECT_EQ(user().userinfo_starsNum, 1);

  // This has to follow the clear, whose reply sets both the next level and `aSign`. The level
  // passed is the one now open, 2, and the request names the level before it.
  std::optional<int> doubled;
  NetManager::GetDoubleReward2(
      user().passLevel(), user().aSign, [&](int reward) { doubled = reward; }, [] { FAIL(); });
  ASSERT_TRUE(RunUntil([&] { return doubled.has_value(); }));
  EXPECT_GT(*doubled, 0);

  // ReqUseProps returns a routine, which StartRoutine has to run. Prop 10002 is the hint, so the
  // count goes from 3 to 2.
  ASSERT_TRUE(Await([&](auto done) {
    net().StartRoutine(net().ReqUseProps(
        {10002}, [done](auto) { done(); }, [](auto) { FAIL(); }));
  }));
  EXPECT_EQ(user().suggestPropNum(), 2);

  // Here 10002 is a skin; props and skins have separate id lists that share this number. The list
  // is read again to see the unlock as the server reports it.
  ASSERT_TRUE(Await([&](auto done) { NetManager::UnlockSkin(10002, done, [] { FAIL(); }); }));
  ASSERT_TRUE(Await([&](auto done) { NetManager::GetRoleList(done, {}); }));
  EXPECT_TRUE(user().LevelGameRoleVoRole.at(1).isUnlock);
  EXPECT_TRUE(shown().empty());

  // Taken before ServerView, which replaces the player state that is to be compared.
  const Snapshot client = Take(user());
  EXPECT_EQ(ServerView(), client);
}

TEST_F(Live, MetaGameClaimsPayOnce) {
  Authenticate();
  ASSERT_TRUE(Await([&](auto done) { net().GetSignInInfo(done, {}); }));
  // The day states are worked out by this call from the claim count and today's flag. State 2 is a
  // day that can be claimed now.
  user().signData->GetStatus();
  EXPECT_EQ(user().signData->signInConfigVOS.at(0).status, 2);
  std::optional<int> reward;
  net().GetSignIn([&](int r) { reward = r; }, [] { FAIL(); });
  ASSERT_TRUE(RunUntil([&] { return reward.has_value(); }));
  EXPECT_EQ(*reward, 20);
  EXPECT_EQ(user().goldNum(), 170);
  // The same claim again (a retry after a lost reply) pays nothing more.
  int answers = 0;
  // Both outcomes count as an answer, because the server may accept the repeat or refuse it. What
  // matters is that the gold stays at 170.
  net().GetSignIn([&](int) { ++answers; }, [&] { ++answers; });
  ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
  EXPECT_EQ(user().goldNum(), 170);
  shown().clear();

  // Fills `luckyDrawPanelData`, whose spin count is read after the spin.
  ASSERT_TRUE(Await([&](auto done) { net().GetLuckyDrawInfo([done](auto) { done(); }); }));
  std::optional<ReqLuckReward> spin;
  net().GetLuckyDrawReward([&](const ReqLuckReward& r) { spin = r; }, [](const std::string&) { FAIL(); });
  ASSERT_TRUE(RunUntil([&] { return spin.has_value(); }));
  EXPECT_EQ(user().luckyDrawPanelData->currentCount, 1);

  std::optional<std::pair<int, int>> won;
  ASSERT_TRUE(Await([&](auto done) { NetManager::GetphysicalStrength(done, [] { FAIL(); }); }));
  NetManager::NetPhyStrengthRecovery();
  NetManager::ReqClearanceReward(1, [&](int g, int d) { won = {g, d}; }, {});
  ASSERT_TRUE(RunUntil([&] { return won.has_value(); }));
  ASSERT_TRUE(Await([&](auto done) { NetManager::GetTaskInfo([done](auto) { done(); }); }));
  // A copy, because the claim removes the task from `dayTasks` while its reward is still needed
  // for the sum below.
  const TaskItemData task = *user().allTask->dayTasks.Find(1);
  const int goldBefore = user().goldNum();
  ASSERT_TRUE(Await([&](auto done) { NetManager::GetTaskReward2(task, done, [] { FAIL(); }); }));
  EXPECT_FALSE(user().allTask->dayTasks.ContainsKey(1));
  EXPECT_EQ(user().goldNum(), goldBefore + task.taskRewardGold);

  ASSERT_TRUE(Await([&](auto done) { NetManager::GetBoxCoolingTime([done](auto) { done(); }); }));
  // Open or refused by the server's own star count; either way the client follows it.
  int chestAnswers = 0;
  const int opened = user().OpenNum;
  net().GetRewardByStar(
      [&](int) {
        ++chestAnswers;
        EXPECT_EQ(user().userinfo_starsNum, 0);
        EXPECT_GT(user().OpenNum, opened);
      },
      [&] { ++chestAnswers; });
  // A refusal shows its message and then frees the screen through the failure callback.
  ASSERT_TRUE(RunUntil([&] { return chestAnswers == 1; }));
  shown().clear();

  bool stocked = false;
  NetManager::GetStoreInfo([&](auto) { stocked = true; }, {});
  ASSERT_TRUE(RunUntil([&] { return stocked; }));
  GoodsRef goldAd = *user().storeInfo->goldDic.Find("gold_ad");
  const int goldBeforeAd = user().goldNum();
  ASSERT_TRUE(Await([&](auto done) {
    NetManager::BuyGoods(
        goldAd, [done](auto) { done(); }, [] { FAIL(); });
  }));
  EXPECT_EQ(user().goldNum(), goldBeforeAd + 40);

  // The hint count has not been read in this flow yet. Without this the client's Snapshot would
  // lack it and differ from the server's.
  ASSERT_TRUE(Await([&](auto done) { net().GetPropsNum([done](auto) { done(); }, {}); }));
  const Snapshot client = Take(user());
  EXPECT_EQ(ServerView(), client);
}

TEST_F(Live, StoreReceiptsAreCountedOnce) {
  Authenticate();
  const std::string diamonds = TestReceipt("order-1", "org.example.quobbeton.diamonds_60");
  ASSERT_TRUE(Await([&](auto done) { net().Verify(diamonds, done, [] { FAIL(); }); }));
  EXPECT_EQ(user().diamondNum(), 80);
  // The repeat carries the same transaction id. It has to end in success, yet leave the total at
  // 80.
  ASSERT_TRUE(Await([&](auto done) { net().Verify(diamonds, done, [] { FAIL(); }); }));
  EXPECT_EQ(user().diamondNum(), 80);

  // Set by the success callback; the test waits for it to arrive and does not check which value it
  // has.
  std::optional<bool> first;
  net().NonConsumeVerify2(
      TestReceipt("order-2", "org.example.quobbeton.remove_ads"), "org.example.quobbeton.remove_ads",
      [&](bool f) { first = f; }, [](bool) { FAIL(); });
  ASSERT_TRUE(RunUntil([&] { return first.has_value(); }));
  EXPECT_TRUE(user().isNoAds());
  EXPECT_TRUE(shown().empty());
  ASSERT_TRUE(Await([&](auto done) { net().GetPropsNum([done](auto) { done(); }, {}); }));
  const Snapshot client = Take(user());
  EXPECT_EQ(ServerView(), client);
}

TEST_F(Live, AccountBindingDeletionAndReferral) {
  Authenticate();
  const std::string guest = user().uid();
  RepLoginBodyInfo body;
  body.account = "player@example.test";
  body.accountType = 2;
  body.name = "Player";
  // The token is made for this account and this application id, and the login below has to succeed
  // with it.
  body.IdToken = devserver::MakeTestIdToken(*body.account, "org.example.quobbeton");
  ASSERT_TRUE(Await([&](auto done) {
    net().Login(
        body, [done](auto) { done(); }, [] { FAIL(); });
  }));

  body.IdToken = "forged";
  int failures = 0;
  net().Login(
      body, [](auto) { FAIL(); }, [&] { ++failures; });
  ASSERT_TRUE(RunUntil([&] { return !shown().empty(); }));
  EXPECT_EQ(failures, 0);  // the failure comes with the player's OK
  shown()[0].ok();
  EXPECT_EQ(failures, 1);

  net().ReqInstallReferrerAsync2("utm_source=test");
  Settle();
  EXPECT_EQ(Prefs::GetString(NetManager::kInstallReferrerKey), "1");
  // The first call left "1" in the preferences, so this one sends nothing and the server has
  // counted a single request.
  net().ReqInstallReferrerAsync2("utm_source=test");
  Settle();
  EXPECT_EQ(ServerRequests("/plinqo/invite/callback"), 1);

  ASSERT_TRUE(Await([&](auto done) { net().NetReqCancellate([done](auto) { done(); }, [] { FAIL(); }); }));
  // The device is the same, but its account was deleted, so the server gives it a new uid.
  Authenticate();
  EXPECT_NE(user().uid(), guest);
}

}  // namespace
