// The small services of the framework: the string table's loading and the language at start-up, the
// sound switches, the badge relay, the switchable log and the pop-in tween.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_source.h"
#include "engine/engine_fixture.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "foundation/evt_svc.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"
#include "foundation/root_link.h"
#include "foundation/sound_mgr.h"
#include "foundation/zy_tween.h"
#include "platform/desktop/file_preferences.h"
#include "platform/temp_folder.h"

namespace {

// A fresh game with its own preference file, string table folder and log.
class ServicesTest : public EngineTest {
 protected:
  // The event service, the root link, the string table and the current language are static, so
  // whatever an earlier test left in them would show up here. Each is put back before the test's
  // own state is made.
  void SetUp() override {
    EngineTest::SetUp();
    EvtSvc::Reset();
    RootLink::Reset();
    I18N::ResetForTests();
    LanguageMgr::curLanguage = Language::English;
    prefs = std::make_unique<platform::desktop::FilePreferences>(folder / "preferences.json", nullptr);
    Prefs::Bind(prefs.get());
    // Each line gets a two-character mark: "E " for the Error level and "I " for every other
    // level, a warning included. Errors() and the expected lines of the log test rely on these
    // marks.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      lines.emplace_back(std::string(level == engine::LogLevel::Error ? "E " : "I ") + std::string(line));
    });
  }
  // The sink captures the fixture and Prefs was given a bare pointer to `prefs`, so both are
  // detached here, before the members are destroyed.
  void TearDown() override {
    engine::Log::SetSink({});
    LogManager::SetSwitches({});
    Prefs::Bind(nullptr);
    RootLink::Reset();
    EvtSvc::Reset();
    I18N::ResetForTests();
    LanguageMgr::curLanguage = Language::English;
    EngineTest::TearDown();
  }
  // Boots over a folder whose string table holds `table`.
  void BootWithTable(const std::string& table) {
    // May be called again within one test: an existing folder is accepted and the stream truncates
    // the earlier table. The stream is a temporary that closes at the end of its statement, so the
    // file is complete before Boot looks at the folder.
    std::filesystem::create_directories(folder / "assets" / "streaming");
    std::ofstream(folder / "assets" / "streaming" / "i18nAppStrings.bytes") << table;
    Boot(folder / "assets");
  }
  // Picks the lines marked "E " and cuts the mark off, so "E [Zy]: x" comes back as "[Zy]: x".
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (auto& line : lines)
      if (line.rfind("E ", 0) == 0) errors.push_back(line.substr(2));
    return errors;
  }

  // Declared before `prefs`, so it is destroyed after it: the preference object goes first, then
  // the folder that holds its file.
  TempFolder folder;
  std::unique_ptr<platform::desktop::FilePreferences> prefs;
  std::vector<std::string> lines;
};

constexpr const char* kTable = R"(<root><item key="7" value_zh="简" value_zh_tw="繁" english="One"/></root>)";

TEST_F(ServicesTest, TheTableIsReadOnceAndABadOneIsRefusedWholeNamingItsFile) {
  BootWithTable(kTable);
  I18N::Instance().Init();
  EXPECT_EQ(I18N::Instance().GetString(7), "One");
  // The file is replaced without another Boot, so only the string table itself decides whether the
  // new text is read: Init keeps "One", Reload fetches "Two".
  std::ofstream(folder / "assets" / "streaming" / "i18nAppStrings.bytes")
      << R"(<root><item key="7" english="Two"/></root>)";
  I18N::Instance().Init();
  EXPECT_EQ(I18N::Instance().GetString(7), "One") << "a second Init reads nothing";
  I18N::Instance().Reload();
  EXPECT_EQ(I18N::Instance().GetString(7), "Two");

  // In the first two tables a good entry for key 1 stands before the bad one, a repeated key or
  // the key "x1". GetString(1) must still not give "a", which shows that nothing read before the
  // fault is kept.
  const char* bad[] = {
      R"(<root><item key="1" english="a"/><item key="1" english="b"/></root>)",
      R"(<root><item key="1" english="a"/><item key="x1" english="b"/></root>)",
      R"(<root><item key="1" english="a"/>)",
      "",
  };
  for (const char* table : bad) {
    SCOPED_TRACE(table);
    // Without this reset Init would do nothing, since the first half of the test leaves a loaded
    // table. The lines are cleared before the boot, so the single expected error is counted over
    // the boot and Init together.
    I18N::ResetForTests();
    lines.clear();
    BootWithTable(table);
    I18N::Instance().Init();
    EXPECT_FALSE(I18N::Instance().isInited());
    EXPECT_EQ(I18N::Instance().GetString(1), "");
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("i18nAppStrings.bytes"), std::string::npos) << errors[0];
  }
}

