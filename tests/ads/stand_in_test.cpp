// The simulated advert source as the player sees it, and requests whose asker has gone.
#include "ads_fixture.h"
#include "engine/ui/button.h"

using platform::SimulatedAdSource;

namespace {

using AdStandIn = AdsTest;

// A screen that asked for an advert and may be gone before the answer.
class Asker : public engine::Component {
 public:
  int* answers = nullptr;
};

// A shown object of the stand-in, by its path below the stand-in's holder.
engine::Object* Visible(engine::Engine& engine, const char* path) {
  engine::Object* holder = engine.scenes().Find("AdStandIn");
  engine::Object* found = holder ? holder->Find(path) : nullptr;
  return found && found->activeInHierarchy() ? found : nullptr;
}

}  // namespace

TEST_F(AdStandIn, BannerStripAndCardAppearAndTheCloseButtonEndsTheCard) {
  Start({Config(AdsPlatform::Applovin)});
  RunSeconds(1.0);
  EXPECT_EQ(Visible(*engine_, "AdBanner"), nullptr);
  ASSERT_NE(KvAdsManager::ShowBannerAd(), nullptr);
  engine::Object* strip = Visible(*engine_, "AdBanner/Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->transform().sizeDelta.y, SimulatedAdSource::kBannerHeight);
  KvAdsManager::HideBannerAd();
  EXPECT_EQ(Visible(*engine_, "AdBanner"), nullptr);

  Answers answers;
  KvAdsManager::ShowRewardAd(answers.Done(), answers.Fail());
  engine::Object* close = Visible(*engine_, "AdCard/Panel/btnAdClose");
  ASSERT_NE(close, nullptr);
  // The reward is earned after three seconds on the card, so closing after one must end in
  // NotFinish.
  RunSeconds(1.0);
  close->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Visible(*engine_, "AdCard"), nullptr);
  // The answer follows the close by half a second, which this wait covers.
  RunSeconds(1.0);
  EXPECT_EQ(answers.failures, std::vector<KvAdError>{KvAdError::NotFinish});
}

// Bind ties each callback to the component that asked. The panel is destroyed one second into the
// advert, so when the answer comes later neither callback runs and the count stays 0.
TEST_F(AdStandIn, AnAnswerForAGoneScreenIsDroppedSafely) {
  Start({Config(AdsPlatform::Pangle)});
  RunSeconds(1.0);
  int answers = 0;
  auto object = std::make_unique<engine::Object>("Panel");
  Asker* asker = object->AddComponent<Asker>();
  engine::Object* panel = engine_->scenes().AddRoot(std::move(object));
  KvAdsManager::ShowRewardAd(asker->Bind([&answers] { ++answers; }),
                             asker->Bind([&answers](KvAdError) { ++answers; }));
  RunSeconds(1.0);
  panel->Destroy();
  RunSeconds(4.0);
  EXPECT_EQ(answers, 0);

  // The dropped answer must not leave the worker busy: a new request still gets its advert and its
  // reward.
  Answers next;
  KvAdsManager::ShowRewardAd(next.Done(), next.Fail());
  RunSeconds(4.0);
  EXPECT_EQ(next.done, 1);
}

TEST_F(AdStandIn, ASecondRequestWhileAnAdvertIsUpDoesNotTakeTheFirstOnesAnswer) {
  KvAdsManager* ads = Start({Config(AdsPlatform::Vendor)});
  RunSeconds(1.0);
  Answers first, second;
  KvAdsManager::ShowRewardAd(first.Done(), first.Fail());
  // Goes straight to the worker that is showing the first advert. It refuses with NotReady inside
  // the call and keeps the first request's callbacks, which are then answered once.
  ads->rewardManager.workers()[0]->ShowAd(second.Done(), second.Fail());
  EXPECT_EQ(second.failures, std::vector<KvAdError>{KvAdError::NotReady});
  RunSeconds(4.0);
  EXPECT_EQ(first.done, 1);
  EXPECT_EQ(first.total(), 1);
}

TEST_F(AdStandIn, ConfigurationMistakesNameTheirKey) {
  struct Case {
    const char* json;
    const char* named;
  };
  // One mistake of each kind: an unknown network, an unknown word, a negative number, a wrong type
  // and an unknown key. The message must contain the full dotted path of the offending entry.
  const Case cases[] = {
      {R"({"admob": {}})", "standIns.ads.admob"},
      {R"({"google": {"init": "sometimes"}})", "standIns.ads.google.init"},
      {R"({"pangle": {"latencySeconds": -1}})", "standIns.ads.pangle.latencySeconds"},
      {R"({"vendor": {"repeatEvents": "yes"}})", "standIns.ads.vendor.repeatEvents"},
      {R"({"applovin": {"speed": 2}})", "standIns.ads.applovin.speed"},
  };
  for (const Case& c : cases) {
    try {
      SimulatedAdSource::Validate(nlohmann::ordered_json::parse(c.json));
      // Reached when Validate does not throw. The failure is recorded and the loop goes on to the
      // remaining cases.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
  // The counterpart to the mistakes: accepted values for six keys together must pass, so the
  // checks are not simply refusing everything.
  EXPECT_NO_THROW(SimulatedAdSource::Validate(nlohmann::ordered_json::parse(
      R"({"google": {"init": "never", "load": "fail", "show": "fail", "latencySeconds": 3,
          "repeatEvents": true, "rewardAfterClose": false}})")));
}
