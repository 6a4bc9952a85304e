/*
 * Runs the panel manager, the request lock, the popup host and the routine host on a live engine.
 * Panels load over frames, so a test asks for one, runs frames and then looks at the result. What
 * the panels do and what the engine reports as errors are collected in two lists of the fixture,
 * which most tests compare in order. The managers are shared, so they are reset around each test
 * while the engine is up.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/mono_mgr.h"
#include "foundation/res_mgr.h"
#include "foundation/ui_mgr.h"

namespace {

// A panel that writes down what the panel manager and its controls ask of it.
class ProbePanel : public BasePanel {
 public:
  // Static because the engine creates the panels and the test cannot hand them a list. It points
  // at the fixture's list during a test and is null otherwise.
  static inline std::vector<std::string>* log = nullptr;
  void ShowMe() override { Note("show"); }
  void HideMe() override { Note("hide"); }
  void OnClick(const std::string& btnName) override { Note("click " + btnName); }
  void OnValueChanged(const std::string& toggleName, bool value) override {
    Note("toggle " + toggleName + (value ? " on" : " off"));
  }

 private:
  static void Note(std::string what) {
    if (log) log->push_back(std::move(what));
  }
};
QB_COMPONENT(ProbePanel);

class PanelsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EvtSvc::Reset();
    MonoMgr::Reset();
    UIMgr::Reset();
    ProbePanel::log = &log;
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    engine::Log::SetSink({});
    // Cleared before the managers are reset, so nothing a panel does while going away is recorded.
    ProbePanel::log = nullptr;
    UIMgr::Reset();
    // The managers let go of their objects while the engine still exists.
    MonoMgr::Reset();
    EngineTest::TearDown();
  }

  UIMgr& ui() { return UIMgr::GetInstance(); }
  // Shows `name` and runs frames until its load has completed.
  ProbePanel* Show(const std::string& name, E_UI_Layer layer, int* calls = nullptr) {
    ui().ShowPanel<ProbePanel>(name, layer, [this, calls](ProbePanel* panel) {
      log.emplace_back(panel ? "callback" : "callback without panel");
      if (calls) ++*calls;
    });
    Frames(2);
    // Null if the load failed, in which case the callback has not run either.
    return ui().GetPanel<ProbePanel>(name);
  }

  std::vector<std::string> log;
  std::vector<std::string> errors;
};

TEST_F(PanelsTest, APanelIsLoadedOnALayerFillingItAndCachedUntilHidden) {
  ui().ShowPanel<ProbePanel>("ProbePanel", E_UI_Layer::Top,
                             [this](ProbePanel*) { log.emplace_back("callback"); });
  EXPECT_EQ(ui().GetPanel<ProbePanel>("ProbePanel"), nullptr) << "still loading";
  // The request is dropped rather than kept for later: the panel still appears two frames on.
  ui().HidePanel("ProbePanel");  // ignored while loading
  Frames(2);
  ProbePanel* panel = ui().GetPanel<ProbePanel>("ProbePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "show"})) << "first show: the callback first";
  EXPECT_EQ(panel->node().parent(), ui().GetLayerFather(E_UI_Layer::Top));
  const engine::Transform& t = panel->transform();
  EXPECT_EQ(t.localPosition, glm::vec3(0.0f));
  EXPECT_EQ(t.localScale, glm::vec3(1.0f));
  // Zero offsets mean that the panel's edges lie exactly on its anchors, with no margin.
  EXPECT_EQ(t.OffsetMin(), glm::vec2(0.0f));
  EXPECT_EQ(t.OffsetMax(), glm::vec2(0.0f));

  log.clear();
  int calls = 0;
  EXPECT_EQ(Show("ProbePanel", E_UI_Layer::Bot, &calls), panel) << "the cached panel, nothing loaded";
  EXPECT_EQ(log, (std::vector<std::string>{"show", "callback"})) << "cached: ShowMe first";
  // The layer of a second request is ignored: the panel was asked for on Bot and stays on Top.
  EXPECT_EQ(panel->node().parent(), ui().GetLayerFather(E_UI_Layer::Top));

  log.clear();
  // The handle turns false once the object is destroyed, which a plain pointer could not tell.
  engine::Handle<engine::Object> object = &panel->node();
  ui().HidePanel("ProbePanel");
  // The second call finds no panel and does nothing, so the log holds a single hide.
  ui().HidePanel("ProbePanel");
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"hide"}));
  EXPECT_FALSE(object);
  EXPECT_EQ(ui().GetPanel<ProbePanel>("ProbePanel"), nullptr);
  EXPECT_NE(Show("ProbePanel", E_UI_Layer::Mid), nullptr) << "a fresh copy after hiding";
}

TEST_F(PanelsTest, ASecondShowWhileLoadingLeavesOnePanel) {
  int calls = 0;
  auto count = [&](ProbePanel*) { ++calls; };
  ui().ShowPanel<ProbePanel>("ProbePanel", E_UI_Layer::Mid, count);
  ui().ShowPanel<ProbePanel>("ProbePanel", E_UI_Layer::Mid, count);
  Frames(3);
  // Both callers get their callback, although only one panel remains on the layer.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ui().GetLayerFather(E_UI_Layer::Mid)->children().size(), 1u);
}

TEST_F(PanelsTest, BadTemplatesShowNothingAndNameTheirFile) {
  struct Case {
    const char* name;
    // Null where the test does not ask for an error line.
    const char* named;  // a part of the error line
  } cases[] = {
      {"NoSuchPanel", "UI/NoSuchPanel"},
      {"BrokenPanel", "BrokenPanel.xml"},
      {"NotAPanel", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    int calls = 0;
    EXPECT_EQ(Show(c.name, E_UI_Layer::Mid, &calls), nullptr);
    // A failed load never calls back, not even with a null panel.
    EXPECT_EQ(calls, 0);
    if (c.named) {
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
    }
  }
  // Gives rejected copies a frame to disappear before the layer is counted.
  Frames(1);
  EXPECT_TRUE(ui().GetLayerFather(E_UI_Layer::Mid)->children().empty());
  // A value that stands for no layer yields null.
  EXPECT_EQ(ui().GetLayerFather(static_cast<E_UI_Layer>(7)), nullptr);
}

TEST_F(PanelsTest, ControlsAreIndexedByObjectNameAndWiredToTheirPanel) {
  ProbePanel* panel = Show("ProbePanel", E_UI_Layer::Mid);
  ASSERT_NE(panel, nullptr);
  log.clear();
  engine::PointerEventData data;
  std::vector<engine::Button*> buttons = panel->node().GetComponentsInChildren<engine::Button>(true);
  // Calls the handlers directly, without pointer input or a hit test, so where the buttons lie
  // does not matter.
  for (engine::Button* button : buttons) button->OnPointerClick(data);
  // The two buttons share one name. Each is wired on its own, even though a lookup by name can
  // return only one.
  EXPECT_EQ(log, (std::vector<std::string>{"click btnTwin", "click btnTwin"}))
      << "both twins, and not the button under the hidden object";

  log.clear();
  panel->node().Find("tglSound")->GetComponent<engine::Toggle>()->OnPointerClick(data);
  EXPECT_EQ(log, (std::vector<std::string>{"toggle tglSound on"}));

  EXPECT_NE(panel->GetControl<engine::Text>("mixed"), nullptr) << "the label after the image of that name";
  EXPECT_NE(panel->GetControl<engine::Image>("mixed"), nullptr);
  // Lookup goes by name and type together: the name exists, but not with a button.
  EXPECT_EQ(panel->GetControl<engine::Button>("mixed"), nullptr);
  EXPECT_EQ(panel->GetControl<engine::Button>("btnHidden"), nullptr);
  EXPECT_EQ(panel->GetControl<engine::Button>("nothing"), nullptr);
}

TEST_F(PanelsTest, TheRequestLockIsOneSwitchAndItsSpinnerStopsWhereItStands) {
  // The call alone makes the manager and its layers, and the lock looked up next comes with them.
  ui();
  ReqLoading* lock = ReqLoading::instance();
  ASSERT_NE(lock, nullptr) << "found in the frame in which the layers were made";
  ASSERT_NE(GlobalUI::instance(), nullptr);
  engine::Object* spinner = ui().canvas()->Find("ReqLoading/LockUI/Spinner");
  ASSERT_NE(spinner, nullptr);

  lock->SetIsShow(true);
  EXPECT_TRUE(lock->isShow());
  RunSeconds(0.5);
  // 360 degrees in 2 s is 180 per second, so half a second gives -90.
  EXPECT_NEAR(spinner->transform().localAngle, -90.0f, 1.0f) << "a turn every 2 s, clockwise";
  lock->SetIsShow(true);  // a second screen: still the one turn
  RunSeconds(2.0);
  // A further 2 s adds one full turn: -90 - 360 = -450. The angle is not wrapped, and a second
  // turn running alongside would have carried it further.
  EXPECT_NEAR(spinner->transform().localAngle, -450.0f, 1.0f);
  // Shows are not counted, so one call undoes both of them.
  lock->SetIsShow(false);
  EXPECT_FALSE(lock->isShow()) << "the first screen that turns it off removes it";
  RunSeconds(1.0);
  EXPECT_NEAR(spinner->transform().localAngle, -450.0f, 1.0f) << "stopped where it stood";
  lock->SetIsShow(true);
  RunSeconds(1.0);
  // One second from the resting angle: -450 - 180 = -630.
  EXPECT_NEAR(spinner->transform().localAngle, -630.0f, 1.0f) << "a new turn from there";
  lock->SetIsShow(false);
}

TEST_F(PanelsTest, PopupsNeedTheTopLayer) {
  // The popup host without the layers: nothing opens and nothing breaks.
  auto host = std::make_unique<engine::Object>("Host");
  // This test never calls ui(), so the host stands in a scene that has no layers.
  host->AddComponent<GlobalUI>();
  engine::Eng().scenes().AddRoot(std::move(host));
  ASSERT_NE(GlobalUI::instance(), nullptr);
  bool called = false;
  GlobalUI::instance()->ShowTips(TipsType::NetError, "text", [&] { called = true; });
  GlobalUI::instance()->ShowNoAD();
  // As many frames as Show allows for a load, so a popup would have had time to appear.
  Frames(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine::Eng().scenes().Find("TipsPanel"), nullptr);
}

// A routine the host runs by name: records the argument it was given, a frame later.
engine::Routine Record(std::vector<std::string>* log, std::string what) {
  // The text is a parameter by value and so lives in the coroutine's own frame. A reference to the
  // caller's temporary would dangle after this wait.
  co_await engine::NextFrame();
  log->push_back(what);
}

TEST_F(PanelsTest, TheHostRunsRoutinesGivenThemselvesOrByNameWithOrWithoutAnArgument) {
  auto& host = MonoMgr::GetInstance();
  host.controller()->AddRoutine("Record", [this](const std::any& value) {
    // An empty any means that no argument was given. The cast needs the exact type, which is why
    // the test passes a std::string and not a literal.
    return Record(&log, value.has_value() ? std::any_cast<std::string>(value) : "no argument");
  });
  host.StartCoroutine(Record(&log, "routine"));
  host.StartCoroutine("Record");
  host.StartCoroutine("Record", std::string("argument"));
  // An unknown name starts nothing and leaves one error line.
  host.StartCoroutine("Missing");
  EXPECT_TRUE(log.empty());  // each waits a frame first
  Frames(1);
  // All three resume in the same frame, in the order in which they were started.
  EXPECT_EQ(log, (std::vector<std::string>{"routine", "no argument", "argument"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "MonoController: no routine named Missing");
}

}  // namespace
