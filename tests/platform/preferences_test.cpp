#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/engine_fixture.h"
#include "platform/desktop/file_preferences.h"
#include "temp_folder.h"

using platform::desktop::FilePreferences;

namespace {

std::filesystem::path Damaged(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  return aside;
}

}  // namespace

TEST(PreferencesTest, ValuesSurviveARestartAndKeepTheirKind) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  {
    FilePreferences prefs(file, nullptr);
    prefs.SetInt("Coin", -200);
    prefs.SetFloat("Volume", 0.1f);
    prefs.SetFloat("Whole", 1.0f);
    prefs.SetString("LastReward", "2024/3/1 \"quoted\" 中文\n");
    prefs.SetString("Gone", "x");
    prefs.DeleteKey("Gone");
  }
  FilePreferences prefs(file, nullptr);
  EXPECT_EQ(prefs.GetInt("Coin"), -200);
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("Whole"), 1.0f);
  EXPECT_EQ(prefs.GetString("LastReward"), "2024/3/1 \"quoted\" 中文\n");
  EXPECT_FALSE(prefs.HasKey("Gone"));
  // Another kind than the stored one reads as the default, as does a missing key.
  EXPECT_EQ(prefs.GetInt("Whole", 7), 7);
  EXPECT_EQ(prefs.GetString("Coin", "none"), "none");
  EXPECT_EQ(prefs.GetInt("Missing", 200), 200);
  EXPECT_EQ(ModeOf(file), 0600u);

  prefs.DeleteAll();
  prefs.Save();
  EXPECT_FALSE(FilePreferences(file, nullptr).HasKey("Coin"));
}

TEST(PreferencesTest, ADamagedFileIsSetAsideAndTheGameStartsOnDefaults) {
  const std::string cases[] = {"", "{\"Coin\": 5", "[1, 2]", std::string("\0\x01\xff garbage", 11)};
  for (const std::string& content : cases) {
    SCOPED_TRACE(content);
    TempFolder folder;
    const auto file = folder / "preferences.json";
    WriteText(file, content);
    {
      FilePreferences prefs(file, nullptr);
      EXPECT_FALSE(prefs.HasKey("Coin"));
      EXPECT_EQ(ReadText(Damaged(file)), content);
      prefs.SetInt("Coin", 1);
    }
    // The damaged copy is kept, and a second damage does not overwrite it.
    EXPECT_EQ(FilePreferences(file, nullptr).GetInt("Coin"), 1);
    WriteText(file, "{");
    FilePreferences again(file, nullptr);
    EXPECT_EQ(ReadText(Damaged(file)), content);
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.damaged.2"));
  }
}

// A value of no kind the store has is dropped alone; the rest of the file is the player's and stays, and the
// file as it was is kept beside for a look.
TEST(PreferencesTest, ADamagedValueIsDroppedAloneAndTheFileKeptBeside) {
  const std::string cases[] = {"true",       "null",        "{\"on\": 1}",          "[1]",
                               "3000000000", "-3000000000", "18446744073709551615", "1e300"};
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad);
    TempFolder folder;
    const auto file = folder / "preferences.json";
    const std::string content =
        "{\"FirstTime\": 1, \"Sound\": 0, \"Bad\": " + bad + ", \"Volume\": 0.5, \"player\": \"10003\"}";
    WriteText(file, content);
    for (int start = 0; start < 2; ++start) {
      FilePreferences prefs(file, nullptr);
      EXPECT_EQ(prefs.GetInt("FirstTime"), 1);
      EXPECT_EQ(prefs.GetInt("Sound", 1), 0);
      EXPECT_EQ(prefs.GetFloat("Volume"), 0.5f);
      EXPECT_EQ(prefs.GetString("player"), "10003");
      EXPECT_FALSE(prefs.HasKey("Bad"));
    }
    // Mended at once: the second start found nothing to set aside.
    EXPECT_EQ(ReadText(Damaged(file)), content);
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json.damaged.2"));
  }
}

using PreferencesFrameTest = EngineTest;

TEST_F(PreferencesFrameTest, ChangesAreWrittenByTheFrameThatFollows) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  FilePreferences prefs(file, engine_.get());
  prefs.SetInt("haswin", 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  Frames(1);
  EXPECT_EQ(FilePreferences(file, nullptr).GetInt("haswin"), 1);
}

// Writers are killed at random moments while saving, two at a time on one file: whatever is left must
// read back whole, as one of the contents that were written.
TEST(PreferencesTest, KilledAndConcurrentWritersNeverLeaveADamagedFile) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  std::srand(12345);
  for (int round = 0; round < 12; ++round) {
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) {
        FilePreferences prefs(file, nullptr);
        for (int i = 0;; ++i) {
          char fill = static_cast<char>('a' + (i + w) % 26);
          prefs.SetString("big", std::string(200000, fill));
          prefs.SetInt("length", 200000);
          prefs.Save();
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + std::rand() % 20000));
    for (pid_t pid : writers) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    FilePreferences prefs(file, nullptr);
    ASSERT_FALSE(std::filesystem::exists(Damaged(file))) << "round " << round;
    if (!prefs.HasKey("big")) continue;  // killed before the first save
    std::string big = prefs.GetString("big");
    ASSERT_EQ(big.size(), 200000u);
    EXPECT_EQ(big.find_first_not_of(big[0]), std::string::npos);
  }
}
