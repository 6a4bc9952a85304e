// The level controller's calls to the backend client, over canned replies: the clearance reward of a won
// level, which the victory popup shows, and the prop a hint spends.
#include <gtest/gtest.h>

#include "../backend/canned_backend.h"
#include "engine/ui/text.h"
#include "foundation/ui_mgr.h"
#include "gameplay/board/hint_generation.h"
#include "gameplay/board/init_map.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/sound/sound_manager.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kReward = "/plinqo/playLog/getRewardByFood";
constexpr const char* kUseProps = "/plinqo/prop/useProps";

class LevelBackend : public CannedBackendTest {
 protected:
  void SetUp() override {
    CannedBackendTest::SetUp();
    UIMgr::Reset();  // the layers of an earlier test's engine are gone with it
    SoundManager::onPlayed = [this](SFX s) { sounds_.push_back(s); };
    engine_->scenes().LoadScene("Classic 1");
    Frames(2);
  }
  void TearDown() override {
    SoundManager::onPlayed = {};
    CannedBackendTest::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void Reply(const std::string& path, const Json& data, int code = 1) {
    http_->Reply(path,
                 Json{{"code", code}, {"message", code == 1 ? "ok" : "refused"}, {"data", data}}.dump());
  }
  void Start(Mode mode, int level) {
    user().mode = static_cast<int>(mode);
    user().level = level;
    game().InitGame();
    Frames(32);
  }
  GameDataController& game() { return *GameDataController::Instance(); }
  HintGeneration& hints() { return *InitMap::Instance()->hintLine()->GetComponent<HintGeneration>(); }
  int Played(SFX s) const { return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), s)); }

  std::vector<SFX> sounds_;
};

TEST_F(LevelBackend, AWonLevelAsksForItsRewardOnceAndARefusalGoesHome) {
  Start(Mode::Classic, 1);
  user().SetPassLevel(4);
  Reply(kReward, Json{{"goldNum", 5}, {"diamondNum", 1}, {"nextLevel", 5}, {"assetsVO", {{"goldNum", 15}}}});
  game().ShowWinGame();
  game().ShowWinGame();  // already won and paused: no second request
  Settle();
  EXPECT_EQ(http_->SentTo(kReward).size(), 1u);
  EXPECT_EQ(user().passLevel(), 5);
  EXPECT_EQ(user().goldNum(), 15);
  // The victory popup shows what this clear won, as the reply tells it.
  Frames(120);
  engine::Object* victory = engine_->scenes().Find("VictoryPanel");
  ASSERT_NE(victory, nullptr);
  EXPECT_EQ(victory->FindDeep("txtCoin")->GetComponent<engine::Text>()->text(), "+5");
  EXPECT_EQ(victory->FindDeep("txtDia")->GetComponent<engine::Text>()->text(), "+1");

  // The server refuses: the game view goes and the home screen comes back.
  Start(Mode::Classic, 2);
  UIMgr::GetInstance().HidePanel("MainPanel");
  Frames(2);
  ASSERT_EQ(UIMgr::GetInstance().GetPanel<BasePanel>("MainPanel"), nullptr);
  Reply(kReward, Json::object(), 2);
  game().ShowWinGame();
  Settle();
  Frames(2);
  EXPECT_EQ(http_->SentTo(kReward).size(), 2u);
  EXPECT_NE(UIMgr::GetInstance().GetPanel<BasePanel>("MainPanel"), nullptr);
}

TEST_F(LevelBackend, AHintSpendsOnePropAndShowsOnlyOnceTheBackendAgrees) {
  user().SetSuggestPropNum(2);
  Start(Mode::Classic, 1);
  Reply(kUseProps, Json{{"userPropVO", Json::array({{{"propId", "10002"}, {"propNum", "1"}}})}});
  game().KvConfirmUseHint();
  EXPECT_EQ(hints().counter(), 0);  // nothing drawn before the reply
  Settle();
  Frames(20);
  ASSERT_EQ(http_->SentTo(kUseProps).size(), 1u);
  EXPECT_EQ(user().suggestPropNum(), 1);
  EXPECT_GT(hints().counter(), 0);

  // A refusal shows nothing.
  const int drawn = hints().counter();
  Reply(kUseProps, Json::object(), 2);
  game().KvConfirmUseHint();
  Settle();
  Frames(20);
  EXPECT_EQ(http_->SentTo(kUseProps).size(), 2u);
  EXPECT_EQ(hints().counter(), drawn);
}

TEST_F(LevelBackend, AHintWithNothingToShowPlaysTheErrorAndSendsNothing) {
  user().SetSuggestPropNum(5);
  Start(Mode::Monster, 1);
  ASSERT_FALSE(game().listEnemies.empty());
  // Each hint takes one monster away.
  for (size_t n = game().listEnemies.size(); n > 0; --n) game().KvHintUse();
  ASSERT_TRUE(game().listEnemies.empty());
  sounds_.clear();
  game().KvConfirmUseHint();
  Settle();
  EXPECT_EQ(Played(SFX::errorMove), 1);

  // The whole route drawn (free hints, straight to the effect), then one more press.
  Start(Mode::Classic, 1);
  for (int i = 0; i < 12; ++i) {
    game().KvHintUse();
    Frames(30);
  }
  EXPECT_EQ(hints().counter(), static_cast<int>(InitMap::Instance()->level()->hintPoints.size()));
  sounds_.clear();
  game().KvConfirmUseHint();
  Settle();
  EXPECT_EQ(Played(SFX::errorMove), 1);
  EXPECT_TRUE(http_->SentTo(kUseProps).empty());
}

}  // namespace
