// The device identity through the phone bridge: what the backend receives when the native side works
// and when it does not.
#include "startup/android_manager.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/log.h"
#include "foundation/log_manager.h"
#include "platform/desktop/desktop_files.h"
#include "platform/device.h"

namespace {

// Reports Android wherever the test runs, so the bridge takes its phone path. The activity is
// borrowed, may be null and must outlive this object.
class FixedDevice : public platform::Device {
 public:
  explicit FixedDevice(const platform::Activity* activity) : activity_(activity) {}
  platform::DevicePlatform platform() const override { return platform::DevicePlatform::Android; }
  platform::SystemLanguage systemLanguage() const override { return platform::SystemLanguage::English; }
  std::string applicationId() const override { return "org.example.quobbeton"; }
  std::string productName() const override { return "Quobbeton"; }
  const platform::Activity* currentActivity() const override { return activity_; }

 private:
  const platform::Activity* activity_;
};

class AndroidManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("quobbeton-bridge-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    LogManager::SetSwitches({true, true, true, false});
    // Each line is copied, as the view need not outlive the call. The sink holds this, so TearDown
    // has to remove it before the fixture dies.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::SetSink({});
    LogManager::SetSwitches({});
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Counts lines that contain the text, not occurrences: a line holding it twice adds one.
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  std::filesystem::path folder_;
  std::vector<std::string> lines_;
};

TEST_F(AndroidManagerTest, AFailingNativeSideGivesTheEmptyIdentityAfterTwoLogLines) {
  platform::Activity withoutPlugin;
  withoutPlugin.pluginMissing = true;
  // The casts give both list elements one type; a bare nullptr beside a pointer would not let the
  // list's type be deduced.
  for (const platform::Activity* activity : {static_cast<const platform::Activity*>(nullptr),
                                             static_cast<const platform::Activity*>(&withoutPlugin)}) {
    lines_.clear();
    FixedDevice device(activity);
    EXPECT_EQ(AndroidManager(&device, nullptr).GetDevice(), "");
    EXPECT_EQ(Count("[Zy]: AutoDevice失败:"), 2);
    // Fatal, because both entries are indexed below. The trace reaches the sink as one entry with
    // a line break inside, hence two entries and not three.
    ASSERT_EQ(lines_.size(), 2u);
    // The failure's text, then its trace: that text and the call it failed in, readable.
    const std::string cause =
        activity ? "the device-identity plug-in is not installed" : "no current activity";
    EXPECT_EQ(lines_[0], "[Zy]: AutoDevice失败:" + cause);
    EXPECT_EQ(lines_[1], "[Zy]: AutoDevice失败:" + cause +
                             "\n\tat com.kv.authdevice.AuthDeviceTools.setupAdParams(activity)");
  }
  lines_.clear();
  // A missing device must end like a missing activity: empty identity, two log lines, no crash.
  EXPECT_EQ(AndroidManager(nullptr, nullptr).GetDevice(), "");
  EXPECT_EQ(Count("AutoDevice失败:"), 2);
}

TEST_F(AndroidManagerTest, AWorkingNativeSideGivesTheSameIdentityOnEveryCall) {
  platform::desktop::DesktopFiles files(folder_ / "data", folder_ / "streaming");
  platform::Activity activity{&files};
  FixedDevice device(&activity);
  AndroidManager bridge(&device, nullptr);
  const std::string identity = bridge.GetDevice();
  EXPECT_EQ(identity.size(), 36u);
  EXPECT_EQ(bridge.GetDevice(), identity);
  EXPECT_EQ(Count("设备信息 AutoDeviceId:"), 2);
  // Both calls log the identity's label, but the value itself must stay out of the log.
  EXPECT_EQ(Count(identity), 0);
  EXPECT_EQ(Count("AutoDevice失败"), 0);
}

}  // namespace
