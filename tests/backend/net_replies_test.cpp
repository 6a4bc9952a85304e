// The backend client's handling of reply shapes, against canned replies.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "canned_backend.h"
#include "engine/log.h"
#include "platform/desktop/xdg_url_opener.h"

namespace {

using Json = nlohmann::ordered_json;

// A test stores replies by path, makes the call, lets it settle, and then looks at the player
// state, the popups and the keys of the requests that were sent. No server takes part, so a reply
// can have any shape, including ones that a real server would not send.
class RepliesTest : public CannedBackendTest {
 protected:
  // The keys a request carried, opened with the test's private key.
  Json KeysOf(const platform::HttpRequest& request) {
    // Opening the keys takes three parts of the request: the tag and the id from its headers, and
    // the sealed body. The body is the first form field or, in a request without a form, the text
    // after "?reqBody=", which is nine characters long.
    std::string tag, id, body;
    for (const auto& [name, value] : request.headers) {
      if (name == "reqTag") tag = value;
      if (name == "reqID") id = value;
    }
    if (!request.form.empty())
      body = request.form[0].second;
    else if (auto at = request.url.find("?reqBody="); at != std::string::npos)
      body = request.url.substr(at + 9);
    // A request without a tag carried no keys and gives an empty object. Keys that are there but
    // cannot be opened give null instead, so the two cases stay apart in a comparison.
    if (tag.empty()) return Json::object();
    auto keys = cipher_.OpenKeys(tag, body, id);
    return keys ? *keys : Json();
  }

  // Wraps the data in the envelope the client expects, where code 1 means success. Tests of a
  // damaged or missing envelope bypass this and give `http_` the raw text.
  void Reply(const std::string& path, const Json& data, int code = 1, const std::string& message = "ok") {
    http_->Reply(path, Json{{"code", code}, {"message", message}, {"data", data}}.dump());
  }
};

// Counts broadcasts of the events the player state announces.
class EventCounter : public engine::Tracked {
 public:
  // Counting starts here, so the counter has to be created before the call whose broadcasts are to
  // be seen. Skin changes are announced as `IsUse_Change`, and `noTimer` counts the event sent
  // when there is no stamina countdown.
  EventCounter() {
    EvtSvc::AddListener(EvtID::Gold_Changed, this, &EventCounter::Gold);
    EvtSvc::AddListener(EvtID::IsUse_Change, this, &EventCounter::Skin);
    EvtSvc::AddListener(EvtID::StartPhyTimer, this, &EventCounter::Timer);
    EvtSvc::AddListener(EvtID::whetStartPhyTime, this, &EventCounter::NoTimer);
  }
  void Gold() { ++gold; }
  void Skin() { ++skin; }
  void Timer() { ++timer; }
  void NoTimer() { ++noTimer; }
  int gold = 0, skin = 0, timer = 0, noTimer = 0;
};

// Numbers come both as numbers and as text, as the two star counts show: 5 belongs to the
// application info, "2" to the player. The tests copy this object and change single fields.
const Json kAuthData = Json::parse(R"({
  "appInfo": {"starsNum": 5, "physicalStrengthInfo": {"currentNum": 30, "nextRecoveryCountDown": 1999, "lessPhysical": 5}},
  "userInfo": {"token": "T0K3N", "uid": "123", "status": 1, "starsNum": "2", "goldNum": 40, "diamondNum": 3,
               "ticketNum": 1, "passLevel": 4, "prop": 10002, "did": "", "avatar": "http://pictures.test/a.png"}
})");

TEST_F(RepliesTest, AuthenticationFillsThePlayerAndTheRequestLayer) {
  EventCounter events;
  Reply("/auth/device", kAuthData);
  Authenticate();
  EXPECT_EQ(KvNetworking::Token, "T0K3N");
  EXPECT_EQ(KvNetworking::UserId(), "123");
  EXPECT_EQ(user().Token(), "T0K3N");
  EXPECT_EQ(user().goldNum(), 40);
  EXPECT_EQ(user().passLevel(), 4);
  EXPECT_EQ(user().userinfo_starsNum, 2);
  EXPECT_EQ(user().appInfo_starsNum, 5);
  // Milliseconds are cut to whole seconds, not rounded: 1999 / 1000 gives 1.
  EXPECT_EQ(user().nextRecoveryCountDown(), 1);  // 1999 ms
  EXPECT_EQ(events.timer, 1);
  // The reply's "did" is empty, so the uid is shown in its place.
  EXPECT_EQ(user().displayId(), "123");
  EXPECT_EQ(Prefs::GetInt(NetManager::kSelectPropKey), 10002);
  // The device id is the one key of this request.
  EXPECT_EQ(KeysOf(http_->SentTo("/auth/device").at(0)), (Json{{"device", kDevice}}));
  // The avatar is fetched after the callback; a reply that is no picture is not kept.
  Settle();
  EXPECT_EQ(http_->SentTo("/a.png").size(), 1u);
  EXPECT_FALSE(user().spriteAcatar);
  EXPECT_FALSE(std::filesystem::exists(root_ / "client" / "imgAcatar.jpg"));
  EXPECT_TRUE(shown().empty());
}

