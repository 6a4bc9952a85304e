#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/handle.h"
#include "engine/signal.h"

namespace platform {

// The Google Mobile Ads SDK, as far as the mediation uses it. It hands out one advert object per load;
// an object's events stop with it. Events arrive on the frame loop, on a later frame than their cause.
class GoogleAdsSdk {
 public:
  struct InitializationStatus {
    bool ready = false;
  };
  struct AdRequest {};
  struct AdError {
    int code = 0;
    std::string message;
  };
  using LoadAdError = AdError;
  struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
  };
  struct Reward {
    std::string type;
    double amount = 0;
  };
  enum class AdSize { Banner };
  enum class AdPosition { Top, Bottom };

  // A banner view: one per request.
  class BannerView : public engine::Tracked {
   public:
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    engine::Signal<> onBannerAdLoaded;
    engine::Signal<LoadAdError> onBannerAdLoadFailed;
    engine::Signal<> onAdFullScreenContentOpened;
    engine::Signal<> onAdFullScreenContentClosed;
  };

  // A loaded full-screen advert: shown at most once.
  class FullScreenAd : public engine::Tracked {
   public:
    virtual bool CanShowAd() const = 0;

    engine::Signal<AdError> onAdFullScreenContentFailed;
    engine::Signal<> onAdFullScreenContentClosed;
    engine::Signal<> onAdFullScreenContentOpened;
    engine::Signal<AdValue> onAdPaid;
  };
  class InterstitialAd : public FullScreenAd {
   public:
    virtual void Show() = 0;
  };
  class RewardedAd : public FullScreenAd {
   public:
    virtual void Show(std::function<void(Reward)> userEarnedReward) = 0;
  };

  template <class Ad>
  using LoadCallback = std::function<void(std::unique_ptr<Ad> ad, std::optional<LoadAdError> error)>;

  virtual ~GoogleAdsSdk() = default;

  virtual void Initialize(std::function<void(InitializationStatus)> completed) = 0;
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> completed) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<RewardedAd> completed) = 0;
};

}  // namespace platform
