// The game's deep-link routes: which panel a link opens, on which layer, and when.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startup_fixture.h"

namespace {

class DeeplinkTest : public StartupTest {
 protected:
  BasePanel* Panel(const std::string& name) { return UIMgr::GetInstance().GetPanel<BasePanel>(name); }
  std::vector<std::string> MidPanels() {
    std::vector<std::string> names;
    if (engine::Object* mid = UIMgr::GetInstance().GetLayerFather(E_UI_Layer::Mid))
      for (const auto& child : mid->children()) names.push_back(child->name());
    return names;
  }
  bool OnMid(const std::string& name) {
    BasePanel* panel = Panel(name);
    return panel && panel->node().parent() == UIMgr::GetInstance().GetLayerFather(E_UI_Layer::Mid);
  }
};

TEST_F(DeeplinkTest, ALaunchLinkOpensTheWheelOnceTheHomeScreenHasBeenReached) {
  Launch(nlohmann::ordered_json::object(), "quobbeton://Spin/x?a=1");
  Boot();
  // Routed with the start-up reads, but the home screen has not been entered yet.
  RunSeconds(2);
  EXPECT_EQ(Panel("LuckyPanel"), nullptr);
  EXPECT_FALSE(DeeplinkManager::Instance().deferLink.has_value());

  GlobalState::gameState = GameState::HOME;
  EXPECT_TRUE(RunUntil([this] { return OnMid("LuckyPanel"); }, 1.0));
  EXPECT_EQ(Panel("LoginPanel"), nullptr);
}

TEST_F(DeeplinkTest, OnceHomeWasReachedALinkOpensItsPanelAtOnceAndOtherLinksNothing) {
  Launch();
  Boot();
  // The home screen has been entered once; so it stays during a level.
  GlobalState::gameState = GameState::HOME;
  const std::vector<std::string> before = MidPanels();

  for (const char* link : {"quobbeton://", "other://account", "quobbeton://accounts", "quobbeton:account"}) {
    DeeplinkManager::Deliver(link);
    RunSeconds(0.5);
    EXPECT_EQ(MidPanels(), before) << link;
  }

  DeeplinkManager::Deliver("QUOBBETON://Account/deep?x=1");
  EXPECT_TRUE(RunUntil([this] { return OnMid("LoginPanel"); }, 1.0));
  EXPECT_EQ(Panel("LuckyPanel"), nullptr);
}

}  // namespace
