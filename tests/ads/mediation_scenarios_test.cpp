// The same scenarios through the facade against each network, each with that network's own outcome.
#include "ads_fixture.h"

using platform::AdFormat;
using platform::AdNetwork;

namespace {

struct NetworkCase {
  const char* key;  // the network's name in the stand-in configuration
  AdsPlatform platform;
  AdNetwork network;
  // Seconds from a show request to its ShowFail when the network cannot show.
  double showFailSeconds;
  // Rewarded and banner loads made when every load fails: counted networks stop at the freeze.
  int failedRewardLoads;
  int failedBannerLoads;
  bool recoversAfterFreeze;
  // Whether a hidden banner can be shown again at once, or must reload first.
  bool bannerReadyAfterHide;
  // Whether a reward event just after the close still counts.
  bool lateRewardCounts;
  // Whether a click on the banner opens a page, on the return from which the banner is replaced.
  bool bannerReplacedAfterPage;
};

constexpr double kAnswer = 0.2 + 0.5;  // the stand-in's latency plus the result delay

const NetworkCase kNetworks[] = {
    {"applovin", AdsPlatform::Applovin, AdNetwork::Applovin, kAnswer, 10, 10, true, false, true, false},
    {"google", AdsPlatform::Google, AdNetwork::Google, kAnswer, 10, 10, true, true, true, true},
    // Load failures are not counted: one request, no retry, no freeze.
    {"ironsource", AdsPlatform::IronSource, AdNetwork::IronSource, kAnswer, 1, 1, false, true, true, false},
    // No show-failure event: the 10 s bound answers. Closing destroys the advert before a late reward.
    {"pangle", AdsPlatform::Pangle, AdNetwork::Pangle, 10.5, 10, 10, true, false, false, false},
    // Banner load errors are left alone; the banner stays loaded when hidden.
    {"vendor", AdsPlatform::Vendor, AdNetwork::Vendor, kAnswer, 10, 1, true, true, true, false},
};

void PrintTo(const NetworkCase& c, std::ostream* os) {
  *os << c.key;
}

class MediationScenario : public AdsTest, public ::testing::WithParamInterface<NetworkCase> {
 protected:
  KvAdsManager* StartNetwork(nlohmann::ordered_json behaviour = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json standIn;
    standIn[GetParam().key] = std::move(behaviour);
    KvAdsManager* ads = Start({Config(GetParam().platform)}, standIn);
    RunSeconds(1.0);  // start and first loads
    EXPECT_EQ(GlobalState::ADState, ADState::Inited);
    return ads;
  }
  int Loads(AdFormat format) { return source().loadCount(GetParam().network, format); }
};

}  // namespace

TEST_P(MediationScenario, RewardIsEarnedAfterThreeSecondsAndAnsweredOnce) {
  StartNetwork();
  Answers answers;
  KvAdsManager::ShowRewardAd(answers.Done(), answers.Fail());
  RunSeconds(2.5);
  EXPECT_TRUE(source().cardOpen());
  EXPECT_EQ(answers.total(), 0);
  RunSeconds(1.5);
  EXPECT_FALSE(source().cardOpen());
  EXPECT_EQ(answers.done, 1);
  RunSeconds(5.0);
  EXPECT_EQ(answers.total(), 1);
}

TEST_P(MediationScenario, ClosingEarlyEarnsNothingButCompletesAnInterstitial) {
  StartNetwork();
  Answers reward;
  KvAdsManager::ShowRewardAd(reward.Done(), reward.Fail());
  RunSeconds(1.0);
  source().CloseCard();
  RunSeconds(0.3);
  EXPECT_EQ(reward.total(), 0) << "the answer comes 500 ms after the close";
  RunSeconds(0.4);
  EXPECT_EQ(reward.failures, std::vector<KvAdError>{KvAdError::NotFinish});
  EXPECT_EQ(reward.done, 0);

  Answers interstitial;
  KvAdsManager::ShowInterstitialAd(interstitial.Done(), interstitial.Fail());
  RunSeconds(1.0);
  source().CloseCard();
  RunSeconds(1.0);
  EXPECT_EQ(interstitial.done, 1);
  EXPECT_TRUE(interstitial.failures.empty());
}

