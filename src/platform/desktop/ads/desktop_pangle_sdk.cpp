/*
 * Implements Pangle's start answer and its advert objects on top of the simulated source. Each
 * object loads for itself, remembers the result and reports through its own events, and a
 * full-screen object can be shown once. Answers come on a later frame, when the owner may have
 * dropped the object, so the callbacks hold an engine handle and test it, with destroyed_, before
 * touching the object.
 */
#include "platform/desktop/ads/desktop_pangle_sdk.h"

#include "platform/desktop/ads/simulated_ad_source.h"

namespace platform {

namespace {

constexpr AdNetwork kNetwork = AdNetwork::Pangle;

// Loading, common to the three kinds of advert object.
template <class Base>
class Loadable : public Base {
 public:
  Loadable(SimulatedAdSource& source, AdFormat format) : source_(source), format_(format) {}
  void Destroy() override { destroyed_ = true; }

 protected:
  void StartLoad() {
    if (destroyed_) return;
    // Cleared before the request, so a reload makes the advert unshowable until the new answer
    // arrives.
    loaded_ = false;
    source_.Load(kNetwork, format_, [self = engine::Handle<Loadable>(this)](bool ok) {
      if (!self || self->destroyed_) return;
      self->loaded_ = ok;
      if (ok) {
        self->onAdLoaded.Invoke();
      } else {
        self->onAdLoadFailed.Invoke(20001, "No fill");
      }
    });
  }

  SimulatedAdSource& source_;
  AdFormat format_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

class Banner : public Loadable<PangleSdk::BannerAd> {
 public:
  explicit Banner(SimulatedAdSource& source) : Loadable(source, AdFormat::Banner) {}
  // Inside a destructor the virtual call resolves to Banner's own Destroy, so a strip still on
  // screen goes away with its object.
  ~Banner() override { Destroy(); }
  void Load(const PangleSdk::BannerRequest&) override { StartLoad(); }
  void Show() override {
    if (destroyed_ || !loaded_) return;
    shown_ = true;
    auto self = engine::Handle<Banner>(this);
    source_.ShowBanner(kNetwork, [self] {
      if (self && !self->destroyed_) self->onAdClicked.Invoke();
    });
    // Zero seconds still means the next frame, so Show returns before onAdShowed is raised.
    source_.AfterSeconds(0.0, [self] {
      if (self && !self->destroyed_) self->onAdShowed.Invoke();
    });
  }
  void Destroy() override {
    // The source tells banners apart by network only. Without this test, destroying an object that
    // was never shown would take down another Pangle banner's strip.
    if (shown_) source_.HideBanner(kNetwork);
    shown_ = false;
    destroyed_ = true;
  }

 private:
  bool shown_ = false;
};

template <class Base>
class FullScreen : public Loadable<Base> {
 public:
  FullScreen(SimulatedAdSource& source, AdFormat format) : Loadable<Base>(source, format) {}
  void Load(const PangleSdk::AdRequest&) override { this->StartLoad(); }
  void Show() override {
    if (this->destroyed_ || !this->loaded_ || used_) return;  // silence: the SDK reports no failure
    // Nothing resets this, not even another load, so every further show needs a new object.
    used_ = true;
    auto self = engine::Handle<FullScreen>(this);
    auto live = [self] { return self && !self->destroyed_; };
    SimulatedAdSource::CardEvents events;
    events.shown = [self, live] {
      if (live()) self->onAdShowed.Invoke();
    };
    events.closed = [self, live](bool) {
      if (live()) self->onAdDismissed.Invoke();
    };
    if constexpr (std::is_same_v<Base, PangleSdk::RewardedAd>) {
      // rewardFails is read when the show starts, so changing the behaviour while the card is open
      // does not affect its reward.
      events.rewarded = [self, live, revoked = this->source_.behaviour(kNetwork).rewardFails] {
        if (live()) self->onUserEarnedReward.Invoke();
        // Tested again because the handler of the reward event may have destroyed the object.
        if (revoked && live()) self->onUserEarnedRewardFail.Invoke(40025, "Reward verification failed");
      };
    }
    this->source_.ShowCard(kNetwork, this->format_, std::move(events));
  }

 private:
  bool used_ = false;
};

}  // namespace

void DesktopPangleSdk::Init(const InitConfig& config) {
  lastConfig_ = config;
  auto mode = source_.behaviour(kNetwork).init;
  if (mode == AdNetworkBehaviour::Init::Never) return;
  bool ok = mode == AdNetworkBehaviour::Init::Ok;
  source_.Answer(
      kNetwork, [this, ok] { onInitFinished.Invoke(ok, ok ? 0 : 40000, ok ? "" : "Initialisation failed"); });
}

std::unique_ptr<PangleSdk::BannerAd> DesktopPangleSdk::CreateBannerAd(const std::string& slotId) {
  (void)slotId;
  return std::make_unique<Banner>(source_);
}

std::unique_ptr<PangleSdk::InterstitialAd> DesktopPangleSdk::CreateInterstitialAd(const std::string& slotId) {
  (void)slotId;
  return std::make_unique<FullScreen<InterstitialAd>>(source_, AdFormat::Interstitial);
}

std::unique_ptr<PangleSdk::RewardedAd> DesktopPangleSdk::CreateRewardedAd(const std::string& slotId) {
  (void)slotId;
  return std::make_unique<FullScreen<RewardedAd>>(source_, AdFormat::Rewarded);
}

}  // namespace platform
