#include "client_kit/kv_extension.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using KV = KvExtension;

const Json kData = Json::parse(R"({
  "zero": 0, "one": 1, "text12": "12", "textNeg": " -3 ", "real": 2.6, "null": null, "flagText": "tRuE",
  "flag": true, "big": 3000000000, "word": "abc", "obj": {"a": 1}, "objText": "{\"b\": 2}",
  "list": [1, 2], "listNull": null
})");

TEST(KvExtensionTest, ScalarConversions) {
  struct IntCase {
    const char* key;
    int value;
    bool present;
  };
  for (const auto& c : std::vector<IntCase>{{"missing", 0, false},
                                            {"null", 0, true},
                                            {"zero", 0, true},
                                            {"text12", 12, true},
                                            {"textNeg", -3, true},
                                            {"real", 3, true},
                                            {"flag", 1, true}}) {
    int value = -99;
    EXPECT_EQ(KV::SafeGetValue(&kData, c.key, value), c.present) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
    EXPECT_EQ(KV::SafeValueOf<int>(&kData, c.key), c.value) << c.key;
  }
  EXPECT_TRUE(KV::SafeValueOf<bool>(&kData, "one"));
  EXPECT_FALSE(KV::SafeValueOf<bool>(&kData, "zero"));
  EXPECT_TRUE(KV::SafeValueOf<bool>(&kData, "flagText"));
  EXPECT_EQ(KV::SafeValueOf<std::string>(&kData, "one"), "1");
  EXPECT_EQ(KV::SafeValueOf<std::string>(&kData, "flag"), "True");
  EXPECT_EQ(KV::SafeValueOf<std::string>(&kData, "missing"), "");
  EXPECT_EQ(KV::SafeValueOf<std::int64_t>(&kData, "big"), 3000000000LL);
  EXPECT_EQ(KV::SafeValueOf<int>(nullptr, "one"), 0);
}

TEST(KvExtensionTest, UnconvertibleValuesRaise) {
  EXPECT_THROW(KV::SafeValueOf<int>(&kData, "big"), KvConversionError);  // out of range
  EXPECT_THROW(KV::SafeValueOf<int>(&kData, "word"), KvConversionError);
  EXPECT_THROW(KV::SafeValueOf<int>(&kData, "obj"), KvConversionError);
  EXPECT_THROW(KV::SafeValueOf<bool>(&kData, "word"), KvConversionError);
  EXPECT_ANY_THROW(KV::SafeDeserializeOf<Json>(&kData, "word"));  // not JSON
  EXPECT_ANY_THROW(KV::SafeDeserializeOf<Json>(&kData, "list"));  // not a map
}

TEST(KvExtensionTest, DeserializingReadsNestedNodesAndJsonTexts) {
  EXPECT_EQ(KV::SafeDeserializeOf<Json>(&kData, "obj")->at("a"), 1);
  EXPECT_EQ(KV::SafeDeserializeOf<Json>(&kData, "objText")->at("b"), 2);

  std::vector<int> list{7};
  EXPECT_FALSE(KV::PromiseDeserializeValue(&kData, "missing", list));
  EXPECT_TRUE(list.empty());
  list = {7};
  EXPECT_TRUE(KV::PromiseDeserializeValue(&kData, "listNull", list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(KV::PromiseDeserializeValue(&kData, "list", list));
  EXPECT_EQ(list, (std::vector<int>{1, 2}));

  std::optional<std::vector<int>> safe;
  EXPECT_TRUE(KV::SafeDeserializeValue(&kData, "listNull", safe));
  EXPECT_FALSE(safe);
}

TEST(KvExtensionTest, JsonToDictionary) {
  EXPECT_EQ(KV::JsonToDictionary<std::int64_t>("")->size(), 0u);
  EXPECT_FALSE(KV::JsonToDictionary<std::int64_t>("null"));
  auto map = KV::JsonToDictionary<std::int64_t>(R"({"a": 5, "b": "6"})");
  EXPECT_EQ(map->at("a"), 5);
  EXPECT_EQ(map->at("b"), 6);
  EXPECT_FALSE(KV::JsonToObj<int>("\"x\""));
}

}  // namespace
