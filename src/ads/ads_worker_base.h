#pragma once

#include <memory>
#include <string>

#include "ads/ads_types.h"
#include "engine/handle.h"

class AdsWorkerBase;

// Through this a worker asks its owner whether it may work at all.
class IAdsWorkProtocol {
 public:
  virtual ~IAdsWorkProtocol() = default;
  virtual bool IsBlock(const AdsWorkerBase& worker) const = 0;
};

// One network's preloaded advert of one format: requests an advert as soon as it may, counts failed loads
// and rests for a while after too many. Adapters supply the SDK calls and the readiness rule.
class AdsWorkerBase : public engine::Tracked {
 public:
  static constexpr int maxPacingFailCount = 10;
  static constexpr int freezeMinutes = 5;
  // Results reach the caller this long after the network's close or failure event.
  static constexpr int CallBackDelay = 500;

  AdsWorkerBase(std::string placementId, int weight) : placementId(std::move(placementId)), weight_(weight) {}
  ~AdsWorkerBase() override = default;

  virtual AdsPlatform platform() const { return AdsPlatform::None; }
  virtual void SetPlatform(AdsPlatform) {}
  int weight() const { return weight_; }
  const std::string& placement() const { return placementId; }

  // Readiness is the worker's own flag unless the adapter reads its SDK instead.
  virtual bool isReady() const { return isReady_; }
  virtual void SetIsReady(bool ready) { isReady_ = ready; }

  // Asks for the next advert. The base refuses while frozen or blocked; otherwise it marks the worker
  // not ready and answers true, and the adapter then starts the load.
  virtual bool Pacing();

  void SetStatusDelegate(const IAdsWorkProtocol* owner) { statusDelegate = owner; }
  bool IsBlock() const { return statusDelegate && statusDelegate->IsBlock(*this); }
  int pacingFailCount() const { return pacingFailCount_; }
  bool isFreeze() const { return isFreeze_; }

  void LoadSuccess() { SetIsReady(true); }
  // A failed load: counted (when `pacing`), retried at once, and after too many the worker rests.
  void LoadFailure(bool pacing);
  void Freeze();

 protected:
  // Wraps an SDK callback so that it does nothing once this worker is gone.
  template <class F>
  auto Bind(F call) const {
    return BindTo(this, std::move(call));
  }

  std::string placementId;

 private:
  friend struct AdsWorkerThaw;
  void Thaw();

  int weight_ = 0;
  const IAdsWorkProtocol* statusDelegate = nullptr;
  bool isReady_ = false;
  int pacingFailCount_ = 0;
  bool isFreeze_ = false;
};

// A banner worker: shows and hides its network's banner strip.
class BannerWorkerBase : public AdsWorkerBase {
 public:
  using AdsWorkerBase::AdsWorkerBase;
  virtual void ShowAd() {}
  virtual void HideAd() {}
  void AdDidClose(bool pacing) {
    if (pacing) Pacing();
  }
};

// One show request of a full-screen advert and what it has come to so far.
struct AdShowRequest {
  AdsDoneCallBack done;
  AdsFailCallBack fail;
  bool rewarded = false;  // the advert must earn a reward to count as done
  bool finish = false;    // it has earned it
  bool shown = false;     // the network reported it on screen
  bool closed = false;    // the network reported its end; no later event answers it again
};

// What interstitial and rewarded workers share: the stored request, and its one delayed answer.
class FullScreenWorkerBase : public AdsWorkerBase {
 public:
  using AdsWorkerBase::AdsWorkerBase;
  // By value, as the workers that override this keep both callbacks.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void ShowAd(AdsDoneCallBack doneCallBack, AdsFailCallBack failCallBack) {
    (void)doneCallBack;
    (void)failCallBack;
  }

  // The network could not show the advert: ShowFail, CallBackDelay later.
  void ShowFailure(bool pacing);
  // The advert was closed: the format's result, CallBackDelay later.
  void AdDidClose(bool pacing);

  // True while a request has been shown and not yet closed or failed.
  bool isShowing() const { return request_ && !request_->closed; }

  // Longest a shown advert may go without closing or failing before the show counts as failed.
  static constexpr float kShowGiveUpSeconds = 60.0f;

 protected:
  friend struct AdsShowWatch;
  // Stores a new request when the worker is ready and free; otherwise answers NotReady at once and
  // returns false. The adapter shows its advert when this returns true.
  bool BeginShow(AdsDoneCallBack doneCallBack, AdsFailCallBack failCallBack);
  // Claims the showing request for its answer; nothing when there is none, so that a repeated close or
  // failure event of one advert answers nobody twice.
  std::shared_ptr<AdShowRequest> TakeShowing();
  const std::shared_ptr<AdShowRequest>& lastRequest() const { return request_; }
  virtual void OnBeginShow(AdShowRequest& request) { (void)request; }

 private:
  std::shared_ptr<AdShowRequest> request_;
};

// An interstitial worker: its advert is done when it closes.
class InterstitialWorkerBase : public FullScreenWorkerBase {
 public:
  using FullScreenWorkerBase::FullScreenWorkerBase;
};

// A rewarded worker: its advert is done only when it has earned its reward by the time of the answer.
class RewardWorkerBase : public FullScreenWorkerBase {
 public:
  using FullScreenWorkerBase::FullScreenWorkerBase;
  bool finish() const { return finish_; }
  // The reward event. It still counts when it comes after the close, before the answer is given.
  void SetFinish(bool finish);

 protected:
  void OnBeginShow(AdShowRequest& request) override {
    finish_ = false;
    request.rewarded = true;
  }

 private:
  bool finish_ = false;
};

// Calls a stored callback safely: a missing one is skipped, and an error ends only that call.
void RunAdCallBack(const AdsDoneCallBack& call);
void RunAdCallBack(const AdsFailCallBack& call, KvAdError error);
