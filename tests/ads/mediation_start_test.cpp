// Start-up of the mediation and the choice between networks.
#include <map>

#include "ads/ads_init_manager.h"
#include "ads_fixture.h"
#include "platform/desktop/ads/desktop_applovin_sdk.h"

using platform::AdFormat;
using platform::AdNetwork;

namespace {

using MediationStart = AdsTest;

// Lists the workers' platforms in worker order, so one comparison checks which networks got a
// worker and in what sequence.
std::vector<AdsPlatform> Platforms(const std::vector<std::unique_ptr<BannerWorkerBase>>& workers) {
  std::vector<AdsPlatform> platforms;
  platforms.reserve(workers.size());
  for (const auto& w : workers) platforms.push_back(w->platform());
  return platforms;
}

}  // namespace

// Two of the three networks answer, so loadedCount stops at 2 and the state stays Null even after
// thirty seconds. Workers are created once every network has answered or timed out, which is why
// Google, though started, has requested nothing.
TEST_F(MediationStart, ANetworkThatNeverAnswersHoldsEveryWorkerBack) {
  KvAdsManager* ads =
      Start({Config(AdsPlatform::Google), Config(AdsPlatform::Pangle), Config(AdsPlatform::Applovin)},
            {{"pangle", {{"init", "never"}}}});
  RunSeconds(30.0);
  EXPECT_EQ(GlobalState::ADState, ADState::Null);
  EXPECT_EQ(ads->initManager.loadedCount(), 2);
  EXPECT_TRUE(ads->bannerManager.workers().empty());
  EXPECT_EQ(source().loadCount(AdNetwork::Google, AdFormat::Rewarded), 0);

  Answers answers;
  KvAdsManager::ShowRewardAd(answers.Done(), answers.Fail());
  // No frame is stepped between the request and this check, so the NoAd answer must come from
  // within ShowRewardAd itself.
  EXPECT_EQ(answers.failures, std::vector<KvAdError>{KvAdError::NoAd});
  EXPECT_EQ(KvAdsManager::ShowBannerAd(), nullptr);
}

// Of the five networks, Applovin and Vendor fail and ironSource times out, which leaves Google and
// Pangle: two workers for each format, in the order of the settings.
TEST_F(MediationStart, FailedNetworksGetNoWorkersAndIronSourceGivesUpAfterTenSeconds) {
  // Google counts as started whatever its SDK says; ironSource never hears back and times out.
  KvAdsManager* ads =
      Start({Config(AdsPlatform::Applovin), Config(AdsPlatform::Google), Config(AdsPlatform::IronSource),
             Config(AdsPlatform::Pangle), Config(AdsPlatform::Vendor)},
            {{"applovin", {{"init", "fail"}}},
             {"google", {{"init", "fail"}}},
             {"ironsource", {{"init", "never"}}},
             {"vendor", {{"init", "fail"}}}});
  // The two waits bracket the ten-second limit: at 9.9 seconds start-up is still pending, at 10.1
  // it has finished.
  RunSeconds(9.9);
  EXPECT_EQ(GlobalState::ADState, ADState::Null);
  RunSeconds(0.2);
  EXPECT_EQ(GlobalState::ADState, ADState::Inited);
  EXPECT_EQ(Platforms(ads->bannerManager.workers()),
            (std::vector<AdsPlatform>{AdsPlatform::Google, AdsPlatform::Pangle}));
  EXPECT_EQ(ads->rewardManager.workers().size(), 2u);
  EXPECT_EQ(ads->interstitialManager.workers().size(), 2u);
}

// The time-out counts scaled time. Twenty seconds of frames at scale 0 add nothing to it, so after
// the scale returns to 1 the full ten seconds still have to pass, and 10.1 is just enough.
TEST_F(MediationStart, IronSourceTimeOutStandsStillWithTheTimeScale) {
  Start({Config(AdsPlatform::IronSource)}, {{"ironsource", {{"init", "never"}}}});
  engine_->time().SetTimeScale(0.0f);
  RunSeconds(20.0);
  EXPECT_EQ(GlobalState::ADState, ADState::Null);
  engine_->time().SetTimeScale(1.0f);
  RunSeconds(10.1);
  EXPECT_EQ(GlobalState::ADState, ADState::Inited);
}

TEST_F(MediationStart, SecondStartAnswersAreIgnored) {
  KvAdsManager* ads = Start({Config(AdsPlatform::Applovin), Config(AdsPlatform::Pangle)},
                            {{"applovin", {{"repeatEvents", true}}}, {"pangle", {{"repeatEvents", true}}}});
  RunSeconds(2.0);
  // Both networks report their start twice, yet each is counted once: 2, not 4.
  EXPECT_EQ(ads->initManager.loadedCount(), 2);
  EXPECT_EQ(ads->bannerManager.workers().size(), 2u);
  // A rebuilt worker list would have loaded a second time.
  EXPECT_EQ(source().loadCount(AdNetwork::Applovin, AdFormat::Banner), 1);
  EXPECT_EQ(source().loadCount(AdNetwork::Pangle, AdFormat::Rewarded), 1);
}