TEST_P(MediationScenario, ShowFailureAnswersShowFailAndRequestsANewAdvert) {
  StartNetwork({{"show", "fail"}});
  int loadsBefore = Loads(AdFormat::Rewarded);
  Answers answers;
  KvAdsManager::ShowRewardAd(answers.Done(), answers.Fail());
  RunSeconds(GetParam().showFailSeconds - 0.3);
  EXPECT_EQ(answers.total(), 0);
  RunSeconds(0.6);
  EXPECT_EQ(answers.failures, std::vector<KvAdError>{KvAdError::ShowFail});
  EXPECT_GT(Loads(AdFormat::Rewarded), loadsBefore);
}

TEST_P(MediationScenario, FailedLoadsFreezeTheWorkerUntilItsRestIsOver) {
  const NetworkCase& c = GetParam();
  KvAdsManager* ads = StartNetwork({{"load", "fail"}});
  RunSeconds(10.0);
  EXPECT_EQ(Loads(AdFormat::Rewarded), c.failedRewardLoads);
  EXPECT_EQ(Loads(AdFormat::Banner), c.failedBannerLoads);
  ASSERT_EQ(ads->rewardManager.workers().size(), 1u);
  EXPECT_EQ(ads->rewardManager.workers()[0]->isFreeze(),
            c.failedRewardLoads == AdsWorkerBase::maxPacingFailCount);

  Answers early;
  KvAdsManager::ShowRewardAd(early.Done(), early.Fail());
  EXPECT_EQ(early.failures, std::vector<KvAdError>{KvAdError::NoAd}) << "answered inside the call";
  EXPECT_EQ(KvAdsManager::ShowBannerAd(), nullptr);

  RunSeconds(60.0);
  EXPECT_EQ(Loads(AdFormat::Rewarded), c.failedRewardLoads) << "nothing is requested while resting";

  auto behaviour = source().behaviour(c.network);
  behaviour.loads = true;
  source().SetBehaviour(c.network, behaviour);
  RunSeconds(240.0);  // past the five minutes
  EXPECT_EQ(Loads(AdFormat::Rewarded), c.failedRewardLoads + (c.recoversAfterFreeze ? 1 : 0));
  EXPECT_EQ(ads->rewardManager.workers()[0]->pacingFailCount(), 0);

  Answers late;
  KvAdsManager::ShowRewardAd(late.Done(), late.Fail());
  RunSeconds(4.0);
  if (c.recoversAfterFreeze) {
    EXPECT_EQ(late.done, 1);
  } else {
    EXPECT_EQ(late.failures, std::vector<KvAdError>{KvAdError::NoAd});
  }
}

TEST_P(MediationScenario, BannerIsShownAndHidden) {
  const NetworkCase& c = GetParam();
  KvAdsManager* ads = StartNetwork();
  BannerWorkerBase* shown = KvAdsManager::ShowBannerAd();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->platform(), c.platform);
  EXPECT_EQ(ads->showingBannerWorker(), shown);
  EXPECT_TRUE(source().bannerShown());
  EXPECT_EQ(source().bannerNetwork(), c.network);

  KvAdsManager::HideBannerAd();
  EXPECT_FALSE(source().bannerShown());
  EXPECT_EQ(ads->showingBannerWorker(), nullptr);

  BannerWorkerBase* again = KvAdsManager::ShowBannerAd();
  EXPECT_EQ(again != nullptr, c.bannerReadyAfterHide);
  EXPECT_EQ(source().bannerShown(), c.bannerReadyAfterHide);
  RunSeconds(1.0);
  EXPECT_NE(KvAdsManager::ShowBannerAd(), nullptr) << "ready again once reloaded";
  EXPECT_TRUE(source().bannerShown());
}