TEST_F(RepliesTest, AuthenticationWithoutAppInfoMeansNoStaminaCountdown) {
  EventCounter events;
  // Without "appInfo" there is no stamina record at all. Stamina then counts as 0, and the event
  // for no countdown is sent once in place of the one that starts it.
  Reply("/auth/device", Json{{"userInfo", {{"uid", "9"}}}});
  Authenticate();
  EXPECT_EQ(user().phyNum(), 0);
  EXPECT_EQ(events.noTimer, 1);
  EXPECT_EQ(events.timer, 0);
}

TEST_F(RepliesTest, UpdateNotices) {
  struct Case {
    bool force;
    std::optional<std::string> url;  // nullopt: the reply has no "updateUrl"
    bool shown;
    bool finished;
    bool opened;
  };
  const Case cases[] = {
      {false, "https://store.test/app", true, true, true},
      {false, "", true, true, false},  // an empty address is still a notice, with nothing to open
      {false, std::nullopt, false, true, false},
      {true, std::nullopt, true, false, false},          // a forced update without an address still says why
      {true, "file:///etc/passwd", true, false, false},  // only web and store addresses are opened
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.value_or("no address"));
    // Each case needs a new engine and a new URL opener, since a forced update leaves the engine
    // quitting and the opener remembers what it opened. The framework's own SetUp is matched by
    // the first TearDown here, and the last SetUp by the framework's TearDown.
    TearDown();
    SetUp();
    shown().clear();
    loadCount_ = 0;
    Json data = kAuthData;
    data["hasUpdate"] = true;
    data["force"] = c.force;
    // An absent key and an empty address are different cases: with an optional update, the first
    // shows no notice and the second does.
    if (c.url) data["updateUrl"] = *c.url;
    http_->Reply("/auth/device", Json{{"code", 1}, {"message", "A new version"}, {"data", data}}.dump());
    bool finished = false;
    NetManager::AuthDevice([&] { finished = true; });
    Settle();
    EXPECT_EQ(finished, c.finished);
    // Without a notice the start-up simply finishes, and the loading count is left alone.
    if (!c.shown) {
      EXPECT_TRUE(shown().empty());
      EXPECT_EQ(loadCount_, 0);
      continue;
    }
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].type, TipsType::Update);
    EXPECT_EQ(shown()[0].text, "A new version");
    // Showing the notice takes one off the loading count. OK puts it back to 0 after an optional
    // update, while a forced one leaves it at -1 because the game is quitting.
    EXPECT_EQ(loadCount_, -1);
    shown()[0].ok();
    // This opener records addresses instead of opening them, which lets the test see whether OK
    // tried to open one.
    auto* opener = dynamic_cast<platform::desktop::RecordingUrlOpener*>(services_->urlOpener.get());
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->opened().size(), c.opened ? 1u : 0u);
    EXPECT_EQ(engine_->quitting(), c.force);
    EXPECT_EQ(loadCount_, c.force ? -1 : 0);
  }
}

TEST_F(RepliesTest, FlaggedAccountKeepsThePlayerAndQuitsOnOk) {
  // A value unlike the 40 in the reply, so that the check below can tell a kept player from an
  // overwritten one.
  user().SetGoldNum(77);
  Json data = kAuthData;
  data["userInfo"]["status"] = 2;
  http_->Reply("/auth/device", Json{{"code", 1}, {"message", "Blocked"}, {"data", data}}.dump());
  bool finished = false;
  NetManager::AuthDevice([&] { finished = true; });
  Settle();
  EXPECT_FALSE(finished);
  // The request layer takes the new token even for a blocked account, but the player state does
  // not: its token stays empty and its gold stays at 77.
  EXPECT_EQ(KvNetworking::Token, "T0K3N");
  EXPECT_EQ(user().goldNum(), 77);
  EXPECT_EQ(user().Token(), "");
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Blocked");
  shown()[0].ok();
  EXPECT_TRUE(engine_->quitting());
}

