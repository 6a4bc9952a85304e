/*
 * Checks how settings text is laid over the shipped defaults, how mistakes in it are reported, and
 * how the command line and the environment decide what the program starts with. The settings tests
 * send JSON snippets through one helper that parses them on top of the real defaults file, so a
 * change to that file can make them fail. Mistakes are expected as SettingsError exceptions,
 * whereas the option parser answers with an optional exit code. The last test changes the
 * environment of the whole process and puts it back at its end.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include "platform/options.h"
#include "temp_folder.h"

using platform::ParseSettings;
using platform::Settings;
using platform::SettingsError;

namespace {

const std::filesystem::path kDefaults = std::filesystem::path(QB_ASSETS_DIR) / "settings" / "defaults.json";

// "my.json" is the name under which the text is reported; the error test expects each message to
// begin with it. A mistake in the text comes out as a SettingsError.
Settings Over(const std::string& text) {
  return ParseSettings(ReadText(kDefaults), text, "my.json");
}

}  // namespace

TEST(SettingsTest, TheShippedDefaultsHoldNoKeyAndTheFileIsLaidOverThem) {
  Settings defaults = platform::LoadSettings(kDefaults);
  EXPECT_TRUE(defaults.backend.embedded);
  EXPECT_TRUE(defaults.cipher.aesKey.empty() && defaults.cipher.rsaPublicKey.empty());
  EXPECT_EQ(defaults.device.platform, "Android");
  // These values mirror defaults.json, so changing them there means changing them here as well.
  EXPECT_EQ(defaults.loadingNeedReqAmount, 11);

  // What the development server writes for its clients: a partial backend object keeps the other keys.
  Settings s = Over(R"({"isLocal": true, "applicationId": "org.example.other",
      "backend": {"embedded": false, "developmentUrl": "http://127.0.0.1:40001"},
      "cipher": {"aesKey": "0123456789abcdef", "iv": "ABCDEFGHIJKLMNOP", "rsaPublicKey": "MIIBIjAN+/==",
                 "signSeparator": "|", "digestSeparator": "#$%"},
      "device": {"platform": "iPhone", "systemLanguage": "zh_TW"}, "loadingNeedReqAmount": 10.5,
      "standIns": {"device": {"mode": "fail"}}})");
  EXPECT_FALSE(s.backend.embedded);
  EXPECT_EQ(s.backend.developmentUrl, "http://127.0.0.1:40001");
  EXPECT_EQ(s.backend.productionUrl, defaults.backend.productionUrl);
  EXPECT_EQ(s.cipher.digestSeparator, "#$%");
  EXPECT_EQ(s.device.platform, "iPhone");
  EXPECT_EQ(s.loadingNeedReqAmount, 10.5);
  EXPECT_EQ(s.standIn("device").at("mode"), "fail");
  EXPECT_EQ(s.standIn("billing"), defaults.standIn("billing"));

  // A stand-in's entry is laid over key by key too: the test store keeps its shipped prices.
  ASSERT_TRUE(defaults.standIn("billing").contains("prices"));
  // Gives the billing entry a mode and nothing else. If entries were replaced whole, the prices
  // would be lost.
  Settings failing = Over(R"({"standIns": {"billing": {"mode": "fail"}}})");
  EXPECT_EQ(failing.standIn("billing").at("mode"), "fail");
  EXPECT_EQ(failing.standIn("billing").at("prices"), defaults.standIn("billing").at("prices"));
}

TEST(SettingsTest, AMistakeIsOneLineThatNamesTheKey) {
  // Each pair holds a settings text and a part of the message it must cause. Nested keys are named
  // by their dotted path, such as "backend.port". The aesKey here differs from the one accepted
  // above in its last character alone, g for f.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"isDebug\": true,}", "my.json: not JSON"},
      {"[]", "not a JSON object"},
      {R"({"nope": 1})", "unknown key \"nope\""},
      {R"({"backend": {"port": 1}})", "unknown key \"backend.port\""},
      {R"({"isDebug": "yes"})", "\"isDebug\" must be true or false"},
      {R"({"backend": "http://x"})", "\"backend\" must be an object"},
      {R"({"loadingNeedReqAmount": "11"})", "\"loadingNeedReqAmount\" must be a number"},
      {R"({"loadingNeedReqAmount": 0})", "\"loadingNeedReqAmount\" must be above 0"},
      {R"({"device": {"platform": "Windows"}})", "\"device.platform\""},
      {R"({"device": {"systemLanguage": "z"}})", "\"device.systemLanguage\""},
      {R"({"cipher": {"aesKey": "0123456789abcdeg"}})", "\"cipher.aesKey\""},
      {R"({"cipher": {"signSeparator": "||"}})", "\"cipher.signSeparator\""},
      {R"({"backend": {"developmentUrl": "file:///etc/passwd"}})", "\"backend.developmentUrl\""},
      {R"({"applicationId": "org example"})", "\"applicationId\""},
      {R"({"standIns": {"bogus": {}}})", "unknown key \"standIns.bogus\""},
      {R"({"standIns": {"device": "fail"}})", "\"standIns.device\" must be an object"},
      {R"({"standIns": {"device": {"mode": "late"}}})", "\"standIns.device.mode\""},
      {R"({"standIns": {"device": {"mode": "fail", "why": 1}}})", "unknown key \"standIns.device.why\""},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    try {
      Over(text);
      // Reached only if the text was accepted. An exception of another type is not caught here and
      // fails the test too.
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(expected), std::string::npos) << message;
      // The message must stay on one line and start with the file's name, whatever the parser
      // itself had to say.
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      EXPECT_EQ(message.rfind("my.json", 0), 0u) << message;
    }
  }
}

TEST(OptionsTest, TheCommandLineIsReadIntoOptions) {
  platform::Options o;
  const char* all[] = {"quobbeton", "--data-dir", "/tmp/q",     "--scene", "Tutorial",
                       "--seed",    "42",         "--referrer", "utm=a b", "quobbeton://spin"};
  // The count must match the array. An empty result means that the program should go on; a value
  // is the code to exit with.
  EXPECT_FALSE(platform::ParseOptions(10, all, o));
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/q"));
  EXPECT_EQ(o.scene, "Tutorial");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.referrer, "utm=a b");
  // An argument that belongs to no option is taken as the link. A second one is an error, as the
  // last row of `exits` shows.
  EXPECT_EQ(o.link, "quobbeton://spin");
  EXPECT_FALSE(o.settingsFile);

  // The bool says whether the exit code should be 0: asking for help ends the program
  // successfully, while the other rows are mistakes.
  const std::pair<std::vector<const char*>, bool> exits[] = {
      {{"quobbeton", "--help"}, true},          {{"quobbeton", "--seed", "many"}, false},
      {{"quobbeton", "--colour"}, false},       {{"quobbeton", "--settings", "/no/such/file.json"}, false},
      {{"quobbeton", "a://1", "b://2"}, false},
  };
  for (const auto& [argv, success] : exits) {
    SCOPED_TRACE(argv[1]);
    platform::Options ignored;
    // Both streams are captured because the text is checked without regard to which one it went
    // to; both captures must be fetched again before the next round starts new ones.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto code = platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), ignored);
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code == 0, success) << out;
    if (success) {
      EXPECT_NE(out.find("--data-dir DIR"), std::string::npos) << out;
    }
  }
}

TEST(OptionsTest, TheDataFolderFollowsTheOptionThenTheEnvironment) {
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldHome = getenv("HOME");
  // setenv may invalidate what getenv returned, so the values are copied first. The old pointers
  // serve afterwards only to tell an unset variable from an empty one.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  platform::Options given;
  given.dataDir = "/srv/q";
  EXPECT_EQ(platform::DataDirFor(given), "/srv/q");
  setenv("HOME", "/home/p", 1);
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(platform::DataDirFor({}), "/xdg/quobbeton");
  // A relative XDG_DATA_HOME is passed over, so the folder falls back to .local/share below HOME.
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(platform::DataDirFor({}), "/home/p/.local/share/quobbeton");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  // With no option and neither variable set there is nothing to derive a folder from, and that is
  // an error instead of a guess.
  EXPECT_THROW(platform::DataDirFor({}), SettingsError);

  // Tests that run later in this process see the same environment, so each variable is set back,
  // or removed again if it did not exist before.
  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}