// The first entry of a network decides even when it is inactive, so the later active Google entry
// does not bring Google back. For Pangle the first entry wins too, which shows in its weight 7
// instead of 2 and its own banner id instead of "other". The FaceBook entry gets no worker.
TEST_F(MediationStart, OnlyTheFirstEntryOfANetworkCountsAndOnlyWhenActive) {
  AdsConfig inactiveGoogle = Config(AdsPlatform::Google);
  inactiveGoogle.active = false;
  AdsConfig firstPangle = Config(AdsPlatform::Pangle, 7);
  AdsConfig secondPangle = Config(AdsPlatform::Pangle, 2);
  secondPangle.bannerId = "other";
  KvAdsManager* ads = Start({inactiveGoogle, firstPangle, Config(AdsPlatform::Google), secondPangle,
                             AdsConfig(AdsPlatform::FaceBook, "", "", "", "", 1)});
  RunSeconds(1.0);
  ASSERT_EQ(ads->bannerManager.workers().size(), 1u);
  EXPECT_EQ(ads->bannerManager.workers()[0]->platform(), AdsPlatform::Pangle);
  EXPECT_EQ(ads->bannerManager.workers()[0]->placement(), "Pangle-banner");
  EXPECT_EQ(ads->bannerManager.workers()[0]->weight(), 7);
}

// The numbers 9 and -1 match no network and drop out without disturbing their neighbours: 5 gives
// Pangle and 6 gives Applovin, still in the order of the list.
TEST_F(MediationStart, AnEntryOfAnUnknownNetworkIsSkippedAndTheOthersStart) {
  auto data = KvAdsData::FromJson(nlohmann::json::parse(R"({"androidAdsConfigs": [
      {"platform": 5, "platformId": "p", "bannerId": "pangle-banner", "weight": 2},
      {"platform": 9, "platformId": "x", "bannerId": "unknown-banner"},
      {"platform": -1},
      {"platform": 6, "platformId": "a", "bannerId": "applovin-banner", "weight": 1}]})"));
  KvAdsManager* ads = Start(data.androidAdsConfigs);
  RunSeconds(1.0);
  EXPECT_EQ(GlobalState::ADState, ADState::Inited);
  EXPECT_EQ(Platforms(ads->bannerManager.workers()),
            (std::vector<AdsPlatform>{AdsPlatform::Pangle, AdsPlatform::Applovin}));
}

