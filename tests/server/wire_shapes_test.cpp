// Every endpoint answers a fresh player with the fields, and kinds of value, that the game reads.
#include <map>

#include <gtest/gtest.h>
#include <httplib.h>

#include "test_client.h"
#include "test_proofs.h"

namespace servertest {
namespace {

using nlohmann::json;

// A field path inside "data" and the kind its value must have.
struct Field {
  // A JSON pointer in which a number indexes an array, so "/items/8/itemId" also demands at least
  // nine items.
  const char* pointer;
  json::value_t kind;
};

// One request and the fields its reply must hold. With get set, the request goes out through Get,
// which takes no keys, so keys is then left unused.
struct Endpoint {
  const char* path;
  json keys;
  std::vector<Field> fields;
  bool get = false;
};

constexpr auto kInt = json::value_t::number_integer;
constexpr auto kText = json::value_t::string;
constexpr auto kFlag = json::value_t::boolean;
constexpr auto kList = json::value_t::array;
constexpr auto kObject = json::value_t::object;
constexpr auto kNull = json::value_t::null;

// The parser stores 5 as an unsigned number and -5 as a signed one. Comparing type() with kInt
// would therefore reject ordinary counts, while is_number_integer accepts both and still refuses
// 1.0.
bool Fits(const json& value, json::value_t kind) {
  if (kind == kInt) return value.is_number_integer();
  return value.type() == kind;
}

// A single player runs through the whole table, so each request meets the state its predecessors
// left. The doubled reward, the star chest and the cancellation follow outside the loop, because
// they need an earlier reply or expect a special outcome.
TEST(WireShapesTest, EveryEndpointAnswersInTheShapeTheGameReads) {
  ServerFixture fx;
  TestClient p(*fx.server, "device-shapes");
  // Must come before the table is built: the "num" values are composed from p.uid, which is still
  // "0" until Auth stores the real one.
  const json auth = p.Auth();
  for (const Field& f : std::vector<Field>{{"/hasUpdate", kFlag},
                                           {"/appInfo/starsNum", kInt},
                                           {"/appInfo/physicalStrengthInfo/currentNum", kInt},
                                           {"/appInfo/physicalStrengthInfo/nextRecoveryCountDown", kInt},
                                           {"/appInfo/physicalStrengthInfo/lessPhysical", kInt},
                                           {"/userInfo/token", kText},
                                           {"/userInfo/uid", kText},
                                           {"/userInfo/status", kInt},
                                           {"/userInfo/starsNum", kInt},
                                           {"/userInfo/avatar", kText},
                                           {"/userInfo/goldNum", kInt},
                                           {"/userInfo/ticketNum", kInt},
                                           {"/userInfo/passLevel", kInt},
                                           {"/userInfo/isNoAd", kFlag}}) {
    // A path that leads nowhere yields the default, a null value. Null fits none of the kinds
    // listed here, so a missing field fails just as one of the wrong kind does.
    EXPECT_TRUE(Fits(auth.value(json::json_pointer(f.pointer), json()), f.kind))
        << "/auth/device " << f.pointer;
  }

  const std::string app = fx.server->ApplicationId();
  // The order matters. Level 1 is entered before its reward is claimed, and the account login
  // stands last, after the requests made as a plain device player. A new endpoint that spends or
  // earns something should be placed with its effect on the later entries in mind.
  const std::vector<Endpoint> endpoints = {
      {"/plinqo/shop/shopList",
       json::object(),
       {{"/physicalList/0/goodsId", kText},
        {"/physicalList/0/goodsType", kInt},
        {"/physicalList/0/goodsNum", kInt},
        {"/physicalList/0/goodsPrice", kText},
        {"/physicalList/0/currentVodNum", kInt},
        {"/physicalList/0/goodsUseType", kInt},
        {"/goldList", kList},
        {"/diamondList", kList},
        {"/adList", kList},
        {"/newPropList/0/goodsId", kText}}},
      {"/plinqo/shop/buyGoods",
       {{"vdoNum", 0}, {"goodsId", "stamina_ad"}},
       {{"/assetsVO/goldNum", kInt},
        {"/assetsVO/ticket", kInt},
        {"/vdoNum", kInt},
        {"/physicalStrengthInfo/currentNum", kInt}}},
      {"/plinqo/bigTurntable/items",
       json::object(),
       {{"/items/8/itemId", kInt},
        {"/items/0/type", kInt},
        {"/items/0/number", kInt},
        {"/items/0/icon", kText},
        {"/maxCount", kInt},
        {"/num", kInt}}},
      {"/plinqo/bigTurntable/reward",
       {{"frequency", 0}},
       {{"/itemId", kInt}, {"/todayNum", kInt}, {"/rewardNum", kInt}, {"/assetsVO/ticketNum", kInt}}},
      {"/plinqo/task/taskList",
       json::object(),
       {{"/dayTasks/0/taskId", kInt},
        {"/dayTasks/0/taskType", kInt},
        {"/dayTasks/0/currentNum", kInt},
        {"/dayTasks/0/taskCondition", kInt},
        {"/dayTasks/0/taskRewardGold", kInt},
        {"/achievementTasks/0/taskType", kInt}}},
      {"/plinqo/sign/signInInfo",
       json::object(),
       {{"/signStatus", kFlag},
        {"/signInInfo", kInt},
        {"/signInConfigVOS/6/signInDays", kInt},
        {"/signInConfigVOS/0/signInReward", kInt}}},
      {"/plinqo/sign/signIn", {{"curNum", 0}}, {{"/signInReward", kInt}, {"/assetsVO/goldNum", kInt}}},
      {"/plinqo/box/boxCoolingTime", json::object(), {{"/remainTime", kInt}, {"/openNum", kInt}}},
      {"/plinqo/user/getWebgf", json::object(), {{"/webGift", kNull}}},
      {"/plinqo/user/activationInfo",
       json::object(),
       {{"/requireBigTurntable", kInt},
        {"/requireLogin", kFlag},
        {"/currentBigTurntable", kInt},
        {"/currentIsLogin", kFlag}}},
      {"/plinqo/playLog/entranceByPhysical", {{"playLevel", 1}}, {}},
      {"/plinqo/physical/recovery",
       json::object(),
       {{"/physicalStrengthInfo/currentNum", kInt},
        {"/physicalStrengthInfo/nextRecoveryCountDown", kInt},
        {"/physicalStrengthInfo/lessPhysical", kInt},
        {"/physicalStrengthInfo/infiniteTime", kInt}}},
      {"/plinqo/playLog/getRewardByFood",
       {{"playLevel", 1}, {"num", p.uid + "#0"}, {"starsNum", 1}},
       {{"/goldNum", kInt},
        {"/diamondNum", kInt},
        {"/nextLevel", kInt},
        {"/aSign", kInt},
        {"/assetsVO/ticket", kInt}}},
      {"/plinqo/prop/getPropsNum",
       json::object(),
       {{"/userPropVO/0/propId", kText}, {"/userPropVO/0/propNum", kText}},
       true},
      {"/plinqo/prop/useProps", {{"propIds", "10002"}}, {{"/userPropVO/0/propNum", kText}}},
      {"/plinqo/prop/roleList",
       json::object(),
       {{"/plinqoRoleVO/8/propId", kInt},
        {"/plinqoRoleVO/0/price", kText},
        {"/plinqoRoleVO/0/isUnlock", kFlag}}},
      {"/plinqo/prop/unlockRole",
       {{"roleId", 10002}},
       {{"/userInfo/goldNum", kInt}, {"/userInfo/ticketNum", kInt}}},
      {"/plinqo/task/taskReward", {{"aTaskId", 1}, {"currentNum", 0}}, {{"/assetsVO/goldNum", kInt}}},
      {"/plinqo/invite/callback", {{"callbackData", "utm_source=test"}}, {}},
      {"/plinqo/user/login",
       {{"account", "g-7"},
        {"device", p.Device()},
        {"avatar", nullptr},
        {"mail", nullptr},
        {"accountType", 2},
        {"name", nullptr},
        {"idToken", devserver::MakeTestIdToken("g-7", app)}},
       {}},
  };
  // Replies are kept by path so that the aSign from the level reward can be sent back after the
  // loop. Two entries with the same path would overwrite each other here.
  std::map<std::string, Answer> answers;
  for (const Endpoint& e : endpoints) {
    Answer& a = answers[e.path];
    a = e.get ? p.Get(e.path) : p.Post(e.path, e.keys);
    // Fatal rather than expected, because Data() throws when the envelope has no "data", and the
    // later entries build on this request having worked.
    ASSERT_EQ(a.Code(), 1) << e.path << ": " << a.reply.dump();
    ASSERT_TRUE(a.Data().is_object()) << e.path;
    for (const Field& f : e.fields) {
      // The pointer is resolved inside "data", not from the root of the envelope. An index past
      // the end of a list also gives the null default instead of throwing.
      EXPECT_TRUE(Fits(a.Data().value(json::json_pointer(f.pointer), json()), f.kind))
          << e.path << " " << f.pointer;
    }
  }
  // The level clear above paid a star towards the chest, the doubling needs its sign.
  Answer doubled =
      p.Post("/plinqo/playLog/getDoubleReward",
             {{"playLevel", 1}, {"aSign", answers["/plinqo/playLog/getRewardByFood"].Data()["aSign"]}});
  EXPECT_EQ(doubled.Code(), 1);
  EXPECT_TRUE(Fits(doubled.Data()["doubleReward"], kInt));
  EXPECT_EQ(p.Post("/plinqo/box/getRewardByStar", {{"num", p.uid + "#0"}}).Code(), 3)
      << "one star does not open it";
  // The last call made as this player. The picture requests below go through a bare HTTP client
  // and carry neither token nor signature.
  EXPECT_EQ(p.Post("/plinqo/user/cancellation", {{"device", p.Device()}}).Code(), 1);

  // The pictures the replies point at.
  httplib::Client http(fx.server->BaseUrl());
  for (const char* picture : {"/static/avatar.png", "/static/wheel/101.png"}) {
    auto got = http.Get(picture);
    // A failed connection leaves no response to look into, so the test has to stop before reading
    // status and body.
    ASSERT_TRUE(got) << picture;
    EXPECT_EQ(got->status, 200);
    // The first eight bytes are the PNG signature, which shows that a real picture came back and
    // not an error page with status 200.
    EXPECT_EQ(got->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
  }
  // An unknown picture name must give a plain 404 and not some default image.
  EXPECT_EQ(http.Get("/static/wheel/999.png")->status, 404);
}

}  // namespace
}  // namespace servertest

namespace servertest {
namespace {

// Arms one fault at a time on the prop-using endpoint and compares the prop count before and
// after, which tells a request that was never carried out from one whose reply was spoilt
// afterwards.
TEST(WireShapesTest, FaultsMisbehaveAsTheySay) {
  using devserver::FaultKind;
  ServerFixture fx;
  TestClient p(*fx.server, "device-faults");
  p.Auth();
  const std::string path = "/plinqo/prop/useProps";
  const json keys = {{"propIds", "10001"}};
  // Reads the count of the first listed prop as text. It asks a different path from the one the
  // fault is bound to, so the reading itself is not disturbed.
  auto undo = [&] {
    return p.Get("/plinqo/prop/getPropsNum").Data()["userPropVO"][0]["propNum"].get<std::string>();
  };

  // The field spends says whether the prop is used up in spite of the bad reply. Http500 and
  // LoseReply both show status 500, yet the first leaves the count alone and the second changes
  // it, so a client cannot tell them apart by status.
  struct Case {
    FaultKind kind;
    int status;
    bool spends;
  };
  for (const Case& c : {Case{FaultKind::Http500, 500, false}, Case{FaultKind::HtmlPage, 200, false},
                        Case{FaultKind::EmptyBody, 200, false}, Case{FaultKind::LoseReply, 500, true},
                        Case{FaultKind::WrongTypes, 200, true}}) {
    // Read anew in each round, since the rounds that spend change the count for those that follow.
    const std::string before = undo();
    fx.server->SetFault({.kind = c.kind, .path = path});
    Answer a = p.Post(path, keys);
    EXPECT_EQ(a.status, c.status) << static_cast<int>(c.kind);
    EXPECT_EQ(undo() != before, c.spends) << static_cast<int>(c.kind);
    if (c.kind == FaultKind::HtmlPage) {
      // Searching backwards from position 0 can match at the very start only, so this is a test
      // for the prefix.
      EXPECT_EQ(a.body.rfind("<html>", 0), 0u);
    }
    if (c.kind == FaultKind::EmptyBody) {
      EXPECT_TRUE(a.body.empty());
    }
    // The envelope stays sound with code 1, and the damage sits deeper: the count that is normally
    // text arrives as an object. A client that checks the code alone would run into it.
    if (c.kind == FaultKind::WrongTypes) {
      EXPECT_EQ(a.Code(), 1);
      EXPECT_TRUE(a.Data()["userPropVO"][0]["propNum"].is_object());
    }
    EXPECT_EQ(p.Post(path, {{"propIds", ""}}).Code(), 1) << "a fault hits once by default";
  }

  // A stall holds the answer back, and a fault may stay until cleared.
  fx.server->SetFault({.kind = FaultKind::Stall, .times = -1, .stall = std::chrono::milliseconds(300)});
  // Real time, not the fixture's clock, because the stall holds up the actual answer.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(p.Post("/plinqo/physical/recovery").Code(), 1);
  EXPECT_EQ(p.Post("/plinqo/physical/recovery").Code(), 1);
  // Two stalls of 300 ms add up to 600. Had the fault worn off after the first call, the total
  // would be near 300. There is no upper bound, so a slow machine does not fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
  // Needed because times = -1 does not run out by itself; the default fault takes its place.
  fx.server->SetFault({});
}

}  // namespace
}  // namespace servertest
