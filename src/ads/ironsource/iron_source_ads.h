#pragma once

#include <memory>

#include "ads/ads_platform_base.h"
#include "engine/component.h"
#include "engine/handle.h"

// Passes the application's pause and resume on to ironSource.
class IronSourceAdHandler : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override;
};

// Starts ironSource, and gives up when the SDK has not reported completion within timeoutMS of game time.
class IronSourceAds : public AdsPlatformBase {
 public:
  IronSourceAds(std::string platformId, bool debugMode);
  AdsPlatform platform() const override { return AdsPlatform::IronSource; }
  void Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) override;

 private:
  friend struct IronSourceTimeout;
  void IsInitSuccessCallBack();
  void IsInitTimeoutCallBack();

  engine::Handle<IronSourceAdHandler> handler;
  // Set while the time-out is pending; cancelling sets the flag it points at.
  std::shared_ptr<bool> timeoutTokenSource;
};
