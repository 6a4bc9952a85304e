/*
 * Turns the advert settings asset into KvAdsData. AdsData first looks for settings put in by
 * SetAdsData and otherwise loads the resource, parses it and passes the JSON to FromJson, which
 * reads both platform lists through ReadConfigs. Errors in the text or in a field's type travel up
 * as exceptions and end in AdsData as a logged empty result. The lists are stored as read;
 * duplicates are dropped later, when a caller asks for the configs of a platform.
 */
#include "ads/kv_ads_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/log_manager.h"

namespace {

// Text that is empty or all whitespace gives an empty string. For "  ab " first is 2 and last is
// 3, so two characters from index 2 are kept: "ab".
std::string Trim(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// Builds a new list and leaves the stored one unchanged. Entries for networks 2, 3, 2 give 2, 3,
// with the first entry's ids and weight; the later entry is not merged in. The active flag is not
// looked at.
std::vector<AdsConfig> FirstPerPlatform(const std::vector<AdsConfig>& configs) {
  std::vector<AdsConfig> picked;
  for (const auto& config : configs) {
    bool seen = std::any_of(picked.begin(), picked.end(),
                            [&](const AdsConfig& p) { return p.platform == config.platform; });
    if (!seen) picked.push_back(config);
  }
  return picked;
}

std::vector<AdsConfig> ReadConfigs(const nlohmann::json& json, const char* key) {
  std::vector<AdsConfig> configs;
  // A missing list counts as an empty one, so an asset may name just one platform.
  if (!json.contains(key)) return configs;
  for (const auto& entry : json.at(key)) {
    AdsConfig config;
    // A missing field takes the default given here, but a field of the wrong type makes value()
    // throw, which rejects the whole asset and not just this entry.
    int platform = entry.value("platform", 0);
    // A network this build does not know takes no part; the other entries still count.
    if (platform < 0 || platform > static_cast<int>(AdsPlatform::Applovin)) {
      LogManager::Log_Detail(std::string("advert settings: ") + key + " skips an entry of unknown platform " +
                             std::to_string(platform));
      continue;
    }
    config.platform = static_cast<AdsPlatform>(platform);
    config.platformId = entry.value("platformId", "");
    config.bannerId = entry.value("bannerId", "");
    config.interstitialId = entry.value("interstitialId", "");
    config.rewardId = entry.value("rewardId", "");
    config.weight = entry.value("weight", 0);
    config.active = entry.value("active", true);
    configs.push_back(std::move(config));
  }
  return configs;
}

// Holds the replacement settings for AdsData and SetAdsData. The static is created empty at first
// use, so it does not depend on the start-up order of other files.
std::optional<KvAdsData>& Override() {
  static std::optional<KvAdsData> data;
  return data;
}

}  // namespace

AdsConfig::AdsConfig(AdsPlatform platform, std::string platformId, const std::string& bannerId,
                     const std::string& interstitialId, const std::string& rewardId, int weight)
    : platform(platform),
      platformId(std::move(platformId)),
      bannerId(Trim(bannerId)),
      interstitialId(Trim(interstitialId)),
      rewardId(Trim(rewardId)),
      weight(weight),
      active(true) {}

std::vector<AdsConfig> KvAdsData::AndroidAdsConfigs() const {
  return FirstPerPlatform(androidAdsConfigs);
}

std::vector<AdsConfig> KvAdsData::IOSAdsConfigs() const {
  return FirstPerPlatform(iOSAdsConfigs);
}

KvAdsData KvAdsData::FromJson(const nlohmann::json& json) {
  KvAdsData data;
  data.weightMode = json.value("weightMode", false);
  data.debugMode = json.value("debugMode", false);
  data.androidAdsConfigs = ReadConfigs(json, "androidAdsConfigs");
  data.iOSAdsConfigs = ReadConfigs(json, "iOSAdsConfigs");
  return data;
}

std::optional<KvAdsData> AdsDataHelper::AdsData() {
  // Returns a copy, so changes by the caller do not reach the stored settings.
  if (Override()) return Override();
  auto text = engine::Eng().resources().LoadText(kAssetName);
  if (!text) {
    engine::Log::Error(std::string("advert settings: no resource ") + kAssetName);
    return std::nullopt;
  }
  // Covers parsing as well as reading the fields: the JSON library's exceptions derive from
  // std::exception, so either failure gives no settings instead of half-filled ones.
  try {
    return KvAdsData::FromJson(nlohmann::json::parse(*text));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("advert settings ") + kAssetName + ": " + e.what());
    return std::nullopt;
  }
}

void AdsDataHelper::SetAdsData(std::optional<KvAdsData> data) {
  Override() = std::move(data);
}
