// The framework's XML helpers: the readers' suffix rule and failures, and the attribute helpers.
#include "foundation/xml_util.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

class XMLUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side apart. Tests within one process
    // share the name, which is why TearDown removes the folder.
    dir_ = fs::temp_directory_path() / ("xml-util-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      // The level is kept beside the text because the readers log the same message at different
      // levels.
      lines_.push_back({level, std::string(line)});
    });
  }
  void TearDown() override {
    engine::Log::SetSink({});
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  fs::path dir_;
  std::vector<Line> lines_;
};

TEST_F(XMLUtilTest, FileReadersAppendBytesAndLogAMissingFileByTheirKind) {
  // The file is written as "table.bytes" but asked for as "table", so the read succeeds only if
  // the suffix is added. A name such as "a.xml" is left as it is.
  Write("table.bytes", "<root><!-- note --><item key=\"1\"/></root>");
  auto doc = XMLUtil::getXMLFromFile((dir_ / "table").string());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->child("root").child("item").attribute("key").as_int(), 1);
  EXPECT_EQ(XMLUtil::WithSuffix("a.xml"), "a.xml");

  // The three readers share one signature, so a plain function pointer lets one loop check them
  // all. For a missing file they differ only in the level.
  struct Case {
    XMLUtil::Document (*read)(std::string);
    engine::LogLevel level;
  };
  for (Case c : {Case{XMLUtil::getXMLFromFile, engine::LogLevel::Warning},
                 Case{XMLUtil::GetEssentialXmlCfg, engine::LogLevel::Warning},
                 Case{XMLUtil::GetXMLFromFile, engine::LogLevel::Error}}) {
    lines_.clear();
    const std::string missing = (dir_ / "none").string();
    EXPECT_EQ(c.read(missing), nullptr);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0].level, c.level);
    // The logged path is the one after the suffix rule, "none.bytes", and not the name the caller
    // passed.
    EXPECT_EQ(lines_[0].text, "getXMLFromFile error, file not exist. Path: " + missing + ".bytes");
  }

  // A file that is there but is not XML: the essential read says why, as an error.
  const std::string broken = Write("broken.xml", "<root><item");
  lines_.clear();
  EXPECT_EQ(XMLUtil::GetEssentialXmlCfg(broken), nullptr);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].level, engine::LogLevel::Error);
  // Only the start and the path are compared, as the text between them is the reason for the
  // failure.
  EXPECT_EQ(lines_[0].text.rfind("get xml cfg error, exp:  ", 0), 0u) << lines_[0].text;
  EXPECT_NE(lines_[0].text.find(" path: " + broken), std::string::npos) << lines_[0].text;
}

TEST_F(XMLUtilTest, TypedGettersFallBackOnMissingOrUnreadableValues) {
  // "+13" checks that a leading plus sign is read. "1.5" must not be cut to 1 when an integer is
  // asked for: the whole value is refused and the default -1 comes back.
  auto doc = XMLUtil::GetXmlFromText(R"(<e n="+13" bad="1.5" f="2.25" word="x" s="text"/>)");
  ASSERT_NE(doc, nullptr);
  auto e = doc->child("e");
  EXPECT_EQ(XMLUtil::tryGetInt32(e, "n", -1), 13);
  EXPECT_EQ(XMLUtil::tryGetInt32(e, "bad", -1), -1);
  EXPECT_EQ(XMLUtil::tryGetInt32(e, "absent", 7), 7);
  EXPECT_FLOAT_EQ(XMLUtil::tryGetFloat(e, "f", 0.0f), 2.25f);
  EXPECT_FLOAT_EQ(XMLUtil::tryGetFloat(e, "word", 9.0f), 9.0f);
  EXPECT_EQ(XMLUtil::tryGetString(e, "s", "none"), "text");
  EXPECT_EQ(XMLUtil::tryGetString(e, "absent", "none"), "none");
  EXPECT_EQ(XMLUtil::GetXmlFromText("<e"), nullptr);
}

TEST_F(XMLUtilTest, AttributeWritersSetAppendOrRemove) {
  auto doc = XMLUtil::GetXmlFromText(R"(<e a="1"/>)");
  auto e = doc->child("e");
  XMLUtil::WriteXmlAttributes(*doc, e, "a", "2");
  XMLUtil::WriteXmlAttributes(*doc, e, "b", "3");
  EXPECT_STREQ(e.attribute("a").value(), "2");
  EXPECT_STREQ(e.attribute("b").value(), "3");
  // The last argument matters only when there is no text to write: true then removes "a", yet "c"
  // with the text "4" and true is still added.
  XMLUtil::SetXmlAttribute(e, "a", "", false);
  EXPECT_FALSE(e.attribute("a").empty());  // kept, now empty
  XMLUtil::SetXmlAttribute(e, "a", "", true);
  EXPECT_TRUE(e.attribute("a").empty());
  XMLUtil::SetXmlAttribute(e, "c", "4", true);
  EXPECT_STREQ(e.attribute("c").value(), "4");
}

}  // namespace