TEST_P(MediationScenario, ClickingTheBanner) {
  const NetworkCase& c = GetParam();
  KvAdsManager* ads = StartNetwork();
  BannerWorkerBase* shown = KvAdsManager::ShowBannerAd();
  ASSERT_NE(shown, nullptr);
  const int loads = Loads(AdFormat::Banner);
  source().ClickBanner();
  RunSeconds(platform::SimulatedAdSource::kBannerPageSeconds - 0.5);
  EXPECT_TRUE(source().bannerShown()) << "the banner stays while its page is open";
  RunSeconds(0.6);
  // Back from the page, the banner is gone and a new one loads off screen.
  EXPECT_EQ(source().bannerShown(), !c.bannerReplacedAfterPage);
  EXPECT_EQ(Loads(AdFormat::Banner), loads + (c.bannerReplacedAfterPage ? 1 : 0));
  EXPECT_EQ(ads->showingBannerWorker(), shown) << "still the one shown, until the next show or hide";
  RunSeconds(1.0);
  EXPECT_EQ(source().bannerShown(), !c.bannerReplacedAfterPage) << "a new banner waits to be shown";
  EXPECT_TRUE(shown->isReady());
  if (c.bannerReplacedAfterPage) {
    EXPECT_EQ(KvAdsManager::ShowBannerAd(), shown);
    EXPECT_TRUE(source().bannerShown());
  }
}

TEST_P(MediationScenario, RepeatedCloseAndFailureEventsAnswerOnce) {
  const NetworkCase& c = GetParam();
  StartNetwork({{"repeatEvents", true}});
  Answers reward;
  KvAdsManager::ShowRewardAd(reward.Done(), reward.Fail());
  RunSeconds(5.0);
  EXPECT_EQ(reward.done, 1);
  EXPECT_EQ(reward.total(), 1);

  auto behaviour = source().behaviour(c.network);
  behaviour.show = platform::AdNetworkBehaviour::Show::Fail;
  source().SetBehaviour(c.network, behaviour);
  Answers failed;
  KvAdsManager::ShowInterstitialAd(failed.Done(), failed.Fail());
  RunSeconds(12.0);
  EXPECT_EQ(failed.failures, std::vector<KvAdError>{KvAdError::ShowFail});
  EXPECT_EQ(failed.total(), 1);
}

TEST_P(MediationScenario, RewardArrivingJustAfterTheClose) {
  StartNetwork({{"rewardAfterClose", true}});
  Answers answers;
  KvAdsManager::ShowRewardAd(answers.Done(), answers.Fail());
  RunSeconds(5.0);
  ASSERT_EQ(answers.total(), 1);
  EXPECT_EQ(answers.done == 1, GetParam().lateRewardCounts);
}

INSTANTIATE_TEST_SUITE_P(EachNetwork, MediationScenario, ::testing::ValuesIn(kNetworks),
                         [](const auto& info) { return std::string(info.param.key); });

namespace {

using RewardFault = AdsTest;

}  // namespace

TEST_F(RewardFault, ARewardTakenBackOrCompletedForAnotherPlacementEarnsNothing) {
  struct Case {
    const char* key;
    AdsPlatform platform;
    nlohmann::ordered_json behaviour;
  };
  const Case cases[] = {
      {"pangle", AdsPlatform::Pangle, {{"rewardFails", true}}},
      {"vendor", AdsPlatform::Vendor, {{"completionPlacement", "Rewarded_Elsewhere"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TearDown();
    SetUp();
    nlohmann::ordered_json standIn;
    standIn[c.key] = c.behaviour;
    Start({Config(c.platform)}, standIn);
    RunSeconds(1.0);
    Answers reward;
    KvAdsManager::ShowRewardAd(reward.Done(), reward.Fail());
    RunSeconds(5.0);
    EXPECT_EQ(reward.failures, std::vector<KvAdError>{KvAdError::NotFinish});
    EXPECT_EQ(reward.done, 0);
    // An interstitial is done however its completion reads.
    Answers interstitial;
    KvAdsManager::ShowInterstitialAd(interstitial.Done(), interstitial.Fail());
    RunSeconds(5.0);
    EXPECT_EQ(interstitial.done, 1);
    EXPECT_TRUE(interstitial.failures.empty());
  }
}