TEST_F(RepliesTest, ClearRewardAppliesOnlyTheTotalsItCarries) {
  user().SetGoldNum(10);
  user().SetDiamondNum(2);
  user().SetTicket(3);
  user().SetPassLevel(7);
  // Gold appears twice with different meanings: the outer 5 is what this clear earned and goes to
  // the callback, while 15 in "assetsVO" is the new total and goes to the player.
  Reply("/plinqo/playLog/getRewardByFood", Json{{"aSign", 99},
                                                {"goldNum", 5},
                                                {"diamondNum", 1},
                                                {"nextLevel", 8},
                                                {"assetsVO", {{"goldNum", 15}, {"ticketNum", 9}}}});
  std::optional<std::pair<int, int>> won;
  NetManager::ReqClearanceReward(1, [&](int gold, int diamonds) { won = {gold, diamonds}; }, {});
  Settle();
  EXPECT_EQ(won, (std::pair{5, 1}));
  EXPECT_EQ(user().passLevel(), 8);
  EXPECT_EQ(user().aSign, 99);
  EXPECT_EQ(user().userinfo_starsNum, 1);
  EXPECT_EQ(user().goldNum(), 15);
  EXPECT_EQ(user().diamondNum(), 2);  // missing: kept
  EXPECT_EQ(user().ticket(), 3);      // this endpoint's total is "ticket", not "ticketNum"
  const Json keys = KeysOf(http_->SentTo("/plinqo/playLog/getRewardByFood").at(0));
  // The level sent is 7, the one being cleared; the reply's 8 is applied afterwards. The text is
  // compared whole, so the order of the keys counts too.
  EXPECT_EQ(keys.dump(), R"({"playLevel":7,"num":"0#0","starsNum":1})");
}

TEST_F(RepliesTest, UnreadableValuesChangeNothingAndTheBoxFreesTheScreen) {
  user().SetPassLevel(7);
  // "nextLevel" is an object where a number is needed. The gold total beside it is readable, yet
  // it must not be applied either: a reply counts as a whole or not at all.
  Reply("/plinqo/playLog/getRewardByFood",
        Json{{"aSign", 1}, {"nextLevel", {{"x", 1}}}, {"assetsVO", {{"goldNum", 15}}}});
  int failures = 0;
  NetManager::ReqClearanceReward(
      1, [](int, int) { FAIL(); }, [&] { ++failures; });
  Settle();
  EXPECT_EQ(user().passLevel(), 7);
  EXPECT_EQ(user().goldNum(), 0);
  EXPECT_EQ(user().userinfo_starsNum, 0);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_FALSE(shown()[0].netError);
  // The failure callback waits until the box is closed, so the screen stays held while the player
  // reads the message.
  EXPECT_EQ(failures, 0);
  shown()[0].close();
  EXPECT_EQ(failures, 1);
}

TEST_F(RepliesTest, ServerErrorsAndEmptyRepliesShowTheMessageThenFail) {
  struct Case {
    std::string body;
    std::string message;
  };
  // The three cases are a refusal by code, a success code without any data, and a reply with no
  // text at all. The last has no message of its own, so the client supplies one.
  const Case cases[] = {{R"({"code":5,"message":"Not enough stamina","data":{}})", "Not enough stamina"},
                        {R"({"code":1,"message":"no data"})", "no data"},
                        {"", "Empty Response"}};
  for (const auto& c : cases) {
    shown().clear();
    http_->Reply("/plinqo/prop/roleList", c.body);
    int failures = 0;
    NetManager::GetRoleList([] { FAIL(); }, [&] { ++failures; });
    Settle();
    // The failure has already run although the popup was not touched. This differs from unreadable
    // values, where it waits for the box to close.
    EXPECT_EQ(failures, 1) << c.body;
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].type, TipsType::NetError);
    EXPECT_EQ(shown()[0].text, c.message);
  }
}

// A Google name that is not UTF-8 cannot be written as JSON: nothing is sent, and the call ends in the
// failure path of a request that brought no reply.
TEST_F(RepliesTest, KeysThatCannotBeWrittenAsJsonEndInTheFailurePath) {
  RepLoginBodyInfo body;
  body.account = "g-1";
  body.accountType = 2;
  // The last byte opens a three-byte UTF-8 sequence that never continues, so the JSON library
  // throws when it writes the text.
  body.name = "Zo\xeb";
  // The exception must not leave Login. Neither callback runs, because the popup offers a retry
  // and the call is still open.
  ASSERT_NO_THROW(net().Login(
      body, [](auto) { FAIL(); }, [] { FAIL(); }));
  Settle();
  EXPECT_TRUE(http_->SentTo("/plinqo/user/login").empty());
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].netError);
  shown()[0].ok();  // the retry cannot seal it either, and says so again
  Settle();
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_TRUE(http_->SentTo("/plinqo/user/login").empty());
}