TEST_F(MediationStart, AppLovinReplacesEachClosedAppOpenAdvertOnceStarted) {
  struct Case {
    const char* what;
    nlohmann::ordered_json behaviour;
    // How many times "open-unit" is expected to be loaded again after its advert is dismissed.
    size_t loads;
  };
  const Case cases[] = {
      {"started", nlohmann::ordered_json::object(), 1},
      {"start reported twice", {{"repeatEvents", true}}, 1},
      {"start failed", {{"init", "fail"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture has already set up an engine for this test, so it is torn down first and each
    // case begins with a new engine and reset state. The fixture's own TearDown ends the last
    // case.
    TearDown();
    SetUp();
    Start({Config(AdsPlatform::Applovin)}, {{"applovin", c.behaviour}});
    auto& max = source().applovin();
    max.DismissAppOpenAd("early-unit");  // before the SDK has started: nobody listens yet
    RunSeconds(1.0);
    max.DismissAppOpenAd("open-unit");
    RunSeconds(0.1);
    // The expected list is "open-unit" repeated loads times: one entry or none. A second start
    // report must not add a second listener, which would load twice, and "early-unit" must not
    // appear in any case.
    EXPECT_EQ(max.appOpenLoads(), std::vector<std::string>(c.loads, "open-unit"));
  }
}

// The sole entry yields no network to wait for, so the state is already Inited when Start returns,
// before the test steps a frame.
TEST_F(MediationStart, NoUsableNetworkStillFinishesStartUp) {
  Start({AdsConfig(AdsPlatform::FaceBook, "", "", "", "", 1)});
  EXPECT_EQ(GlobalState::ADState, ADState::Inited);
}

TEST_F(MediationStart, ASecondFacadeDestroysItselfAndLeavesTheFirstAlone) {
  KvAdsManager* first = Start({Config(AdsPlatform::Applovin)});
  RunSeconds(1.0);
  auto other = std::make_unique<engine::Object>("Another");
  other->AddComponent<KvAdsManager>();
  // The handle turns false when its object is destroyed, so it can be tested after the frames
  // below, where a raw pointer would dangle.
  engine::Handle<engine::Object> second = engine_->scenes().AddRoot(std::move(other));
  RunSeconds(0.1);
  EXPECT_FALSE(second);
  EXPECT_EQ(KvAdsManager::Instance(), first);
  EXPECT_EQ(first->bannerManager.workers().size(), 1u);
}

TEST_F(MediationStart, ShowCallsBeforeTheFacadeExistsAnswerNoAd) {
  Answers reward, interstitial;
  KvAdsManager::ShowRewardAd(reward.Done(), reward.Fail());
  KvAdsManager::ShowInterstitialAd(interstitial.Done(), interstitial.Fail());
  EXPECT_EQ(reward.failures, std::vector<KvAdError>{KvAdError::NoAd});
  EXPECT_EQ(interstitial.failures, std::vector<KvAdError>{KvAdError::NoAd});
  EXPECT_EQ(KvAdsManager::ShowBannerAd(), nullptr);
  KvAdsManager::HideBannerAd();
  KvAdsManager::ShowRewardAd(nullptr, nullptr);  // missing callbacks are skipped
}

// FetchWorkerByWeight picks among the ready workers in proportion to their weights. Weights of 0
// or less count when no ready worker has a positive one, and then share evenly.
TEST_F(MediationStart, WeightedChoiceFollowsTheWeights) {
  struct Case {
    const char* what;
    std::vector<int> weights;  // Applovin, Google, Vendor
    std::vector<bool> loads;
    std::vector<double> shares;
  };
  // In the first case Applovin gets 3 / (3 + 1) = 0.75 and Vendor nothing, though it is ready. In
  // the last, Vendor's weight of 2 is no help because its load fails, so Applovin and Google, with
  // 0 and -1, take half each.
  const Case cases[] = {
      {"three to one, weight 0 passed over", {3, 1, 0}, {true, true, true}, {0.75, 0.25, 0.0}},
      {"weight 0 taken when nothing weighted is ready", {3, 1, 0}, {false, false, true}, {0.0, 0.0, 1.0}},
      {"two unweighted share evenly", {0, -1, 2}, {true, true, false}, {0.5, 0.5, 0.0}},
  };
  const AdsPlatform platforms[] = {AdsPlatform::Applovin, AdsPlatform::Google, AdsPlatform::Vendor};
  const char* keys[] = {"applovin", "google", "vendor"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    nlohmann::ordered_json standIn;
    std::vector<AdsConfig> configs;
    for (int i = 0; i < 3; ++i) {
      configs.push_back(Config(platforms[i], c.weights[i]));
      standIn[keys[i]] = {{"load", c.loads[i] ? "ok" : "fail"}};
    }
    KvAdsManager* ads = Start(configs, standIn, true);
    RunSeconds(3.0);
    std::map<AdsPlatform, int> picks;
    const int draws = 4000;
    // Fetching shows no advert, so the same workers stay ready for all the draws. A null result is
    // not counted and would make the shares add up to less than 1.
    for (int n = 0; n < draws; ++n)
      if (auto* w = ads->rewardManager.FetchWorkerByWeight()) ++picks[w->platform()];
    // With 4000 draws the standard deviation of a share of 0.5 is about 0.008, so a tolerance of
    // 0.03 leaves room for chance. Indexing the map gives 0 for a platform that was never picked.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(picks[platforms[i]] / double(draws), c.shares[i], 0.03) << keys[i];
  }
}

// Applovin comes first but cannot load, so Google is the first ready worker. It has the lowest
// weight of the three, which shows that weights play no part here, and the repeated fetches would
// expose a random choice.
TEST_F(MediationStart, OrderedChoiceTakesTheFirstReadyWorker) {
  KvAdsManager* ads = Start(
      {Config(AdsPlatform::Applovin, 5), Config(AdsPlatform::Google, 1), Config(AdsPlatform::Pangle, 9)},
      {{"applovin", {{"load", "fail"}}}}, false);
  RunSeconds(3.0);
  for (int n = 0; n < 20; ++n) {
    ASSERT_NE(ads->interstitialManager.FetchWorkerByOrder(), nullptr);
    EXPECT_EQ(ads->interstitialManager.FetchWorkerByOrder()->platform(), AdsPlatform::Google);
  }
  BannerWorkerBase* banner = KvAdsManager::ShowBannerAd();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->platform(), AdsPlatform::Google);
}

TEST_F(MediationStart, TheShippedSettingsStartAllFiveNetworks) {
  // Clearing the test's data makes AdsData fall back to the settings in the game's assets. The
  // facade is built by hand below because Start would put its own data in their place.
  AdsDataHelper::SetAdsData(std::nullopt);
  auto data = AdsDataHelper::AdsData();
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->AndroidAdsConfigs().size(), 5u);
  source().Configure({});
  auto object = std::make_unique<engine::Object>("KvAdsManager");
  object->AddComponent<KvAdsManager>();
  engine_->scenes().AddRoot(std::move(object));
  RunSeconds(1.0);
  EXPECT_EQ(GlobalState::ADState, ADState::Inited);
  EXPECT_EQ(KvAdsManager::Instance()->rewardManager.workers().size(), 5u);
}
