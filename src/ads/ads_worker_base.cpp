#include "ads/ads_worker_base.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine.h"

namespace {

constexpr float kCallBackDelaySeconds = AdsWorkerBase::CallBackDelay / 1000.0f;
constexpr float kFreezeSeconds = AdsWorkerBase::freezeMinutes * 60.0f;

// Both waits are in game time: they stand still while the time scale is 0. The answer needs nothing of
// the worker, so it is given even when the worker has gone meanwhile.
engine::Routine AnswerLater(std::shared_ptr<AdShowRequest> request, bool showFailed) {
  co_await engine::Seconds(kCallBackDelaySeconds);
  if (showFailed) {
    RunAdCallBack(request->fail, KvAdError::ShowFail);
  } else if (!request->rewarded || request->finish) {
    RunAdCallBack(request->done);
  } else {
    RunAdCallBack(request->fail, KvAdError::NotFinish);
  }
}

}  // namespace

// A network that never answers a show would keep its request, and the screen's lock, for good: after
// kShowGiveUpSeconds of unscaled time without a close or failure the show counts as failed.
struct AdsShowWatch {
  static engine::Routine After(engine::Handle<FullScreenWorkerBase> worker,
                               std::weak_ptr<AdShowRequest> watched) {
    co_await engine::RealSeconds(FullScreenWorkerBase::kShowGiveUpSeconds);
    auto request = watched.lock();
    if (!worker || !request || request->closed || request != worker->lastRequest()) co_return;
    engine::Log::Warning("[AD] the network did not answer the show; it counts as failed");
    worker->ShowFailure(true);
  }
};

struct AdsWorkerThaw {
  static engine::Routine After(engine::Handle<AdsWorkerBase> worker) {
    co_await engine::Seconds(kFreezeSeconds);
    if (worker) worker->Thaw();
  }
};

void RunAdCallBack(const AdsDoneCallBack& call) {
  if (call) engine::Guarded("advert result", call);
}

void RunAdCallBack(const AdsFailCallBack& call, KvAdError error) {
  if (call) engine::Guarded("advert result", [&] { call(error); });
}

bool AdsWorkerBase::Pacing() {
  if (isFreeze_ || IsBlock()) return false;
  SetIsReady(false);
  return true;
}

void AdsWorkerBase::LoadFailure(bool pacing) {
  if (!pacing) return;
  ++pacingFailCount_;
  if (pacingFailCount_ < maxPacingFailCount) {
    Pacing();
  } else {
    Freeze();
  }
}

void AdsWorkerBase::Freeze() {
  if (isFreeze_) return;  // one rest at a time
  isFreeze_ = true;
  engine::Eng().routines().Start(nullptr, AdsWorkerThaw::After(this));
}

void AdsWorkerBase::Thaw() {
  isFreeze_ = false;
  pacingFailCount_ = 0;
  Pacing();
}

bool FullScreenWorkerBase::BeginShow(AdsDoneCallBack doneCallBack, AdsFailCallBack failCallBack) {
  // A worker that is still showing an advert has no second one: answering NotReady keeps the first
  // request's answer from being lost.
  if (!isReady() || isShowing()) {
    RunAdCallBack(failCallBack, KvAdError::NotReady);
    return false;
  }
  request_ = std::make_shared<AdShowRequest>();
  OnBeginShow(*request_);
  request_->done = std::move(doneCallBack);
  request_->fail = std::move(failCallBack);
  engine::Eng().routines().Start(nullptr, AdsShowWatch::After(this, request_));
  return true;
}

std::shared_ptr<AdShowRequest> FullScreenWorkerBase::TakeShowing() {
  if (!request_ || request_->closed) return nullptr;
  request_->closed = true;
  return request_;
}

void FullScreenWorkerBase::ShowFailure(bool pacing) {
  auto request = TakeShowing();
  if (!request) return;
  if (pacing) Pacing();
  engine::Eng().routines().Start(nullptr, AnswerLater(std::move(request), true));
}

void FullScreenWorkerBase::AdDidClose(bool pacing) {
  auto request = TakeShowing();
  if (!request) return;
  if (pacing) Pacing();
  engine::Eng().routines().Start(nullptr, AnswerLater(std::move(request), false));
}

void RewardWorkerBase::SetFinish(bool finish) {
  finish_ = finish;
  if (lastRequest()) lastRequest()->finish = finish;
}