// The request layer's warnings about failed requests are written only while logging is on.
TEST_F(RepliesTest, RequestFailuresAreLoggedOnlyWithLoggingOn) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so it has to be taken out again before the test returns.
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const std::vector<std::pair<const char*, std::function<void()>>> failures = {
      {"an HTTP error", [this] { http_->Reply("/plinqo/prop/roleList", "{}", 500); }},
      {"no envelope", [this] { http_->Reply("/plinqo/prop/roleList", "<html></html>"); }},
      {"no connection", [this] { http_->Fail("/plinqo/prop/roleList"); }},
  };
  for (const bool logging : {false, true}) {
    LogManager::SetSwitches({true, logging, false, false});
    // Each way of failing is arranged anew before its request, in both rounds, so the six runs
    // differ only in the failure and the logging switch.
    for (const auto& [what, arrange] : failures) {
      SCOPED_TRACE(std::string(what) + (logging ? ", logging on" : ", logging off"));
      lines.clear();
      arrange();
      NetManager::GetRoleList([] { FAIL(); }, [] {});
      Settle();
      // Only lines that name the request's path are counted, so other output does not disturb the
      // test. A failure gives exactly one such line, not one per layer it passes through.
      const auto warned = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("/plinqo/prop/roleList") != std::string::npos;
      });
      EXPECT_EQ(warned, logging ? 1 : 0);
    }
  }
  engine::Log::SetSink({});
  LogManager::SetSwitches({});
}

TEST_F(RepliesTest, TransportFailureOffersTheSameCallAgain) {
  user().SetPassLevel(3);
  // Replies for one path are used in the order they were given: the first send fails and the retry
  // gets the reward.
  http_->Fail("/plinqo/playLog/getDoubleReward");
  Reply("/plinqo/playLog/getDoubleReward", Json{{"doubleReward", 40}, {"assetsVO", {{"goldNum", 90}}}});
  std::optional<int> doubled;
  NetManager::GetDoubleReward2(
      12, 6, [&](int reward) { doubled = reward; }, [] { FAIL(); });
  Settle();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].netError);
  // The call is still open at this point: neither the reward nor the failure has been reported.
  EXPECT_FALSE(doubled);
  shown()[0].ok();
  Settle();
  EXPECT_EQ(doubled, 40);
  EXPECT_EQ(user().goldNum(), 90);
  const auto sent = http_->SentTo("/plinqo/playLog/getDoubleReward");
  ASSERT_EQ(sent.size(), 2u);
  // The caller passes the level now open, 12, and the request names the one just cleared, 11.
  EXPECT_EQ(KeysOf(sent[1]).dump(), R"({"playLevel":11,"aSign":6})");
}

TEST_F(RepliesTest, ChestCooldownWithoutRemainTimeStillCallsBack) {
  // The remaining time goes two ways: the callback gets the milliseconds as text, "1500", and the
  // player state keeps whole seconds, 1. Without the field they are "0" and 0.
  for (auto [data, remain, text] : {std::tuple{Json{{"remainTime", 1500}, {"openNum", "4"}}, 1, "1500"},
                                    std::tuple{Json{{"openNum", "4"}}, 0, "0"}}) {
    Reply("/plinqo/box/boxCoolingTime", data);
    // Set back for each case, so that the 4 in the reply is a visible change both times.
    user().OpenNum = 1;
    std::optional<std::string> called;
    int openedWhenCalled = -1;
    NetManager::GetBoxCoolingTime([&](const std::string& ms) {
      called = ms;
      openedWhenCalled = user().OpenNum;
    });
    Settle();
    EXPECT_EQ(called, text);
    EXPECT_EQ(user().RemainTimeChest(), remain);
    // The callback still sees the count of before; the reply's count follows it.
    EXPECT_EQ(openedWhenCalled, 1);
    EXPECT_EQ(user().OpenNum, 4);
  }
  // The last reply had no remaining time, so no chest countdown is left running.
  EXPECT_TRUE(timeManager_->Start_cd_Chest == false);
}

