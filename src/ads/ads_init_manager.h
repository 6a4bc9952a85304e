/*
 * Declares the manager that starts the advert networks and collects their answers. SetUp opens a
 * round, PlatformInitSuccess or PlatformInitFail takes in each answer, and CheckLoadFinish closes
 * the round.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_platform_base.h"
#include "ads/kv_ads_data.h"

// Starts every configured network at once and reports, when all have answered, which of them succeeded.
class AdsInitManager {
 public:
  using FinishCallBack = std::function<void(const std::vector<AdsPlatform>&)>;
  using Factory =
      std::function<std::unique_ptr<AdsPlatformBase>(const std::string& platformId, bool debugMode)>;

  static const std::map<AdsPlatform, Factory>& platformMap();

  void SetUp(const std::vector<AdsConfig>& configs, bool debugMode, FinishCallBack loadFinisCallBack);
  void PlatformInitSuccess(AdsPlatform platform);
  void PlatformInitFail(AdsPlatform platform);
  void CheckLoadFinish();

  const std::vector<std::unique_ptr<AdsPlatformBase>>& loadPlatforms() const { return loadPlatforms_; }
  int loadedCount() const { return loadedCount_; }
  const std::vector<AdsPlatform>& successPlatforms() const { return successPlatforms_; }

 private:
  // Owns the initialisers until the next SetUp; its size is the number of answers awaited.
  std::vector<std::unique_ptr<AdsPlatformBase>> loadPlatforms_;
  // Counts failures as well as successes, so that a failed network does not hold up the round.
  int loadedCount_ = 0;
  std::vector<AdsPlatform> successPlatforms_;
  FinishCallBack loadFinisCallBack_;
  bool finished_ = false;
};
