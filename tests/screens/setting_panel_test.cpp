#include "screens/settings/setting_panel.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "foundation/prefs.h"
#include "platform/preferences.h"
#include "screen_fixture.h"

namespace {

// Integers only: all the settings panel writes.
class MemoryPreferences : public platform::Preferences {
 public:
  int GetInt(const std::string& key, int fallback) const override {
    auto it = ints.find(key);
    return it == ints.end() ? fallback : it->second;
  }
  float GetFloat(const std::string&, float fallback) const override { return fallback; }
  std::string GetString(const std::string&, const std::string& fallback) const override { return fallback; }
  void SetInt(const std::string& key, int value) override { ints[key] = value; }
  void SetFloat(const std::string&, float) override {}
  void SetString(const std::string&, const std::string&) override {}
  bool HasKey(const std::string& key) const override { return ints.count(key) > 0; }
  void DeleteKey(const std::string& key) override { ints.erase(key); }
  void DeleteAll() override { ints.clear(); }
  void Save() override {}
  std::map<std::string, int> ints;
};

struct Broadcasts {
  int count = 0;
  void Heard() { ++count; }
};

class SettingPanelTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Prefs::Bind(&store);
  }
  void TearDown() override {
    Prefs::Bind(nullptr);
    ScreenTest::TearDown();
  }
  MemoryPreferences store;
};

TEST_F(SettingPanelTest, ChoosingALanguageStoresItBroadcastsOnceAndRelabels) {
  UIMgr::GetInstance().ShowPanel<SettingPanel>("SettingPanel", E_UI_Layer::Top);
  RunSeconds(1.5);
  auto* panel = UIMgr::GetInstance().GetPanel<SettingPanel>("SettingPanel");
  ASSERT_NE(panel, nullptr);
  Broadcasts heard;
  EvtSvc::AddListener(EvtID::ChangeLanguage, &heard, &Broadcasts::Heard);
  auto* dropdown = panel->node().FindDeep("languageDropdown")->GetComponent<engine::Dropdown>();
  EXPECT_EQ(dropdown->value(), 2);  // English

  struct Case {
    int index;
    Language language;
    const char* title;
  } cases[] = {{1, Language::Simplified, "设置"},
               {0, Language::Traditional, "設定"},
               {2, Language::English, "Settings"}};
  for (auto& c : cases) {
    int before = heard.count;
    dropdown->SetValue(c.index);
    EXPECT_EQ(LanguageMgr::curLanguage, c.language);
    EXPECT_EQ(store.ints["dix"], static_cast<int>(c.language));
    EXPECT_EQ(store.ints["Language_Type"], c.index);
    EXPECT_EQ(heard.count, before + 1);
    EXPECT_EQ(TextOf(panel->node().FindDeep("txtTitle")), c.title);
  }
}

}  // namespace