TEST_F(RepliesTest, SignInValuesArriveAsTextOrAsJson) {
  const Json days =
      Json::array({{{"signInDays", 1}, {"signInReward", 20}}, {{"signInDays", 2}, {"signInReward", 30}}});
  // The same calendar is sent first as a text that holds JSON and then as a plain array. Both have
  // to give the same two days.
  for (const Json& calendar : {Json(days.dump()), days}) {
    SCOPED_TRACE(calendar.dump());
    Reply("/plinqo/sign/signInInfo",
          Json{{"signStatus", "True"}, {"signInInfo", "1"}, {"signInConfigVOS", calendar}});
    bool read = false;
    net().GetSignInInfo([&] { read = true; }, {});
    Settle();
    ASSERT_TRUE(read);
    ASSERT_EQ(user().signData->signInConfigVOS.size(), 2u);
    EXPECT_EQ(user().signData->signInConfigVOS[1].signInReward, 30);
    EXPECT_TRUE(user().signData->signStatus);
    EXPECT_EQ(user().signData->signInInfo, 1);
  }
  // An empty text is an empty map of totals: the paid day still counts, and the gold stays.
  const std::pair<Json, int> totals[] = {
      {Json(R"({"goldNum": "75", "diamondNum": 9})"), 75}, {Json{{"goldNum", 75}}, 75}, {Json(""), 5}};
  for (const auto& [assets, gold] : totals) {
    SCOPED_TRACE(assets.dump());
    // Set back to 5 for each form, which is also the value that has to survive the empty text.
    user().SetGoldNum(5);
    Reply("/plinqo/sign/signIn", Json{{"signInReward", "30"}, {"assetsVO", assets}});
    std::optional<int> reward;
    net().GetSignIn([&](int value) { reward = value; }, {});
    Settle();
    EXPECT_EQ(reward, 30);
    EXPECT_EQ(user().goldNum(), gold);
    EXPECT_EQ(user().diamondNum(), 0);  // the day's reward brings gold only
  }
  EXPECT_TRUE(shown().empty());
}

TEST_F(RepliesTest, ActivationCountersThatGiveNoRecordAreToldAndKeepNothing) {
  // Logging has to be on, or the line looked for below would never be written.
  LogManager::SetSwitches({true, true, false, false});
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  // "many" is not a number, so no record can be made from the reply. The callback is not called,
  // and no half-filled record is kept.
  Reply("/plinqo/user/activationInfo", Json{{"requireBigTurntable", "many"}});
  net().GetActivationInfo([](auto) { FAIL(); });
  Settle();
  engine::Log::SetSink({});
  EXPECT_FALSE(user().activationInfo);
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "[Zy]: [GetActivationInfo error] The activationInfo is null!"),
      lines.end());
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].type, TipsType::NetError);
}

TEST_F(RepliesTest, EachUnreadableWheelSlotIsToldAndStillTakesItsPlace) {
  const Json slot = {{"itemId", 7}, {"type", 1}, {"number", 20}, {"icon", ""}};
  // The list mixes objects and texts, some of them damaged. The reply itself succeeds, so its
  // message is what the popups for the damaged slots show.
  Reply("/plinqo/bigTurntable/items",
        Json{{"maxCount", 5},
             {"num", 1},
             {"items", Json::array({slot, "not json", Json::object(), slot.dump(), "{}"})}},
        1, "Some slots are damaged");
  std::shared_ptr<LuckyDrawPanelData> wheel;
  net().GetLuckyDrawInfo([&](std::shared_ptr<LuckyDrawPanelData> data) { wheel = std::move(data); });
  Settle();
  ASSERT_NE(wheel, nullptr);
  // All five places are kept, so a slot's position still matches the server's list. The readable
  // text at index 3 keeps its 20 gold, and the empty record at index 4 has item id 0.
  ASSERT_EQ(wheel->luckyDrawItems.size(), 5u);
  EXPECT_EQ(wheel->luckyDrawItems[3].GoldNumber, 20);
  EXPECT_EQ(wheel->luckyDrawItems[4].itemId, 0);
  ASSERT_EQ(shown().size(), 3u);
  for (const auto& box : shown()) {
    EXPECT_EQ(box.type, TipsType::NetError);
    EXPECT_EQ(box.text, "Some slots are damaged");
  }
}

// Spends props and marks `*handedOver` once the use has been awaited.
engine::Routine SpendProps(NetManager* net, std::vector<int> ids, NetManager::TextCallback succ,
                           NetManager::TextCallback fail, std::shared_ptr<bool> handedOver) {
  // The parameters are taken by value because a coroutine can outlive the expression that started
  // it, and references to temporaries would dangle. The flag is shared for the same reason. `net`
  // is a bare pointer and has to stay valid until the routine ends.
  auto use = net->ReqUseProps(std::move(ids), std::move(succ), std::move(fail));
  co_await use;
  *handedOver = true;
}

