// Checks the shipped string table against the named keys: a broken file, a missing key or a lost
// placeholder would only show up on screen, in one language, on one screen.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "foundation/text_keys.h"

namespace {

const char* const kTablePath = QB_ASSETS_DIR "/streaming/i18nAppStrings.bytes";
const char* const kLanguages[] = {"value_zh", "value_zh_tw", "english"};

struct Entry {
  std::string keyText;
  std::map<std::string, std::string> texts;  // by attribute name
};

// Every "item" element at any depth, as the loader reads them.
std::vector<Entry> ReadEntries(const pugi::xml_document& doc) {
  std::vector<Entry> entries;
  for (const pugi::xpath_node& node : doc.select_nodes("//item")) {
    Entry entry;
    entry.keyText = node.node().attribute("key").as_string("");
    for (const char* language : kLanguages)
      entry.texts[language] = node.node().attribute(language).as_string("");
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool ParseKey(const std::string& text, std::int32_t& key) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, key);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// The constants of text_keys.h, read from its source so that a new name cannot be left out of the check.
std::map<std::string, int> ReadNamedKeys() {
  std::ifstream file(QB_TEXT_KEYS_HEADER);
  std::stringstream source;
  source << file.rdbuf();
  const std::string text = source.str();
  static const std::regex kConstant(R"(constexpr\s+int\s+(k\w+)\s*=\s*(\d+)\s*;)");
  std::map<std::string, int> keys;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kConstant); it != std::sregex_iterator();
       ++it) {
    keys[(*it)[1].str()] = std::stoi((*it)[2].str());
  }
  return keys;
}

// Placeholders such as {0} or {1:00}, in order of appearance, and whether any brace is left over.
std::vector<std::string> Placeholders(const std::string& text, bool& strayBrace) {
  static const std::regex kPlaceholder(R"(\{[^{}]*\})");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator();
       ++it) {
    found.push_back(it->str());
  }
  const std::string rest = std::regex_replace(text, kPlaceholder, "");
  strayBrace = rest.find_first_of("{}") != std::string::npos;
  std::sort(found.begin(), found.end());
  return found;
}

class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const pugi::xml_parse_result result = doc_.load_file(kTablePath);
    ASSERT_TRUE(result) << kTablePath << ": " << result.description() << " at byte " << result.offset;
    entries_ = ReadEntries(doc_);
    ASSERT_FALSE(entries_.empty());
  }

  pugi::xml_document doc_;
  std::vector<Entry> entries_;
};

TEST_F(StringTableTest, KeysAreUniqueIntegers) {
  std::set<std::int32_t> seen;
  for (const Entry& entry : entries_) {
    std::int32_t key = 0;
    EXPECT_TRUE(ParseKey(entry.keyText, key)) << "key \"" << entry.keyText << "\" is not a 32-bit integer";
    EXPECT_TRUE(seen.insert(key).second) << "key " << key << " occurs twice";
  }
}

TEST_F(StringTableTest, NamedKeysAndTableMatchWithAllLanguagesFilled) {
  const std::map<std::string, int> named = ReadNamedKeys();
  // The scan must really see the header, or every check below passes on nothing.
  ASSERT_EQ(named.count("kNetErrorRetry"), 1u);
  EXPECT_EQ(named.at("kNetErrorRetry"), TextKey::kNetErrorRetry);

  std::map<int, std::string> nameByKey;
  for (const auto& [name, key] : named) {
    auto [it, added] = nameByKey.emplace(key, name);
    EXPECT_TRUE(added) << name << " and " << it->second << " both name key " << key;
  }

  std::map<int, const Entry*> table;
  for (const Entry& entry : entries_) {
    std::int32_t key = 0;
    if (ParseKey(entry.keyText, key)) table[key] = &entry;
  }

  for (const auto& [key, name] : nameByKey) {
    auto it = table.find(key);
    if (it == table.end()) {
      ADD_FAILURE() << name << " (" << key << ") is missing from the table";
      continue;
    }
    for (const auto& [language, text] : it->second->texts) {
      EXPECT_FALSE(text.empty()) << name << " (" << key << ") has no " << language << " text";
    }
  }
  for (const auto& [key, entry] : table) {
    EXPECT_EQ(nameByKey.count(key), 1u) << "key " << key << " has no name in text_keys.h";
  }
}

TEST_F(StringTableTest, PlaceholdersMatchAcrossLanguages) {
  for (const Entry& entry : entries_) {
    bool stray = false;
    const std::vector<std::string> expected = Placeholders(entry.texts.at("english"), stray);
    for (const char* language : kLanguages) {
      const std::vector<std::string> found = Placeholders(entry.texts.at(language), stray);
      EXPECT_FALSE(stray) << "key " << entry.keyText << ": unmatched brace in " << language;
      EXPECT_EQ(found, expected) << "key " << entry.keyText << ": placeholders differ in " << language;
    }
  }
}

}  // namespace
