#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/signal.h"

namespace platform {

// The Pangle advert SDK, as far as the mediation uses it: one advert object per request, addressed by slot
// id. It reports no failure to show. Events arrive on the frame loop, on a later frame than their cause.
class PangleSdk {
 public:
  struct InitConfig {
    std::string appId;
    bool debugLog = false;
    std::vector<std::pair<std::string, std::string>> userData;
  };
  enum class BannerPosition { Top, Bottom };
  struct BannerRequest {
    int width = 320;
    int height = 50;
    BannerPosition position = BannerPosition::Bottom;
  };
  struct AdRequest {};

  // What every advert object reports.
  class Ad : public engine::Tracked {
   public:
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    engine::Signal<> onAdLoaded;
    engine::Signal<int, std::string> onAdLoadFailed;
    engine::Signal<> onAdClicked;
    engine::Signal<> onAdShowed;
    engine::Signal<> onAdDismissed;
  };
  class BannerAd : public Ad {
   public:
    virtual void Load(const BannerRequest& request) = 0;
  };
  class InterstitialAd : public Ad {
   public:
    virtual void Load(const AdRequest& request) = 0;
  };
  class RewardedAd : public Ad {
   public:
    virtual void Load(const AdRequest& request) = 0;

    engine::Signal<> onUserEarnedReward;
    engine::Signal<int, std::string> onUserEarnedRewardFail;
  };

  virtual ~PangleSdk() = default;

  virtual void Init(const InitConfig& config) = 0;
  virtual std::unique_ptr<BannerAd> CreateBannerAd(const std::string& slotId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& slotId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& slotId) = 0;

  // Result, code, message.
  engine::Signal<bool, int, std::string> onInitFinished;
};

}  // namespace platform