TEST_F(ServicesTest, ALanguageChangeIsAnnouncedOnceTheStartUpRootExists) {
  struct Listener : engine::Tracked {
    int heard = 0;
    void Heard() { ++heard; }
  } listener;
  EvtSvc::AddListener(EvtID::ChangeLanguage, &listener, &Listener::Heard);
  // SetUp left the language at English, so this call and the next are both real changes. The first
  // one is dropped and not held back for later: the count after the second is 1, not 2.
  LanguageMgr::SetCurLanguage(Language::Traditional);
  EXPECT_EQ(listener.heard, 0);
  RootLink::rootExists = [] { return true; };
  LanguageMgr::SetCurLanguage(Language::English);
  EXPECT_EQ(listener.heard, 1);
}

TEST_F(ServicesTest, SoundSwitchesAreRestoredStoredAndApplied) {
  engine::Object* root = engine::Eng().resources().Instantiate("Test/SoundMgr");
  ASSERT_NE(root, nullptr) << testing::PrintToString(lines);
  auto* mgr = root->GetComponent<SoundMgr>();
  auto* sound = root->Find("SoundAS")->GetComponent<engine::AudioSource>();
  auto* music = root->Find("MusicAS")->GetComponent<engine::AudioSource>();
  ASSERT_EQ(SoundMgr::Instance(), mgr);

  mgr->Init();
  // The fallback of -1 tells a missing entry from a stored 0, so these lines prove that Init wrote
  // the value 1.
  EXPECT_EQ(prefs->GetInt("Sound", -1), 1);
  EXPECT_EQ(prefs->GetInt("Music", -1), 1);
  EXPECT_FALSE(prefs->HasKey("Vibration")) << "read as on, not written";
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);

  // The music volume follows SetVibrationOn, not this call: volume and stored "Music" value both
  // stay at 1 here, and the next call takes the volume to 0 and stores 0 under "Vibration".
  mgr->SetMusicIsOn(false);
  EXPECT_FLOAT_EQ(music->volume(), 1.0f) << "the music flag alone changes nothing";
  EXPECT_EQ(prefs->GetInt("Music", -1), 1);
  mgr->SetVibrationOn(false);
  EXPECT_FLOAT_EQ(music->volume(), 0.0f) << "the settings panel's music switch";
  EXPECT_EQ(prefs->GetInt("Vibration", -1), 0);
  mgr->SetSoundIsOn(false);
  EXPECT_FLOAT_EQ(sound->volume(), 0.0f);
  EXPECT_EQ(prefs->GetInt("Sound", -1), 0);

  // A restart keeps both switches.
  music->SetVolume(1.0f);
  // Both volumes are raised by hand first, so the zeros after Init can only come from Init
  // applying what was stored.
  sound->SetVolume(1.0f);
  mgr->Init();
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  EXPECT_FLOAT_EQ(sound->volume(), 0.0f);
}

