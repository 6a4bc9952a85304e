// A worker's failure count and rest, and the waits that stand still with the game's time scale.
#include "ads_fixture.h"

namespace {

using WorkerPacing = AdsTest;

// A banner worker that only counts the requests its base lets through.
class CountingWorker : public BannerWorkerBase {
 public:
  using BannerWorkerBase::BannerWorkerBase;
  bool Pacing() override {
    if (!BannerWorkerBase::Pacing()) return false;
    ++requests;
    return true;
  }
  int requests = 0;
};

}  // namespace

TEST_F(WorkerPacing, TheTenthFailureSinceTheLastRestFreezesEvenWithSuccessesBetween) {
  CountingWorker worker("unit", 1);
  worker.Pacing();
  for (int i = 0; i < 5; ++i) worker.LoadFailure(true);
  worker.LoadSuccess();
  EXPECT_TRUE(worker.isReady());
  for (int i = 0; i < 4; ++i) worker.LoadFailure(true);
  EXPECT_EQ(worker.requests, 10) << "each failure below ten asks again at once";
  EXPECT_FALSE(worker.isFreeze());

  worker.LoadFailure(true);
  EXPECT_TRUE(worker.isFreeze());
  EXPECT_EQ(worker.requests, 10) << "the tenth failure rests without asking";
  EXPECT_FALSE(worker.Pacing());
  worker.LoadFailure(false);  // an uncounted failure changes nothing
  EXPECT_EQ(worker.pacingFailCount(), 10);

  // The rest is game time: it does not run while the game's time stands still.
  engine_->time().SetTimeScale(0.0f);
  RunSeconds(600.0);
  EXPECT_TRUE(worker.isFreeze());
  engine_->time().SetTimeScale(1.0f);
  RunSeconds(AdsWorkerBase::freezeMinutes * 60.0 - 1.0);
  EXPECT_TRUE(worker.isFreeze());
  RunSeconds(1.1);
  EXPECT_FALSE(worker.isFreeze());
  EXPECT_EQ(worker.pacingFailCount(), 0);
  EXPECT_EQ(worker.requests, 11);
}

TEST_F(WorkerPacing, TheAnswerWaitsForTheGamesTimeToRunAgain) {
  // The card plays on while the game is held; its answer comes once the game runs again.
  Start({Config(AdsPlatform::Applovin)});
  RunSeconds(1.0);
  Answers answers;
  KvAdsManager::ShowRewardAd(answers.Done(), answers.Fail());
  engine_->time().SetTimeScale(0.0f);
  RunSeconds(5.0);
  EXPECT_FALSE(source().cardOpen());
  EXPECT_EQ(answers.total(), 0);
  engine_->time().SetTimeScale(1.0f);
  RunSeconds(0.6);
  EXPECT_EQ(answers.done, 1);
  EXPECT_EQ(answers.total(), 1);
}
