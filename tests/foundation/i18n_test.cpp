/*
 * Checks that texts are found by key and current language, and that a failed load leaves an empty
 * table. The text service is a single shared instance, so the fixture resets it after the engine
 * has started, and each test then calls Init itself.
 */
#include "foundation/i18n.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/log.h"
#include "foundation/evt_svc.h"

namespace {

class I18NTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    I18N::ResetForTests();
  }
};

TEST_F(I18NTest, LooksUpTextsInTheCurrentLanguage) {
  I18N::Instance().Init();
  ASSERT_TRUE(I18N::Instance().isInited());
  struct Case {
    Language language;
    int key;
    const char* text;
  } cases[] = {
      {Language::Simplified, 1, "简"}, {Language::Traditional, 1, "繁"}, {Language::English, 1, "Plain"},
      {Language::Simplified, 2, ""},   {Language::Traditional, 2, ""},   {Language::English, -1, "No key"},
      {Language::English, 99, ""},
  };
  for (auto& c : cases) {
    // The language changes between lookups without another Init, so one load has to serve all
    // three.
    LanguageMgr::curLanguage = c.language;
    EXPECT_EQ(I18N::Instance().GetString(c.key), c.text) << c.key;
  }
  LanguageMgr::curLanguage = Language::English;
  EXPECT_EQ(I18N::Instance().getSeparateResString(3, 2, ';', ':', false), "two");
  EXPECT_EQ(I18N::Instance().getSeparateResString(3, 7, ';', ':', true), "Missing 7");
}

TEST_F(I18NTest, AnUnreadableFileLeavesTheTableEmptyWithOneErrorLine) {
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  Boot(std::filesystem::path(QB_TEST_DATA_DIR) / "missing");
  I18N::Instance().Init();
  // Taken off before the assertions, as the sink refers to a local vector and a failed ASSERT
  // returns at once.
  engine::Log::SetSink({});
  EXPECT_FALSE(I18N::Instance().isInited());
  EXPECT_EQ(I18N::Instance().GetString(1), "");
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(errors[0].rfind("get xml cfg error, exp:  ", 0), 0u);
  EXPECT_NE(errors[0].find("path: i18nAppStrings.bytes"), std::string::npos);
}

}  // namespace