TEST_F(RepliesTest, PropRequestsAndTheirCodes) {
  // Starting counts that differ from those in the reply. Hints are prop 10002 and undos are prop
  // 10001.
  user().SetSuggestPropNum(1);
  user().undoPropNum = 2;
  const Json props = Json{{"userPropVO", Json::array({{{"propId", "10002"}, {"propNum", "3"}},
                                                      {{"propId", "10004"}, {"propNum", "8"}},
                                                      {{"propId", "10002"}, {"propNum", "5"}}})}};
  // Code 4 reports a failure but still brings the current counts, and these have to be applied
  // before the failure callback runs its course.
  Reply("/plinqo/prop/useProps", props, 4, "No props left");
  std::vector<std::string> order;
  // Whoever awaits the use goes on once the request is handed over, before any reply.
  auto handedOver = std::make_shared<bool>(false);
  net().StartRoutine(SpendProps(
      &net(), {10001, 10002}, [&](auto) { order.emplace_back("succ"); },
      [&](auto) { order.emplace_back("fail"); }, handedOver));
  // No frame has run since StartRoutine. The routine has already handed over its request and gone
  // on, while the callbacks still wait for the reply.
  EXPECT_TRUE(*handedOver);
  EXPECT_EQ(http_->SentTo("/plinqo/prop/useProps").size(), 1u);
  EXPECT_TRUE(order.empty());
  Settle();
  EXPECT_EQ(user().suggestPropNum(), 5);  // a later entry for the same id wins
  // The reply has no entry for 10001, so the undo count stays. The entry for 10004 changes neither
  // count.
  EXPECT_EQ(user().undoPropNum, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"fail"}));
  EXPECT_EQ(KeysOf(http_->SentTo("/plinqo/prop/useProps").at(0)).dump(), R"({"propIds":"10001,10002"})");

  // Another code: failure first, then a popup with no retry.
  shown().clear();
  order.clear();
  Reply("/plinqo/prop/useProps", Json::object(), 2, "Refused");
  popups_->shown.clear();
  net().StartRoutine(net().ReqUseProps(
      {}, [&](auto) { order.emplace_back("succ"); },
      [&](auto) { order.emplace_back(popups_->shown.empty() ? "fail-before-popup" : "fail-after-popup"); }));
  Settle();
  EXPECT_EQ(order, (std::vector<std::string>{"fail-before-popup"}));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].netError);
  // A popup without an OK action offers no retry, although it is of the net-error kind.
  EXPECT_FALSE(shown()[0].ok);
  EXPECT_EQ(KeysOf(http_->SentTo("/plinqo/prop/useProps").at(1)).dump(), R"({"propIds":""})");

  // The count read is the one GET; it carries no keys.
  Reply("/plinqo/prop/getPropsNum", Json::object());
  bool read = false;
  net().GetPropsNum([&](auto) { read = true; }, {});
  Settle();
  EXPECT_TRUE(read);
  EXPECT_EQ(http_->SentTo("/plinqo/prop/getPropsNum").at(0).method, platform::HttpMethod::Get);
  EXPECT_EQ(user().suggestPropNum(), 5);
}

TEST_F(RepliesTest, CatalogueListsRealMoneyGoodsInListOrder) {
  auto good = [](const char* id, int payKind) { return Json{{"goodsId", id}, {"goodsUseType", payKind}}; };
  // The second argument of `good` is how a thing is paid for, and 3 is real money. Ids repeat
  // within the gold list and across lists on purpose, to show where duplicates are dropped and
  // where they are kept.
  Reply("/plinqo/shop/shopList",
        Json{{"physicalList", Json::array({good("p1", 1)})},
             {"ticketList", Json::array({good("t1", 3)})},
             {"goldList", Json::array({good("g1", 3), good("g1", 2), good("g2", 2)})},
             {"diamondList", Json::array({good("g1", 3)})},
             {"newPropList", Json::array({good("n1", 3)})}});
  std::shared_ptr<StoreInfo> store;
  NetManager::GetStoreInfo([&](std::shared_ptr<StoreInfo> s) { store = std::move(s); }, {});
  Settle();
  ASSERT_TRUE(store);
  // The callback and the player state share one catalogue object, not two copies.
  EXPECT_EQ(store, user().storeInfo);
  std::vector<std::string> iap;
  for (const auto& g : store->iapGoods) iap.push_back(g->goodsId);
  // The gold list gives the first g1, the diamond list the second and the new props n1. Duplicates
  // stay in this list, unlike in `goldDic`, where the second g1 is dropped. The ticket t1 is
  // missing although it also costs real money.
  EXPECT_EQ(iap, (std::vector<std::string>{"g1", "g1", "n1"}));
  EXPECT_EQ(store->goldDic.size(), 2u);
  EXPECT_EQ((*store->goldDic.Find("g1"))->goodsUseType, 3);  // the first of two equal ids wins
  EXPECT_TRUE(store->ticketDic.empty());
  EXPECT_TRUE(store->adDic.empty());
}

