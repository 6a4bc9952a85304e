// Damaged files the game reads: each gives one clear error, and nothing else is lost. (Preferences,
// settings and cached pictures have their cases beside their readers; here are the string table and a
// level file, with the whole game around them.)
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "foundation/i18n.h"
#include "journeys/journey_fixture.h"

namespace {

namespace fs = std::filesystem;

// A copy of `assets` made of links to it, except for the files in `replaced` (paths relative to it),
// which are written with the given texts.
void Overlay(const fs::path& assets, const fs::path& into, const std::map<fs::path, std::string>& replaced) {
  fs::create_directories(into);
  // The folders on the way to a replaced file are real folders; everything else is a link.
  std::map<fs::path, std::string> here;
  std::map<fs::path, std::map<fs::path, std::string>> below;
  for (const auto& [path, text] : replaced) {
    auto first = *path.begin();
    if (path == first)
      here[first] = text;
    else
      below[first][path.lexically_relative(first)] = text;
  }
  for (const auto& entry : fs::directory_iterator(assets)) {
    const fs::path name = entry.path().filename();
    if (here.count(name)) continue;
    if (below.count(name))
      Overlay(entry.path(), into / name, below[name]);
    else
      fs::create_symlink(entry.path(), into / name);
  }
  for (const auto& [name, text] : here) std::ofstream(into / name, std::ios::binary) << text;
}

class DamagedFiles : public JourneyTest {
 protected:
  void SetUp() override {
    JourneyTest::SetUp();
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override {
    JourneyTest::TearDown();
    engine::Log::SetSink({});
    std::error_code ignored;
    fs::remove_all(overlay_, ignored);
  }
  void UseAssets(const std::map<fs::path, std::string>& replaced) {
    overlay_ = dataDir_.string() + "-assets";
    Overlay(QB_ASSETS_DIR, overlay_, replaced);
    assetsDir_ = overlay_;
  }
  int ErrorsWith(const std::string& text) const {
    int count = 0;
    for (const auto& line : errors_) count += line.find(text) != std::string::npos;
    return count;
  }
  bool Shows(const std::string& text) {
    const Json tree = driver_->Execute("tree");
    for (const auto& entry : tree["objects"])
      if (entry["text"].get<std::string>() == text) return true;
    return false;
  }

  fs::path overlay_;
  std::vector<std::string> errors_;
};

// Each damage refuses the whole table with one line naming the file, and start-up still reaches the
// home screen, with the player's balances those of the server.
TEST_F(DamagedFiles, AStringTableThatCannotBeReadLeavesTheGameStarting) {
  const std::string cases[] = {
      std::string("\xff\xfe\0garbage", 10),
      "<?xml version=\"1.0\"?><root><item key=\"1\" english=\"Pl",
      "<root><item key=\"seven\" english=\"x\"/></root>",
      "<root><item key=\"1\" english=\"a\"/><item key=\"1\" english=\"b\"/></root>",
  };
  LaunchHome();
  const Balances before = Bar();
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    Shutdown();
    errors_.clear();
    UseAssets({{"streaming/i18nAppStrings.bytes", text}});
    LaunchHome();
    EXPECT_EQ(ErrorsWith("path: i18nAppStrings.bytes"), 1);
    EXPECT_FALSE(I18N::Instance().isInited());
    EXPECT_EQ(Bar(), before);
    Shutdown();
    fs::remove_all(overlay_);
  }
}

// A level file that cannot be read: the player is told and taken home, the stamina of the attempt is
// not taken, and the next level of the grid still opens.
TEST_F(DamagedFiles, ALevelFileThatCannotBeReadSendsThePlayerHomeWithNothingLost) {
  UseAssets({{"resources/levels/Classic/1.json", "{\"r\": 9, \"c\": 7, \"w\": ["}});
  LaunchHome();
  const Balances before = Bar();
  Do("tap btnPlay");
  Step(3);
  EXPECT_TRUE(Shows("This level could not be opened. Please try another one."))
      << driver_->Execute("tree").dump();
  EXPECT_EQ(ErrorsWith("level levels/Classic/1"), 1);
  Do("tap btnOK");
  ASSERT_TRUE(AtHome(10));
  Step(1);
  EXPECT_EQ(Bar(), before);
  ExpectBarMatchesServer();
}

}  // namespace
