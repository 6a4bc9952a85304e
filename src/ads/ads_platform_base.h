#pragma once

#include <string>

#include "ads/ads_types.h"
#include "engine/handle.h"

namespace platform {
class Device;
}

// Base of the network initialisers: starts one advert SDK and answers once, with success or failure.
class AdsPlatformBase : public engine::Tracked {
 public:
  // How long an initialiser that bounds its own wait gives its SDK.
  static constexpr int timeoutMS = 10000;
  // The device the networks start on, handed over by the application; none where nothing has set it.
  static inline const platform::Device* device = nullptr;

  AdsPlatformBase(std::string platformId, bool debugMode)
      : platformId(std::move(platformId)), debugMode(debugMode) {}
  ~AdsPlatformBase() override = default;

  virtual AdsPlatform platform() const { return AdsPlatform::None; }
  virtual void SetPlatform(AdsPlatform) {}
  // Stores the two callbacks; each network then starts its SDK.
  virtual void Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) {
    initSuccessCallBack = std::move(successCallBack);
    initFailCallBack = std::move(failCallBack);
  }

  void SuccessInit() {
    if (initSuccessCallBack) initSuccessCallBack(platform());
  }
  void FailInit() {
    if (initFailCallBack) initFailCallBack(platform());
  }

 protected:
  std::string platformId;
  bool debugMode = false;
  AdsPlatformCallBack initSuccessCallBack;
  AdsPlatformCallBack initFailCallBack;
};