TEST_F(RepliesTest, BuyGoodsUpdatesTheSharedGood) {
  auto item = std::make_shared<GoodsItemData>();
  item->goodsId = "ad1";
  item->currentVodNum = 2;
  user().SetGoldNum(50);
  EventCounter events;
  Reply("/plinqo/shop/buyGoods",
        Json{{"physicalStrengthInfo", {{"currentNum", 25}, {"nextRecoveryCountDown", 0}}},
             {"userPropVO", Json::array({{{"propId", "10002"}, {"propNum", "4"}},
                                         {{"propId", "10001"}, {"propNum", "9"}}})}});
  GoodsRef returned;
  NetManager::BuyGoods(item, [&](GoodsRef g) { returned = std::move(g); }, {});
  Settle();
  // The same object comes back, so whoever else holds the good sees its new values.
  EXPECT_EQ(returned, item);
  EXPECT_EQ(item->currentVodNum, 25);
  EXPECT_EQ(user().phyNum(), 25);
  EXPECT_EQ(user().goldNum(), 50);  // no totals came
  EXPECT_EQ(user().suggestPropNum(), 4);
  EXPECT_EQ(user().undoPropNum, 0);  // only the first entry counts here
  // A stamina record whose countdown is 0 sends both events, once each.
  EXPECT_EQ(events.timer, 1);
  EXPECT_EQ(events.noTimer, 1);
  // The request carries the count of 2 that the good had before the reply changed it.
  EXPECT_EQ(KeysOf(http_->SentTo("/plinqo/shop/buyGoods").at(0)).dump(), R"({"vdoNum":2,"goodsId":"ad1"})");
}

TEST_F(RepliesTest, VerificationRetriesUntilAnsweredAndLogsNoReceipt) {
  LogManager::SetSwitches({true, true, true, false});
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  // The payload is JSON written as text inside the outer JSON, so it is parsed twice. Both private
  // parts contain the word SECRET, so one search of the log covers the purchase data and the
  // signature.
  const std::string receipt =
      Json{{"TransactionID", "T1"},
           {"Payload", Json{{"json", "PURCHASE-SECRET"}, {"signature", "SIG-SECRET"}}.dump()}}
          .dump();
  Reply("/payment/transaction/verify", Json::object(), 3, "Not verified");
  int successes = 0, failures = 0;
  net().Verify(
      receipt, [&] { ++successes; }, [&] { ++failures; });
  Settle();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Not verified");
  Json sent = KeysOf(http_->SentTo("/payment/transaction/verify").at(0));
  // The receipt's "json" is sent as "data", and its transaction id is not sent.
  EXPECT_EQ(sent.dump(), R"({"payload":{"signature":"SIG-SECRET","data":"PURCHASE-SECRET"}})");
  // Given before OK is pressed, because OK sends the request again. The refusal called neither
  // callback, so the purchase is still open.
  Reply("/payment/transaction/verify", Json{{"userInfo", {{"goldNum", "70"}, {"isNoAd", "True"}}}});
  shown()[0].ok();  // resends the same receipt
  Settle();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(user().goldNum(), 70);
  EXPECT_TRUE(user().isNoAds());
  EXPECT_EQ(KeysOf(http_->SentTo("/payment/transaction/verify").at(1)), sent);

  // A refused retry's close is the purchase's failure.
  Reply("/payment/transaction/verifyV2", Json{{"isFirst", "True"}}, 5, "Refused");
  std::optional<bool> failedFirst;
  net().NonConsumeVerify2(
      receipt, "remove_ads", [](bool) { FAIL(); }, [&](bool first) { failedFirst = first; });
  Settle();
  shown().back().close();
  EXPECT_EQ(failedFirst, true);

  // A receipt with nothing to send fails without a request.
  const size_t before = http_->sent.size();
  net().Verify(
      "{}", [] { FAIL(); }, [&] { ++failures; });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(http_->sent.size(), before);

  engine::Log::SetSink({});
  // Without any lines the search below would pass without having tested anything.
  EXPECT_FALSE(lines.empty());
  for (const auto& line : lines) {
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  }
}

