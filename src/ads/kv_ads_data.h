#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/ads_types.h"

// One network's entry of the advert settings: its keys, its ad-unit ids and its share of the choice.
struct AdsConfig {
  AdsPlatform platform = AdsPlatform::None;
  std::string platformId;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardId;
  int weight = 0;
  bool active = true;

  AdsConfig() = default;
  // Trims the three ad-unit ids.
  AdsConfig(AdsPlatform platform, std::string platformId, const std::string& bannerId,
            const std::string& interstitialId, const std::string& rewardId, int weight);
};

// The advert settings asset "KvAdsDataPanel": which networks take part, and how workers are chosen.
struct KvAdsData {
  bool weightMode = false;
  bool debugMode = false;
  std::vector<AdsConfig> androidAdsConfigs;
  std::vector<AdsConfig> iOSAdsConfigs;

  // The first entry of each network, in the order the networks first appear.
  std::vector<AdsConfig> AndroidAdsConfigs() const;
  std::vector<AdsConfig> IOSAdsConfigs() const;

  // Throws nlohmann::json::exception for a malformed asset. An entry naming an unknown network is skipped.
  static KvAdsData FromJson(const nlohmann::json& json);
};

// Where the mediation gets its settings: the resource "KvAdsDataPanel", unless a test has put its own.
class AdsDataHelper {
 public:
  static constexpr const char* kAssetName = "KvAdsDataPanel";
  // Nothing (with a log line) when the asset is missing or malformed.
  static std::optional<KvAdsData> AdsData();
  // Replaces the asset for the rest of the process (nothing: back to the resource).
  static void SetAdsData(std::optional<KvAdsData> data);
};
