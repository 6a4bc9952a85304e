#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/kv_ads_data.h"
#include "ads/kv_ads_manager.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "foundation/global_state.h"
#include "platform/desktop/ads/simulated_ad_source.h"

// A headless engine over the game's assets, with the advert mediation started from a settings asset
// given by the test and the simulated networks set up as the test says.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineOptions options;
    options.assetsDir = QB_ASSETS_DIR;
    options.drawing = false;
    options.audio = false;
    options.clock = std::make_unique<engine::SimulatedClock>(1.7e12);
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    GlobalState::Reset();
  }
  void TearDown() override {
    engine_.reset();
    AdsDataHelper::SetAdsData(std::nullopt);
    GlobalState::Reset();
  }

  void RunSeconds(double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0)); i < n; ++i) engine_->Step(false);
  }
  platform::SimulatedAdSource& source() { return platform::SimulatedAdSource::Get(); }

  // Starts the facade over `configs`; `standIn` is the simulated networks' configuration.
  KvAdsManager* Start(std::vector<AdsConfig> configs, const nlohmann::ordered_json& standIn = {},
                      bool weightMode = false) {
    source().Configure(standIn);
    KvAdsData data;
    data.weightMode = weightMode;
    data.androidAdsConfigs = std::move(configs);
    AdsDataHelper::SetAdsData(data);
    auto object = std::make_unique<engine::Object>("KvAdsManager");
    object->AddComponent<KvAdsManager>();
    engine_->scenes().AddRoot(std::move(object));
    return KvAdsManager::Instance();
  }

  static AdsConfig Config(AdsPlatform platform, int weight = 1) {
    std::string name = AdsPlatformName(platform);
    return AdsConfig(platform, name + "-app", name + "-banner", name + "-inter", name + "-rewarded", weight);
  }

  std::unique_ptr<engine::Engine> engine_;
};

// Every answer a show request got.
struct Answers {
  int done = 0;
  std::vector<KvAdError> failures;
  int total() const { return done + static_cast<int>(failures.size()); }
  AdsDoneCallBack Done() {
    return [this] { ++done; };
  }
  AdsFailCallBack Fail() {
    return [this](KvAdError e) { failures.push_back(e); };
  }
};
