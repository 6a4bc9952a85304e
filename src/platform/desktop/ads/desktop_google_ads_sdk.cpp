/*
 * Implements Google's advert objects on top of the simulated source. A successful full-screen load
 * hands the caller a new object to own, good for one show, while a banner is created first and can
 * then load, show and hide repeatedly. Callbacks that reach an advert object hold a handle and
 * test it, because the owner may delete the object while a load, card or page is still running.
 * The full-screen load callbacks capture the SDK object as a bare pointer, so it must still exist
 * when they run.
 */
#include "platform/desktop/ads/desktop_google_ads_sdk.h"

#include "platform/desktop/ads/simulated_ad_source.h"

namespace platform {

namespace {

constexpr AdNetwork kNetwork = AdNetwork::Google;
const GoogleAdsSdk::LoadAdError kNoFill{3, "No fill"};
const GoogleAdsSdk::AdError kCannotShow{1, "The advert cannot be shown"};

// destroyed_ is final: after it is set, loads and shows do nothing and pending answers are
// dropped, though the object may live on. shown_ records that this object put the strip up, so a
// banner that never showed, or is already hidden, does not ask the source to hide the network's
// strip.
class Banner : public GoogleAdsSdk::BannerView {
 public:
  explicit Banner(SimulatedAdSource& source) : source_(source) {}
  void LoadAd(const GoogleAdsSdk::AdRequest&) override {
    if (destroyed_) return;
    // A reload makes Show do nothing until it succeeds, but a strip already on screen stays there,
    // as shown_ is left alone.
    loaded_ = false;
    source_.Load(kNetwork, AdFormat::Banner, [self = engine::Handle<Banner>(this)](bool ok) {
      // The handle is tested first, since destroyed_ can only be read through a living object.
      if (!self || self->destroyed_) return;
      self->loaded_ = ok;
      if (ok) {
        self->onBannerAdLoaded.Invoke();
      } else {
        self->onBannerAdLoadFailed.Invoke(kNoFill);
      }
    });
  }
  void Show() override {
    if (destroyed_ || !loaded_) return;
    shown_ = true;
    source_.ShowBanner(kNetwork, [self = engine::Handle<Banner>(this)] {
      if (self) self->OpenPage();
    });
  }
  void Hide() override {
    if (!shown_) return;
    shown_ = false;
    source_.HideBanner(kNetwork);
  }
  void Destroy() override {
    Hide();
    destroyed_ = true;
  }
  // The owner may drop the banner without calling Destroy; after Destroy this does nothing,
  // because shown_ is already false.
  ~Banner() override { Hide(); }

 private:
  // A click opens the banner's page over the game; the player comes back kBannerPageSeconds later.
  void OpenPage() {
    if (destroyed_) return;
    auto self = engine::Handle<Banner>(this);
    onAdFullScreenContentOpened.Invoke();
    source_.AfterSeconds(SimulatedAdSource::kBannerPageSeconds, [self] {
      if (self && !self->destroyed_) self->onAdFullScreenContentClosed.Invoke();
    });
  }

  SimulatedAdSource& source_;
  bool loaded_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
};

// Shows a loaded full-screen advert once through the source's card.
template <class Base>
class FullScreen : public Base {
 public:
  explicit FullScreen(SimulatedAdSource& source) : source_(source) {}
  // Turns false with the first Present, even if the source then reports that the card failed.
  bool CanShowAd() const override { return !used_; }

 protected:
  void Present(AdFormat format, std::function<void()> rewarded) {
    auto self = engine::Handle<FullScreen>(this);
    // A second show does not reach ShowCard; it ends in the failed event.
    if (used_) {
      source_.Answer(kNetwork, [self] {
        if (self) self->onAdFullScreenContentFailed.Invoke(kCannotShow);
      });
      return;
    }
    used_ = true;
    SimulatedAdSource::CardEvents events;
    events.shown = [self] {
      if (self) self->onAdFullScreenContentOpened.Invoke();
    };
    events.rewarded = std::move(rewarded);
    events.closed = [self](bool) {
      if (self) self->onAdFullScreenContentClosed.Invoke();
    };
    events.failed = [self] {
      if (self) self->onAdFullScreenContentFailed.Invoke(kCannotShow);
    };
    source_.ShowCard(kNetwork, format, std::move(events));
  }

 private:
  SimulatedAdSource& source_;
  bool used_ = false;
};

class Interstitial : public FullScreen<GoogleAdsSdk::InterstitialAd> {
 public:
  using FullScreen::FullScreen;
  // The null function leaves the card's rewarded event empty, as an interstitial earns nothing.
  void Show() override { Present(AdFormat::Interstitial, nullptr); }
};

class Rewarded : public FullScreen<GoogleAdsSdk::RewardedAd> {
 public:
  using FullScreen::FullScreen;
  void Show(std::function<void(GoogleAdsSdk::Reward)> userEarnedReward) override {
    Present(AdFormat::Rewarded,
            [self = engine::Handle<Rewarded>(this), earned = std::move(userEarnedReward)] {
              // No reward is paid once the advert object is gone, and a caller may pass an empty
              // function.
              if (self && earned) earned(GoogleAdsSdk::Reward{"coins", 1});
            });
  }
};

}  // namespace

void DesktopGoogleAdsSdk::Initialize(std::function<void(InitializationStatus)> completed) {
  auto mode = source_.behaviour(kNetwork).init;
  // With Never the callback is dropped uncalled, so a caller must not depend on an answer.
  if (mode == AdNetworkBehaviour::Init::Never) return;
  bool ready = mode == AdNetworkBehaviour::Init::Ok;
  source_.Answer(kNetwork, [completed = std::move(completed), ready] {
    if (completed) completed(InitializationStatus{ready});
  });
}

std::unique_ptr<GoogleAdsSdk::BannerView> DesktopGoogleAdsSdk::CreateBannerView(const std::string& adUnitId,
                                                                                AdSize size,
                                                                                AdPosition position) {
  (void)adUnitId;
  (void)size;
  (void)position;
  // Each call makes a separate banner, even for an ad unit id used before.
  return std::make_unique<Banner>(source_);
}

void DesktopGoogleAdsSdk::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                             LoadCallback<InterstitialAd> completed) {
  (void)adUnitId;
  (void)request;
  // The callback gets either an advert and no error, or null and kNoFill. It is called untested,
  // so it must not be empty.
  source_.Load(kNetwork, AdFormat::Interstitial, [this, completed = std::move(completed)](bool ok) {
    if (ok) {
      completed(std::make_unique<Interstitial>(source_), std::nullopt);
    } else {
      completed(nullptr, kNoFill);
    }
  });
}

void DesktopGoogleAdsSdk::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                         LoadCallback<RewardedAd> completed) {
  (void)adUnitId;
  (void)request;
  // Moving the callback into the lambda keeps it alive after this method returns; it follows the
  // interstitial's contract.
  source_.Load(kNetwork, AdFormat::Rewarded, [this, completed = std::move(completed)](bool ok) {
    if (ok) {
      completed(std::make_unique<Rewarded>(source_), std::nullopt);
    } else {
      completed(nullptr, kNoFill);
    }
  });
}

}  // namespace platform
