// One seed and one data folder give one run, frame for frame, however busy the machine is. A first start
// fills a data folder (the player, the wheel's icons in the picture cache); then one scripted second
// start runs twice, on two copies of that folder, the second time with every core kept busy, and the
// two traces taken every frame must be the same.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "journeys/journey_fixture.h"

namespace {

namespace fs = std::filesystem;

// Threads that spin on every core for as long as they live.
class BusyCores {
 public:
  BusyCores() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i)
      threads_.emplace_back([this] {
        std::uint64_t x = 1;
        while (!stop_.load(std::memory_order_relaxed)) x = x * 6364136223846793005ULL + 1;
        sink_.fetch_add(x, std::memory_order_relaxed);
      });
  }
  ~BusyCores() {
    stop_ = true;
    for (auto& t : threads_) t.join();
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> sink_{0};
  std::vector<std::thread> threads_;
};

class RepeatedRun : public JourneyTest {
 protected:
  // One line a frame: the frame, the scene, the piece's cell and every visible text.
  std::vector<std::string> SecondStart(const fs::path& folder) {
    dataDir_ = folder;
    Launch();
    std::vector<std::string> trace;
    const engine::OffLoop::Registration tracer(app_->engine().offLoop(),
                                               {.poll = [this, &trace] { trace.push_back(TraceLine()); }});
    auto note = [&](const std::string& command) {
      trace.push_back(command + " -> " + driver_->Execute(command).dump());
    };
    note("wait MainPanel/btnSetting 60");
    note("tap MainPanel/btnLucky");
    note("wait LuckyPanel/btnClose");
    note("step 1");
    note("tap LuckyPanel/btnClose");
    note("step 1");
    note("tap btnPlay");
    note("wait TopPanel/btnRetry");
    note("step 0.6");
    for (const char* direction : {"up", "left", "down", "right"}) note(std::string("swipe ") + direction);
    note("step 1");
    Shutdown();
    return trace;
  }

  std::string TraceLine() {
    const Json state = driver_->Execute("state");
    std::string line = std::to_string(app_->engine().time().frameCount()) + " " + state["scene"].dump() +
                       " " + state["cell"].dump();
    const Json tree = driver_->Execute("tree");
    for (const Json& object : tree["objects"])
      if (!object["text"].get<std::string>().empty())
        line += " | " + object["path"].get<std::string>() + "=" + object["text"].get<std::string>();
    return line;
  }

  static int CachedPictures(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      count += entry.is_regular_file() && entry.path().parent_path().filename() == "ImageDir";
    return count;
  }
};

TEST_F(RepeatedRun, ASecondStartRepeatsFrameForFrameWithEveryCoreBusy) {
  LaunchHome();
  Step(2);
  const double firstEnd = app_->engine().clock().NowMs();
  Shutdown();
  const fs::path original = dataDir_;
  ASSERT_GT(CachedPictures(original), 0) << "the first start cached no pictures";

  const fs::path quiet = original.string() + "-quiet", busy = original.string() + "-busy";
  for (const fs::path& copy : {quiet, busy}) {
    fs::remove_all(copy);
    fs::copy(original, copy, fs::copy_options::recursive);
  }
  startMs_ = firstEnd + 60'000.0;

  const std::vector<std::string> calm = SecondStart(quiet);
  std::vector<std::string> loaded;
  {
    BusyCores cores;
    loaded = SecondStart(busy);
  }
  dataDir_ = original;
  fs::remove_all(quiet);
  fs::remove_all(busy);

  ASSERT_GT(calm.size(), 600u) << "the script ran too few frames to show anything";
  for (size_t i = 0; i < std::min(calm.size(), loaded.size()); ++i) {
    if (calm[i] == loaded[i]) continue;
    std::string context;
    for (size_t j = i > 8 ? i - 8 : 0; j < std::min(i + 4, std::min(calm.size(), loaded.size())); ++j)
      context += "\n  " + calm[j] + "\n  " + loaded[j] + "\n";
    FAIL() << "the runs part at line " << i << " of the trace:" << context;
  }
  EXPECT_EQ(calm.size(), loaded.size());
}

}  // namespace
