// Every paying request whose reply is lost on its way back, after the server has done the work: the
// transport sends it again on a new connection, or the player takes the popup's retry, or closes the
// popup. After a restart of game and server, the player has paid once and been rewarded once. Where the
// player closes, the game settles the request quietly: a few frames later, with nothing more done, the
// player state, the status bar and the chest show what the server holds, and the next action on that
// screen works or is refused for the server's true reason.
#include <algorithm>
#include <optional>
#include <ostream>
#include <tuple>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend_fixture.h"
#include "engine/ui/text.h"
#include "foundation/i18n.h"
#include "foundation/ui_mgr.h"
#include "lossy_forwarder.h"
#include "test_proofs.h"

namespace {

using Json = nlohmann::ordered_json;
using Action = NetManager::Action;

// What a fresh start of the game reads of the player: the status bar's balances and the counts behind
// the panels.
struct Ledger {
  int gold = 0, diamonds = 0, tickets = 0, stamina = 0, passLevel = 0;
  int undo = 0, hint = 0, shuffle = 0, skins = 0, spins = 0, signDays = 0, chests = 0;
  bool noAds = false;
  bool operator==(const Ledger&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ledger& l) {
  return out << "{gold " << l.gold << ", diamonds " << l.diamonds << ", tickets " << l.tickets << ", stamina "
             << l.stamina << ", level " << l.passLevel << ", props " << l.undo << "/" << l.hint << "/"
             << l.shuffle << ", skins " << l.skins << ", spins " << l.spins << ", signed " << l.signDays
             << ", chests " << l.chests << ", noAds " << l.noAds << "}";
}

// Long enough for the home screen's staged reveal.
constexpr double kRevealSeconds = 2.0;

enum class Loss { TransportResends, PlayerRetries, PlayerCloses };

class PaidOnceTest;

// One paying request: what makes it possible, how the game sends it, and what one payment changes.
struct Payment {
  const char* name;
  const char* path;
  void (*prepare)(PaidOnceTest&);
  void (*pay)(PaidOnceTest&, const Action& paid);
  // The ledgers that one payment can lead to from `before` (several for a prize drawn by the server).
  std::vector<Ledger> (*once)(const Ledger& before);
  // The endpoint's failure shows no popup; the player's retry is another tap, which is a new request.
  bool tapAgain = false;
  // After the player closes: what the player does next on that screen, which must work.
  void (*next)(PaidOnceTest&) = nullptr;
  // The close settles the request (a receipt's close tells the purchase of its failure instead).
  bool settles = true;
};

class PaidOnceTest : public BackendTest,
                     public ::testing::WithParamInterface<std::tuple<const Payment*, Loss>> {
 public:
  using BackendTest::Jump;
  using BackendTest::net;
  using BackendTest::RunUntil;
  using BackendTest::shown;
  using BackendTest::TestReceipt;
  using BackendTest::user;
  template <class F>
  void Await(F start) {
    bool done = false;
    start([&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
  }
  void Enter() {
    Await([&](const Action& done) { NetManager::GetphysicalStrength(done, [] { FAIL(); }); });
  }
  void Clear() {
    Enter();
    Await([&](const Action& done) {
      NetManager::ReqClearanceReward(
          1, [done](int, int) { done(); }, [] { FAIL(); });
    });
  }
  void Stock() {
    Await([&](const Action& done) { NetManager::GetStoreInfo([done](auto) { done(); }, [] { FAIL(); }); });
  }
  GoodsRef Good(const std::string& id) {
    const StoreInfo& store = *user().storeInfo;
    for (const auto* dic : {&store.goldDic, &store.diamondDic, &store.physicalDic, &store.newPropDic})
      if (auto found = dic->Find(id)) return *found;
    ADD_FAILURE() << "no good " << id;
    return std::make_shared<GoodsItemData>();
  }

  // Reads the player afresh, as start-up and the panels do.
  Ledger Read() {
    Authenticate();
    Await([&](const Action& done) { net().GetPropsNum([done](auto) { done(); }, {}); });
    Await([&](const Action& done) { NetManager::GetRoleList(done, {}); });
    Await([&](const Action& done) { net().GetLuckyDrawInfo([done](auto) { done(); }); });
    Await([&](const Action& done) { net().GetSignInInfo(done, {}); });
    Await([&](const Action& done) { NetManager::GetBoxCoolingTime([done](auto) { done(); }); });
    return Held();
  }

  // The player as the server has stored it, read from its database.
  nlohmann::json Stored() {
    SQLite::Database db((root_ / "server" / "players.sqlite").string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT state FROM players");
    EXPECT_TRUE(query.executeStep());
    return nlohmann::json::parse(query.getColumn(0).getString());
  }
  Ledger StoredLedger() {
    const nlohmann::json p = Stored();
    Ledger l;
    l.gold = p["gold"];
    l.diamonds = p["diamonds"];
    l.tickets = p["tickets"];
    l.stamina = p["stamina"];
    l.passLevel = p["passLevel"];
    l.undo = p["undo"];
    l.hint = p["hint"];
    l.shuffle = p["shuffle"];
    l.skins = static_cast<int>(p["skins"].size());
    l.spins = p["spinsToday"];
    l.signDays = p["signDays"];
    l.chests = p["openNum"];
    l.noAds = p["noAds"];
    return l;
  }
  // The player as the game holds it now, without a fresh read.
  Ledger Held() {
    Ledger l;
    l.gold = user().goldNum();
    l.diamonds = user().diamondNum();
    l.tickets = user().ticket();
    l.stamina = user().phyNum();
    l.passLevel = user().passLevel();
    l.undo = user().undoPropNum;
    l.hint = user().suggestPropNum();
    l.shuffle = user().shufflePropNum;
    for (const auto& role : user().LevelGameRoleVoRole) l.skins += role.isUnlock;
    l.spins = user().luckyDrawPanelData->currentCount;
    l.signDays = user().signData->signInInfo;
    l.chests = user().OpenNum;
    l.noAds = user().isNoAds();
    return l;
  }

  // The home screen with its status bar, as the player sees it while the requests go.
  void ShowHome() {
    UIMgr::Reset();  // the layers of an earlier test's engine are gone with it
    I18N::Instance().Init();
    UIMgr::GetInstance().ShowPanel<BasePanel>("TopPanel", E_UI_Layer::Top);
    UIMgr::GetInstance().ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
    RunUntil([] { return false; }, kRevealSeconds);
  }
  void TearDown() override {
    UIMgr::Reset();
    BackendTest::TearDown();
  }
  std::string TextOf(const char* name) {
    engine::Object* o = engine_->scenes().Find(name);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  // What the player state, the status bar and the chest show now, without a fresh read, is what the
  // server holds.
  void ExpectShowsTheServer() {
    EXPECT_EQ(Held(), StoredLedger());
    const nlohmann::json p = Stored();
    EXPECT_EQ(TextOf("CoinTxt"), std::to_string(p["gold"].get<int>()));
    EXPECT_EQ(TextOf("DiamondTxt"), std::to_string(p["diamonds"].get<int>()));
    EXPECT_EQ(TextOf("LifeTxt"), std::to_string(p["stamina"].get<int>()));
    const int stars = p["stars"], needed = user().appInfo_starsNum;
    EXPECT_EQ(TextOf("chestProgressText"),
              stars < needed ? std::to_string(stars) + "/" + std::to_string(needed) : "Full");
    // Today's day of the calendar reads claimed once the server has counted it.
    const SignData& calendar = *user().signData;
    for (const SignInConfigVOS& day : calendar.signInConfigVOS) {
      if (day.signInDays <= p["signDays"].get<int>()) {
        EXPECT_EQ(day.status, 1) << "day " << day.signInDays;
      }
    }
  }
  // A request that must work.
  template <class F>
  void Works(F start) {
    bool done = false;
    start([&] { done = true; }, [] { ADD_FAILURE() << "refused"; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(shown().empty()) << shown().back().text;
  }

  // A request that the server refuses, saying `why`.
  template <class F>
  void Refused(F start, const std::string& why) {
    bool refused = false;
    start([] { ADD_FAILURE() << "paid"; }, [&] { refused = true; });
    ASSERT_TRUE(RunUntil([&] { return refused; }));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().back().text, why);
    shown().clear();
  }

  // The game quits and starts again, and so does the server, on the same folders.
  void Restart() {
    forwarder_.reset();
    rootObject_->Destroy();
    engine_->Step(false);
    services_.reset();
    server_->Stop();
    server_.reset();
    StartServer();
    const auto cipher = server_->Cipher();
    BootClient(server_->BaseUrl(),
               {cipher.aesKey, cipher.iv, cipher.rsaPublicKey, cipher.signSeparator, cipher.digestSeparator});
    shown().clear();
  }

  // From now on the game reaches the server through a forwarder.
  LossyForwarder& Forward(bool keepConnections) {
    const std::string base = server_->BaseUrl();
    forwarder_ = std::make_unique<LossyForwarder>(std::stoi(base.substr(base.rfind(':') + 1)));
    forwarder_->KeepConnections(keepConnections);
    services_->settings.backend.developmentUrl = forwarder_->url();
    return *forwarder_;
  }

  std::unique_ptr<LossyForwarder> forwarder_;
};

Ledger With(Ledger l, void (*change)(Ledger&)) {
  change(l);
  return l;
}

constexpr int kClearGold = 10;  // levels 1 to 9 in the shipped economy

// One spin: one of the wheel's slots of the shipped economy, gold, props, diamonds or stamina.
std::vector<Ledger> Spun(const Ledger& b) {
  std::vector<Ledger> prizes;
  const std::pair<int, int> slots[] = {{1, 10}, {10002, 2}, {2, 3},  {1, 15},
                                       {4, 5},  {10001, 2}, {1, 20}, {10003, 2}};
  for (auto [type, number] : slots) {
    Ledger l = b;
    l.spins += 1;
    (type == 1       ? l.gold
     : type == 2     ? l.diamonds
     : type == 4     ? l.stamina
     : type == 10001 ? l.undo
     : type == 10002 ? l.hint
                     : l.shuffle) += number;
    prizes.push_back(l);
  }
  return prizes;
}

// One paint: three draws from its slots of the shipped economy, currencies only.
std::vector<Ledger> Painted(const Ledger& b) {
  const std::pair<int, int> slots[] = {{1, 10}, {1, 25}, {2, 2}, {3, 1}};
  std::vector<Ledger> outcomes = {b};
  for (int draw = 0; draw < 3; ++draw) {
    std::vector<Ledger> more;
    for (const Ledger& l : outcomes) {
      for (auto [type, number] : slots) {
        Ledger m = l;
        (type == 1 ? m.gold : type == 2 ? m.diamonds : m.tickets) += number;
        more.push_back(m);
      }
    }
    outcomes = std::move(more);
  }
  return outcomes;
}

constexpr int kBoxGold = 30;
constexpr double kBoxCooldownMs = 4 * 60 * 60 * 1000;
constexpr double kDayMs = 24 * 60 * 60 * 1000;

const Payment kPayments[] = {
    {"AdvertGood", "/plinqo/shop/buyGoods", [](PaidOnceTest& t) { t.Stock(); },
     [](PaidOnceTest& t, const Action& paid) {
       NetManager::BuyGoods(t.Good("gold_ad"), [paid](auto) { paid(); }, {});
     },
     [](const Ledger& b) { return std::vector{With(b, [](Ledger& l) { l.gold += 40; })}; }, false,
     [](PaidOnceTest& t) {
       t.Works([&](const Action& done, const Action& refused) {
         NetManager::BuyGoods(
             t.Good("gold_ad"), [done](auto) { done(); }, refused);
       });
       EXPECT_EQ(t.Good("gold_ad")->currentVodNum, 2);
     }},
    {"GoldGood", "/plinqo/shop/buyGoods", [](PaidOnceTest& t) { t.Stock(); },
     [](PaidOnceTest& t, const Action& paid) {
       NetManager::BuyGoods(t.Good("10001"), [paid](auto) { paid(); }, {});
     },
     [](const Ledger& b) {
       return std::vector{With(b, [](Ledger& l) {
         l.gold -= 60;
         l.undo += 3;
       })};
     }},
    {"DiamondGood", "/plinqo/shop/buyGoods", [](PaidOnceTest& t) { t.Stock(); },
     [](PaidOnceTest& t, const Action& paid) {
       NetManager::BuyGoods(t.Good("10003"), [paid](auto) { paid(); }, {});
     },
     [](const Ledger& b) {
       return std::vector{With(b, [](Ledger& l) {
         l.diamonds -= 10;
         l.shuffle += 3;
       })};
     }},
    {"Stamina", "/plinqo/playLog/entranceByPhysical", [](PaidOnceTest&) {},
     [](PaidOnceTest&, const Action& paid) { NetManager::GetphysicalStrength(paid, {}); },
     [](const Ledger& b) { return std::vector{With(b, [](Ledger& l) { l.stamina -= 2; })}; }},
    {"SkinUnlock", "/plinqo/prop/unlockRole", [](PaidOnceTest&) {},
     [](PaidOnceTest&, const Action& paid) { NetManager::UnlockSkin(10002, paid, {}); },
     [](const Ledger& b) {
       return std::vector{With(b, [](Ledger& l) {
         l.gold -= 120;
         l.skins += 1;
       })};
     }},
    {"PropUse", "/plinqo/prop/useProps", [](PaidOnceTest&) {},
     [](PaidOnceTest& t, const Action& paid) {
       t.net().StartRoutine(t.net().ReqUseProps({10002}, [paid](auto) { paid(); }, {}));
     },
     [](const Ledger& b) { return std::vector{With(b, [](Ledger& l) { l.hint -= 1; })}; }},
    {"Clear", "/plinqo/playLog/getRewardByFood", [](PaidOnceTest& t) { t.Enter(); },
     [](PaidOnceTest&, const Action& paid) {
       NetManager::ReqClearanceReward(1, [paid](int, int) { paid(); }, {});
     },
     [](const Ledger& b) {
       return std::vector{With(b, [](Ledger& l) {
         l.gold += kClearGold;
         l.passLevel += 1;
       })};
     },
     false,
     [](PaidOnceTest& t) {
       // The game plays the level it cleared again, and hears of the one the server has open.
       const int cleared = t.user().passLevel();
       t.Works(
           [](const Action& done, const Action& refused) { NetManager::GetphysicalStrength(done, refused); });
       t.Works([](const Action& done, const Action& refused) {
         NetManager::ReqClearanceReward(
             1,
             [done](int gold, int) {
               EXPECT_EQ(gold, kClearGold) << "the reward the clear was paid";
               done();
             },
             refused);
       });
       EXPECT_EQ(t.user().passLevel(), cleared + 1);
       t.Clear();
       EXPECT_EQ(t.user().passLevel(), cleared + 2);
     }},
    {"Doubling", "/plinqo/playLog/getDoubleReward", [](PaidOnceTest& t) { t.Clear(); },
     [](PaidOnceTest& t, const Action& paid) {
       NetManager::GetDoubleReward2(t.user().passLevel(), t.user().aSign, [paid](int) { paid(); }, {});
     },
     [](const Ledger& b) { return std::vector{With(b, [](Ledger& l) { l.gold += kClearGold; })}; }},
    {"Chest", "/plinqo/box/getRewardByStar",
     [](PaidOnceTest& t) {
       for (int i = 0; i < 5; ++i) t.Clear();
       t.Await([&](const Action& done) { NetManager::GetBoxCoolingTime([done](auto) { done(); }); });
     },
     [](PaidOnceTest& t, const Action& paid) { t.net().GetRewardByStar([paid](int) { paid(); }, {}); },
     [](const Ledger& b) {
       return std::vector{With(b, [](Ledger& l) {
         l.gold += 60;
         l.chests += 1;
       })};
     },
     true,
     [](PaidOnceTest& t) {
       // The chest is no longer full; asked all the same, the server says why it does not open.
       EXPECT_LT(t.user().userinfo_starsNum, t.user().appInfo_starsNum);
       t.Refused([&](const Action& paid,
                     const Action& refused) { t.net().GetRewardByStar([paid](int) { paid(); }, refused); },
                 "Collect more stars to open the chest.");
       for (int i = 0; i < 5; ++i) t.Clear();
       t.Works([&](const Action& done, const Action& failed) {
         t.net().GetRewardByStar([done](int) { done(); }, failed);
       });
     }},
    {"Spin", "/plinqo/bigTurntable/reward",
     [](PaidOnceTest& t) {
       t.Await([&](const Action& done) { t.net().GetLuckyDrawInfo([done](auto) { done(); }); });
     },
     [](PaidOnceTest& t, const Action& paid) {
       t.net().GetLuckyDrawReward([paid](const ReqLuckReward&) { paid(); }, {});
     },
     Spun, false,
     [](PaidOnceTest& t) {
       t.Works([&](const Action& done, const Action& refused) {
         t.net().GetLuckyDrawReward([done](const ReqLuckReward&) { done(); }, [refused](auto) { refused(); });
       });
     }},
    {"SignIn", "/plinqo/sign/signIn",
     [](PaidOnceTest& t) { t.Await([&](const Action& done) { t.net().GetSignInInfo(done, {}); }); },
     [](PaidOnceTest& t, const Action& paid) { t.net().GetSignIn([paid](int) { paid(); }, {}); },
     [](const Ledger& b) {
       return std::vector{With(b, [](Ledger& l) {
         l.gold += 20;
         l.signDays += 1;
       })};
     },
     false,
     [](PaidOnceTest& t) {
       // The calendar offers no day; asked all the same, the server says why not. The next day the
       // calendar goes on from the day it counted.
       for (const SignInConfigVOS& day : t.user().signData->signInConfigVOS) EXPECT_NE(day.status, 2);
       t.Refused([&](const Action& paid,
                     const Action& refused) { t.net().GetSignIn([paid](int) { paid(); }, refused); },
                 "You have signed in today already.");
       t.Jump(kDayMs);
       t.Works([&](const Action& done, const Action& failed) {
         t.net().GetSignIn(
             [done](int reward) {
               EXPECT_EQ(reward, 30) << "the second day's gold";
               done();
             },
             failed);
       });
     }},
    {"Box", "/plinqo/box/getReward", [](PaidOnceTest&) {},
     [](PaidOnceTest& t, const Action& paid) { t.net().GetBoxReward([paid](int) { paid(); }, {}); },
     [](const Ledger& b) {
       return std::vector{With(b, [](Ledger& l) {
         l.gold += kBoxGold;
         l.chests += 1;
       })};
     },
     false,
     [](PaidOnceTest& t) {
       t.Jump(kBoxCooldownMs);
       t.Works([&](const Action& done, const Action& failed) {
         t.net().GetBoxReward([done](int) { done(); }, failed);
       });
     }},
    {"Paint", "/plinqo/bigTurntable/rewardByPaint", [](PaidOnceTest&) {},
     [](PaidOnceTest& t, const Action& paid) {
       t.net().ReqKeyRewardByPaint(t.user().currentNum, 1, paid, {});
     },
     Painted, false,
     [](PaidOnceTest& t) {
       t.Works([&](const Action& done, const Action& failed) {
         t.net().ReqKeyRewardByPaint(t.user().currentNum, 1, done, failed);
       });
       EXPECT_EQ(t.user().currentNum, t.Stored()["paintsToday"]);
     }},
    {"Task", "/plinqo/task/taskReward",
     [](PaidOnceTest& t) {
       t.Clear();
       t.Await([&](const Action& done) { NetManager::GetTaskInfo([done](auto) { done(); }); });
     },
     [](PaidOnceTest& t, const Action& paid) {
       NetManager::GetTaskReward2(*t.user().allTask->dayTasks.Find(1), paid, {});
     },
     [](const Ledger& b) { return std::vector{With(b, [](Ledger& l) { l.gold += 20; })}; }},
    {"Receipt", "/payment/transaction/verify", [](PaidOnceTest&) {},
     [](PaidOnceTest& t, const Action& paid) {
       t.net().Verify(PaidOnceTest::TestReceipt("order-lost", "org.example.quobbeton.diamonds_60"), paid, {});
     },
     [](const Ledger& b) { return std::vector{With(b, [](Ledger& l) { l.diamonds += 60; })}; }, false,
     nullptr, false},
    {"ReceiptSecondForm", "/payment/transaction/verifyV2", [](PaidOnceTest&) {},
     [](PaidOnceTest& t, const Action& paid) {
       const std::string product = "org.example.quobbeton.remove_ads";
       t.net().NonConsumeVerify2(PaidOnceTest::TestReceipt("order-lost-2", product), product,
                                 [paid](bool) { paid(); }, {});
     },
     [](const Ledger& b) { return std::vector{With(b, [](Ledger& l) { l.noAds = true; })}; }, false, nullptr,
     false},
};

TEST_P(PaidOnceTest, ALostReplyIsPaidOnce) {
  const auto& [payment, loss] = GetParam();
  Authenticate();
  payment->prepare(*this);
  const Ledger before = Read();
  if (loss == Loss::PlayerCloses) ShowHome();
  shown().clear();

  LossyForwarder& forwarder = Forward(loss == Loss::TransportResends);
  if (loss == Loss::TransportResends) {
    // A read first, so that the paying request goes out on a connection that was used before: when such
    // a connection dies without an answer, the transport sends the request again on a new one.
    Await([&](const Action& done) { NetManager::GetBoxCoolingTime([done](auto) { done(); }); });
  }
  forwarder.LoseReplies(payment->path, 1);
  int paid = 0;
  payment->pay(*this, [&] { ++paid; });
  Settle();
  ASSERT_EQ(forwarder.lost(), 1);

  const bool popup = !payment->tapAgain && loss != Loss::TransportResends;
  ASSERT_EQ(shown().size(), popup ? 1u : 0u) << (shown().empty() ? "" : shown().back().text);
  if (loss == Loss::PlayerRetries) {
    if (popup) {
      ASSERT_TRUE(shown().back().ok);
      shown().back().ok();
    } else {
      payment->pay(*this, [&] { ++paid; });
    }
    Settle();
  } else if (loss == Loss::PlayerCloses) {
    if (popup && shown().back().close) shown().back().close();
    Settle();
  }

  const auto arrived = forwarder.Arrived(payment->path);
  const bool settled = loss == Loss::PlayerCloses && payment->settles;
  const bool goesOn = loss == Loss::PlayerCloses && payment->next;
  if (loss == Loss::PlayerCloses) {
    // The settle shows nothing and calls nothing back.
    ASSERT_EQ(arrived.size(), settled ? 2u : 1u);
    if (settled) {
      EXPECT_EQ(arrived[0], arrived[1]) << "the settle is not the same request";
    }
    EXPECT_EQ(shown().size(), popup ? 1u : 0u);
    EXPECT_EQ(paid, 0);
  } else {
    // A failure that shows no popup is given up at once, and settled before the player taps again.
    const bool settledFirst = loss == Loss::PlayerRetries && payment->tapAgain && payment->settles;
    ASSERT_EQ(arrived.size(), settledFirst ? 3u : 2u);
    if (settledFirst) {
      EXPECT_EQ(arrived[0], arrived[1]) << "the settle is not the same request";
    }
    if (popup || loss == Loss::TransportResends) {
      EXPECT_EQ(arrived[0], arrived[1]) << "the request sent again is not the same request";
      EXPECT_EQ(paid, 1);
    }
  }

  const auto outcomes = payment->once(before);
  auto expectPaidOnce = [&](const Ledger& after) {
    EXPECT_TRUE(std::find(outcomes.begin(), outcomes.end(), after) != outcomes.end())
        << "before " << before << "\nafter  " << after << "\nonce   " << outcomes.front();
  };
  if (settled) {
    expectPaidOnce(StoredLedger());
    ExpectShowsTheServer();
  }
  if (goesOn) {
    shown().clear();
    payment->next(*this);
    ExpectShowsTheServer();
  }

  Restart();
  const Ledger after = Read();
  if (goesOn) {
    EXPECT_EQ(after, StoredLedger());
  } else {
    expectPaidOnce(after);
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<const Payment*, Loss>>& info) {
  const auto& [payment, loss] = info.param;
  const char* how = loss == Loss::TransportResends ? "TransportResends"
                    : loss == Loss::PlayerRetries  ? "PlayerRetries"
                                                   : "PlayerCloses";
  return std::string(payment->name) + "_" + how;
}

std::vector<const Payment*> AllPayments() {
  std::vector<const Payment*> all;
  for (const Payment& p : kPayments) all.push_back(&p);
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryPayingEndpoint, PaidOnceTest,
                         ::testing::Combine(::testing::ValuesIn(AllPayments()),
                                            ::testing::Values(Loss::TransportResends, Loss::PlayerRetries,
                                                              Loss::PlayerCloses)),
                         CaseName);

}  // namespace
