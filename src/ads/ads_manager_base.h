#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_worker_base.h"
#include "ads/kv_ads_data.h"

// Base of the three format managers: the switch that stops a whole format.
class AdsManagerBase : public IAdsWorkProtocol {
 public:
  bool IsBlock(const AdsWorkerBase& worker) const override {
    (void)worker;
    return block;
  }
  bool block = false;
};

// Owns one worker per initialised network for one advert format, and picks a ready one by weight or by
// list order.
template <class Worker>
class AdsWorkerManager : public AdsManagerBase {
 public:
  using Factory = std::function<std::unique_ptr<Worker>(const std::string& placementId, int weight)>;

  // Creates the workers of `configs` (in order) and starts their first loads. An empty list changes nothing.
  void SetUp(const std::vector<AdsConfig>& configs) {
    if (configs.empty()) return;
    workers_.clear();
    for (const auto& config : configs) {
      auto found = workerMap().find(config.platform);
      if (found == workerMap().end()) continue;
      auto worker = found->second(PlacementOf(config), config.weight);
      worker->SetStatusDelegate(this);
      Worker* raw = worker.get();
      workers_.push_back(std::move(worker));
      raw->Pacing();
    }
  }

  // Among ready workers with a positive weight, each with the chance weight / total; failing those, any
  // ready worker without weight, with equal chances.
  Worker* FetchWorkerByWeight() const;
  Worker* FetchWorkerByOrder() const {
    for (const auto& worker : workers_)
      if (worker->isReady()) return worker.get();
    return nullptr;
  }

  const std::vector<std::unique_ptr<Worker>>& workers() const { return workers_; }

 protected:
  virtual const std::map<AdsPlatform, Factory>& workerMap() const = 0;
  virtual const std::string& PlacementOf(const AdsConfig& config) const = 0;

 private:
  std::vector<std::unique_ptr<Worker>> workers_;
};

// Draws a uniform index below `count` from the game's random generator.
int AdsRandomIndex(int count);

template <class Worker>
Worker* AdsWorkerManager<Worker>::FetchWorkerByWeight() const {
  std::vector<Worker*> weighted;
  std::vector<Worker*> unweighted;
  for (const auto& worker : workers_) {
    if (!worker->isReady()) continue;
    if (worker->weight() >= 1) {
      weighted.insert(weighted.end(), worker->weight(), worker.get());
    } else {
      unweighted.push_back(worker.get());
    }
  }
  if (!weighted.empty()) return weighted[AdsRandomIndex(static_cast<int>(weighted.size()))];
  if (!unweighted.empty()) return unweighted[AdsRandomIndex(static_cast<int>(unweighted.size()))];
  return nullptr;
}

class BannerWorkerManager : public AdsWorkerManager<BannerWorkerBase> {
 protected:
  const std::map<AdsPlatform, Factory>& workerMap() const override;
  const std::string& PlacementOf(const AdsConfig& config) const override { return config.bannerId; }
};

class InterstitialWorkerManager : public AdsWorkerManager<InterstitialWorkerBase> {
 protected:
  const std::map<AdsPlatform, Factory>& workerMap() const override;
  const std::string& PlacementOf(const AdsConfig& config) const override { return config.interstitialId; }
};

class RewardWorkerManager : public AdsWorkerManager<RewardWorkerBase> {
 protected:
  const std::map<AdsPlatform, Factory>& workerMap() const override;
  const std::string& PlacementOf(const AdsConfig& config) const override { return config.rewardId; }
};