TEST_F(RepliesTest, CredentialsStayOutOfTheLog) {
  // The switches are on before the first request, so that the lines written while authenticating
  // are searched too.
  LogManager::SetSwitches({true, true, true, false});
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  Reply("/auth/device", kAuthData);
  Authenticate();
  RepLoginBodyInfo body;
  body.account = "acc";
  body.accountType = 2;
  body.IdToken = "ID-TOKEN-SECRET";
  Reply("/plinqo/user/login", Json::object());
  net().Login(body, {}, {});
  Settle();
  engine::Log::SetSink({});
  EXPECT_FALSE(lines.empty());
  // Three things must not appear: the session token from the reply, the device id and the identity
  // token that the login sends.
  for (const auto& line : lines) {
    EXPECT_EQ(line.find("T0K3N"), std::string::npos) << line;
    EXPECT_EQ(line.find(kDevice), std::string::npos) << line;
    EXPECT_EQ(line.find("ID-TOKEN-SECRET"), std::string::npos) << line;
  }
  // Fields that were not set are sent as null, not left out, and the device id is added by the
  // client. The log sink is already gone, so opening the keys here cannot add lines to the search.
  EXPECT_EQ(KeysOf(http_->SentTo("/plinqo/user/login").at(0)).dump(),
            std::string(R"({"account":"acc","device":")") + kDevice +
                R"(","avatar":null,"mail":null,"accountType":2,"name":null,"idToken":"ID-TOKEN-SECRET"})");
}

TEST_F(RepliesTest, StaminaCountdownAsksForRecoveryAtZeroAndOnceMore) {
  user().SetNextRecoveryCountDown(3);
  EXPECT_TRUE(timeManager_->Start_CD_PhyStr);
  RunUntil([] { return false; }, 0);  // no frames yet
  // At 60 frames a second this is 210 frames or 3.5 seconds, half a second past the end of the
  // countdown. One request has gone out by then.
  for (int frame = 0; frame < 60 * 3 + 30; ++frame) Step();
  EXPECT_EQ(http_->SentTo("/plinqo/physical/recovery").size(), 1u);
  // One more second brings the second and last request. After it the countdown is off and rests at
  // exactly zero.
  for (int frame = 0; frame < 60; ++frame) Step();
  EXPECT_EQ(http_->SentTo("/plinqo/physical/recovery").size(), 2u);
  EXPECT_FALSE(timeManager_->Start_CD_PhyStr);
  EXPECT_EQ(timeManager_->cd_PhyStr(), 0.0f);

  // A zero countdown while none runs asks for nothing.
  user().SetNextRecoveryCountDown(0);
  // Two seconds would be enough for another request if setting zero had started a countdown, so
  // the total has to stay at 2.
  for (int frame = 0; frame < 120; ++frame) Step();
  EXPECT_EQ(http_->SentTo("/plinqo/physical/recovery").size(), 2u);

  // A recovery reply with a new countdown starts it again.
  Reply("/plinqo/physical/recovery",
        Json{{"physicalStrengthInfo", {{"currentNum", 12}, {"nextRecoveryCountDown", 600000}}}});
  NetManager::NetPhyStrengthRecovery();
  Settle();
  EXPECT_EQ(user().phyNum(), 12);
  EXPECT_TRUE(timeManager_->Start_CD_PhyStr);
  EXPECT_EQ(timeManager_->cd_PhyStr(), 600.0f);
}

TEST_F(RepliesTest, PlayerSettersAnnounceEverySetButTheSkinOnlyOnChange) {
  EventCounter events;
  user().SetGoldNum(5);
  user().SetGoldNum(5);
  // The second set did not change the value and is announced all the same.
  EXPECT_EQ(events.gold, 2);
  // The default skin is already in use, so this is no change: nothing is announced and no
  // preference is written. The next skin differs and does both.
  user().SetCharacterIdx(UserManager::kDefaultSkin);
  EXPECT_EQ(events.skin, 0);
  EXPECT_FALSE(Prefs::HasKey(UserManager::kSkinPreference));
  user().SetCharacterIdx(10003);
  EXPECT_EQ(events.skin, 1);
  EXPECT_EQ(Prefs::GetInt(UserManager::kSkinPreference), 10003);
}

TEST(SignDataTest, DayStatusFollowsClaimsAndToday) {
  struct Case {
    int claimed;
    bool today;
    std::vector<int> status;
  };
  // State 1 is a claimed day, 2 the one that can be claimed now and 0 a later one. With 3 days
  // claimed, day 4 becomes 2 if today's claim is still open; if it has been made, day 4 stays 0.
  for (const auto& c : std::vector<Case>{
           {0, false, {2, 0, 0, 0, 0}}, {3, true, {1, 1, 1, 0, 0}}, {3, false, {1, 1, 1, 2, 0}}}) {
    SignData sign;
    sign.signInInfo = c.claimed;
    sign.signStatus = c.today;
    // The state starts at -1, a value GetStatus does not give in these cases, so a day it passed
    // over would show up in the comparison.
    for (int day = 1; day <= 5; ++day) sign.signInConfigVOS.push_back({day, 10, -1});
    sign.GetStatus();
    std::vector<int> status;
    for (const auto& day : sign.signInConfigVOS) status.push_back(day.status);
    EXPECT_EQ(status, c.status) << c.claimed << " " << c.today;
  }
}

}  // namespace
