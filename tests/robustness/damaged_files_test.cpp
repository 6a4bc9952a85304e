// Damaged files the game reads: each gives one clear error, and nothing else is lost. (Settings and cached
// pictures have their cases beside their readers; here are the string table, a level file and the files of
// the data folder, with the whole game around them.)
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "foundation/i18n.h"
#include "foundation/prefs.h"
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
      if (level == engine::LogLevel::Warning) warnings_.emplace_back(line);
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
  std::vector<std::string> errors_, warnings_;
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

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each damaged file of the data folder against what comes of it. The game goes on as the same player where
// the file can still be read or can be made again; as a new guest, and saying so, where the device's
// identity is lost; and it stops with one line that names the file where the players themselves are at
// stake, leaving the file as it was. A file made again is kept beside as "<name>.damaged".
TEST_F(DamagedFiles, EachDamagedFileOfTheDataFolderHasOneOutcome) {
  enum class Outcome { SamePlayer, NewGuest, Stops };
  struct Case {
    const char* damage;
    fs::path file;                                           // in the data folder
    std::function<std::string(const std::string&)> damaged;  // the damaged content, from the sound one
    Outcome outcome;
  };
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  auto text = [](std::string t) { return [t](const std::string&) { return t; }; };
  const Case cases[] = {
      {"a player database of garbage", "server/players.sqlite", text(std::string(4096, '\x5a')),
       Outcome::Stops},
      {"a player database cut short", "server/players.sqlite",
       [](const std::string& sound) { return sound.substr(0, sound.size() / 2); }, Outcome::Stops},
      {"cipher values of the wrong type", "server/request-cipher.json", text(R"({"aesKey":5})"),
       Outcome::SamePlayer},
      {"cipher values cut short", "server/request-cipher.json",
       [](const std::string& sound) { return sound.substr(0, sound.size() / 2); }, Outcome::SamePlayer},
      {"a request key of garbage", "server/request-key.pem", text("-----BEGIN PRIVATE KEY-----\nxx"),
       Outcome::SamePlayer},
      {"the identity in capitals", "device-identity", upper, Outcome::SamePlayer},
      {"the identity with space around it", "device-identity",
       [](const std::string& sound) { return "  \t" + sound.substr(0, 36) + " \r\n\n"; },
       Outcome::SamePlayer},
      {"the identity cut short", "device-identity",
       [](const std::string& sound) { return sound.substr(0, 20); }, Outcome::NewGuest},
      {"an identity of garbage", "device-identity", text("not an identity\n"), Outcome::NewGuest},
      {"a preference of no kind the store has", "preferences.json",
       [](const std::string& sound) {
         nlohmann::json prefs = nlohmann::json::parse(sound);
         prefs["Sound"] = 0;
         prefs["Vibration"] = nlohmann::json{{"on", true}};
         prefs["Music"] = true;
         prefs["haswin"] = 1e300;
         return prefs.dump();
       },
       Outcome::SamePlayer},
  };

  LaunchHome();
  const std::string uid = user().uid();
  Shutdown();
  const fs::path sound = dataDir_.string() + "-sound";
  fs::remove_all(sound);
  fs::copy(dataDir_, sound, fs::copy_options::recursive);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    fs::remove_all(dataDir_);
    fs::copy(sound, dataDir_, fs::copy_options::recursive);
    const fs::path file = dataDir_ / c.file;
    const std::string damaged = c.damaged(ReadAll(sound / c.file));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    errors_.clear();
    warnings_.clear();
    fs::path aside = file;
    aside += ".damaged";

    if (c.outcome == Outcome::Stops) {
      std::string said;
      try {
        Launch();
      } catch (const std::exception& e) {
        said = e.what();
      }
      Shutdown();
      EXPECT_NE(said.find(file.string()), std::string::npos) << said;
      EXPECT_NE(said.find("move it aside"), std::string::npos) << said;
      EXPECT_EQ(said.find('\n'), std::string::npos) << said;
      EXPECT_EQ(ReadAll(file), damaged) << "the player database is left as it was";
      EXPECT_FALSE(fs::exists(aside));
      continue;
    }
    LaunchHome();
    const int lines = ErrorsWith(c.file.filename().string()) + [&] {
      int n = 0;
      for (const auto& line : warnings_) n += line.find(c.file.filename().string()) != std::string::npos;
      return n;
    }();
    if (c.outcome == Outcome::NewGuest) {
      EXPECT_NE(user().uid(), uid);
      EXPECT_EQ(ReadAll(aside), damaged);
      EXPECT_EQ(lines, 1);
    } else if (c.file == "device-identity") {
      EXPECT_EQ(user().uid(), uid);
      EXPECT_FALSE(fs::exists(aside)) << "the same identity is no damage";
      EXPECT_EQ(lines, 0);
    } else {
      EXPECT_EQ(user().uid(), uid);
      EXPECT_EQ(ReadAll(aside), damaged);
      EXPECT_EQ(lines, 1);
    }
    if (c.file == "preferences.json") {
      EXPECT_EQ(Prefs::GetInt("Sound", 1), 0) << "the sound values stay";
      EXPECT_EQ(Prefs::GetInt("Vibration", 1), 1) << "the damaged one is dropped alone";
    }
    Shutdown();
  }
  fs::remove_all(sound);
}

}  // namespace