TEST_F(ServicesTest, BadgeEventsAreRelayedAsIconEventsEveryTime) {
  auto object = std::make_unique<engine::Object>("RedPointMgr");
  auto* badges = object->AddComponent<RedPointMgr>();
  // Only the ownership moves to the scene; the object keeps its address, so `badges` stays valid.
  engine::Eng().scenes().AddRoot(std::move(object));
  // All handlers append to one list, so the comparison covers the order and the number of events
  // as well as their values.
  struct Icons : engine::Tracked {
    std::vector<std::string> seen;
    void Login(bool on) { seen.push_back(std::string("login ") + (on ? "on" : "off")); }
    void Spin(bool on) { seen.push_back(std::string("spin ") + (on ? "on" : "off")); }
    void Store(bool on) { seen.push_back(std::string("store ") + (on ? "on" : "off")); }
    void Task(bool on) { seen.push_back(std::string("task ") + (on ? "on" : "off")); }
    void Sign(bool on) { seen.push_back(std::string("sign ") + (on ? "on" : "off")); }
  } icons;
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Login, &icons, &Icons::Login);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Spin, &icons, &Icons::Spin);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Store, &icons, &Icons::Store);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Task, &icons, &Icons::Task);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Sign, &icons, &Icons::Sign);
  // The hook is static and no fixture reset here names it, so it is set just for Init and emptied
  // straight after.
  RedPointMgr::accountStatus = [] { return 0; };
  badges->Init();
  RedPointMgr::accountStatus = {};
  EXPECT_EQ(icons.seen, (std::vector<std::string>{"login on", "spin on", "store off", "task on", "sign on"}));

  icons.seen.clear();
  // The same value is sent twice on purpose: the relay passes on repeats and does not wait for a
  // change.
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Task, false);
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Task, false);
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Sign, false);
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Login, false);  // nobody relays this one
  EXPECT_EQ(icons.seen, (std::vector<std::string>{"task off", "task off", "sign off"}));
  // The getters give the last relayed state: sign and task were switched off above, while spin
  // still holds the "on" from Init.
  EXPECT_FALSE(badges->UI_RedPoint_Sign());
  EXPECT_FALSE(badges->UI_RedPoint_Task());
  EXPECT_TRUE(badges->UI_RedPoint_Spin());
}

TEST_F(ServicesTest, TheLogWritesOnlyWhatItsSwitchesAllow) {
  // With the first or the second switch off nothing is written, not even an error. The last two
  // cases differ only in the third switch, which lets the detail line through; the fourth is off
  // in both and the error still appears.
  struct Case {
    LogManager::Switches switches;
    std::vector<std::string> expected;
  } cases[] = {
      {{false, true, true, true}, {}},
      {{true, false, true, true}, {}},
      {{true, true, false, false}, {"I [Zy]: [Req] log", "E [Zy]: [IAP] error"}},
      {{true, true, true, false}, {"I [Zy]: [Req] log", "I [Zy]: [Req] detail", "E [Zy]: [IAP] error"}},
  };
  for (const Case& c : cases) {
    lines.clear();
    LogManager::SetSwitches(c.switches);
    LogManager::Log("[Req] log");
    LogManager::Log_Detail("[Req] detail");
    LogManager::LogError("[IAP] error");
    EXPECT_EQ(lines, c.expected);
  }
}

TEST_F(ServicesTest, PopInSnapsToNothingAndEndsWithItsCallbackHalfASecondLater) {
  engine::Object* panel = engine::Eng().scenes().AddRoot(std::make_unique<engine::Object>("Panel"));
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  int done = 0;
  // The start values are set within this call, before any frame runs, so the checks below need no
  // Frames() first.
  ZyTween::ShowView(panel, [&] { ++done; });
  EXPECT_EQ(panel->transform().localScale, glm::vec3(0.0f)) << "a panel already at full size starts over";
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  // Half a second is 30 frames here: after 29 the callback must not have run, and the 30th must
  // both run it and reach the exact end values.
  Frames(29);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(panel->transform().localScale, glm::vec3(1.0f));
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  // HideView is given an inactive panel and must switch it on at once, so that the tween can play.
  panel->SetActive(false);
  ZyTween::HideView(panel, [&] { ++done; });
  EXPECT_TRUE(panel->activeSelf());
  RunSeconds(1.0);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(panel->activeSelf()) << "left on screen at nothing for the caller to remove";
  EXPECT_EQ(panel->transform().localScale, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

  // A null panel is accepted, but its callback is dropped, so a caller cannot count on being told:
  // `done` stays at 2.
  ZyTween::ShowView(nullptr, [&] { ++done; });
  RunSeconds(1.0);
  EXPECT_EQ(done, 2);
}

}  // namespace
