/*
 * Keeps the vendor network's start state and its set of loaded placements, and leaves outcomes,
 * delays and pictures to the simulated source. A successful load adds the placement and a show
 * removes it, so every show needs a load before it. Listener answers test the listener's token at
 * delivery, while banner callbacks are plain functions copied from the options.
 */
#include "platform/desktop/ads/desktop_vendor_ads_sdk.h"

#include <cctype>

#include "platform/desktop/ads/simulated_ad_source.h"

namespace platform {

namespace {

constexpr AdNetwork kNetwork = AdNetwork::Vendor;

// Calls `call` with the listener while it lives.
template <class L, class F>
std::function<void()> ToListener(L* listener, F call) {
  // The token is taken now but locked only at delivery, and the raw pointer is used only if that
  // succeeds. The listener must not be null, since Token() is called on it at once.
  return [token = listener->Token(), listener, call = std::move(call)] {
    auto slot = token.lock();
    if (slot && *slot) call(*listener);
  };
}

// The network does not say which placements are rewarded; the card only needs it for its caption.
AdFormat FormatOf(const std::string& placementId) {
  // "Coins_Reward" becomes "coins_reward" and gives Rewarded, while "level_end" gives
  // Interstitial. The cast to unsigned char keeps std::tolower defined for bytes that a signed
  // char holds as negative.
  std::string lower = placementId;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("reward") != std::string::npos ? AdFormat::Rewarded : AdFormat::Interstitial;
}

}  // namespace

void DesktopVendorAdsSdk::ResetRun() {
  initialized_ = false;
  initializing_ = false;
  bannerLoaded_ = false;
  loaded_.clear();
}

void DesktopVendorAdsSdk::Initialize(const std::string& gameId, bool testMode,
                                     InitializationListener* listener) {
  (void)gameId;
  (void)testMode;
  auto mode = source_.behaviour(kNetwork).init;
  // A start that is pending or done makes further calls return without an answer. A delivered
  // failure clears initializing_, so the start can be tried again.
  if (initializing_ || initialized_ || mode == AdNetworkBehaviour::Init::Never) return;
  initializing_ = true;
  bool ok = mode == AdNetworkBehaviour::Init::Ok;
  source_.Answer(kNetwork, ToListener(listener, [this, ok](InitializationListener& l) {
                   initializing_ = false;
                   // The "or" keeps a repeated failure answer from undoing a start that has
                   // succeeded since.
                   initialized_ = initialized_ || ok;
                   if (ok) {
                     l.OnInitializationComplete();
                   } else {
                     l.OnInitializationFailed(InitializationError::InternalError, "Initialisation failed");
                   }
                 }));
}

void DesktopVendorAdsSdk::LoadBanner(const std::string& placementId, const BannerLoadOptions& options) {
  (void)placementId;
  source_.Load(kNetwork, AdFormat::Banner, [this, options](bool ok) {
    // A failed reload does not lose a banner loaded earlier; only HideBanner(true) or a reset
    // clears the flag.
    bannerLoaded_ = bannerLoaded_ || ok;
    if (ok) {
      if (options.loadCallback) options.loadCallback();
    } else if (options.errorCallback) {
      options.errorCallback("No fill");
    }
  });
}

void DesktopVendorAdsSdk::ShowBanner(const std::string& placementId, const BannerOptions& options) {
  (void)placementId;
  if (!bannerLoaded_) return;
  source_.ShowBanner(kNetwork, options.clickCallback);
  if (options.showCallback) source_.AfterSeconds(0.0, options.showCallback);
}

void DesktopVendorAdsSdk::HideBanner(bool destroy) {
  source_.HideBanner(kNetwork);
  if (destroy) bannerLoaded_ = false;
}

void DesktopVendorAdsSdk::Load(const std::string& placementId, LoadListener* listener) {
  source_.Load(kNetwork, FormatOf(placementId),
               [this, placementId, token = listener->Token(), listener](bool ok) {
                 auto slot = token.lock();
                 // Tested before the outcome is used, so a load whose listener has gone does not
                 // mark its placement as loaded.
                 if (!slot || !*slot) return;
                 if (ok) {
                   loaded_.insert(placementId);
                   listener->OnVendorAdsAdLoaded(placementId);
                 } else {
                   listener->OnVendorAdsFailedToLoad(placementId, LoadError::NoFill, "No fill");
                 }
               });
}

void DesktopVendorAdsSdk::Show(const std::string& placementId, ShowListener* listener) {
  // Tests and spends the placement in one step: erase returns 1 if it was loaded and 0 if not. A
  // show that then fails has spent it too.
  if (!loaded_.erase(placementId)) {
    source_.Answer(kNetwork, ToListener(listener, [placementId](ShowListener& l) {
                     l.OnVendorAdsShowFailure(placementId, ShowError::NotReady, "Placement not ready");
                   }));
    return;
  }
  SimulatedAdSource::CardEvents events;
  events.shown =
      ToListener(listener, [placementId](ShowListener& l) { l.OnVendorAdsShowStart(placementId); });
  const std::string& named = source_.behaviour(kNetwork).completionPlacement;
  // The reported name is copied when the show starts, so a later change of behaviour does not
  // reach this card. It affects the completion only; start and failure still name the placement
  // shown.
  events.closed = [token = listener->Token(), listener,
                   reported = named.empty() ? placementId : named](bool completed) {
    auto slot = token.lock();
    if (slot && *slot)
      listener->OnVendorAdsShowComplete(
          reported, completed ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
  };
  events.failed = ToListener(listener, [placementId](ShowListener& l) {
    l.OnVendorAdsShowFailure(placementId, ShowError::VideoPlayerError, "The advert could not be played");
  });
  source_.ShowCard(kNetwork, FormatOf(placementId), std::move(events));
}

}  // namespace platform
