// The clip table behind the maze's effects.
#include "engine/audio.h"
#include "engine/engine_fixture.h"
#include "gameplay/sound/sound_manager.h"

namespace {

// Checks how SoundPrefab turns JSON into a table from effects to clips, first with small inline
// tables and then with the shipped one. The engine is booted on the real assets, which hold the
// clips that the tables name.
class SoundPrefabTest : public EngineTest {
 protected:
  void SetUp() override { Boot(QB_ASSETS_DIR); }
};

// swipe is listed twice and the later entry, slicer, wins; lose is not listed and gives null.
TEST_F(SoundPrefabTest, TheLastEntryOfAnEffectSoundsAndAnUnlistedOneIsSilent) {
  SoundPrefab table = SoundPrefab::Parse(R"({"clips": [{"name": "swipe", "clip": "Sounds/swipe"},
                                                       {"name": "win", "clip": "Sounds/win"},
                                                       {"name": "swipe", "clip": "Sounds/slicer"}]})",
                                         "test table");
  ASSERT_NE(table.GetClip(SFX::swipe), nullptr);
  EXPECT_EQ(table.GetClip(SFX::swipe)->path(), "Sounds/slicer");
  EXPECT_EQ(table.GetClip(SFX::win)->path(), "Sounds/win");
  EXPECT_EQ(table.GetClip(SFX::lose), nullptr);
}

TEST_F(SoundPrefabTest, AnUnknownEffectNameIsRefusedWithTheFile) {
  try {
    SoundPrefab::Parse(R"({"clips": [{"name": "swoosh", "clip": "Sounds/swipe"}]})", "Sounds/Broken");
    FAIL();
  } catch (const std::runtime_error& e) {
    // The message must name both the table, taken from Parse's second argument, and the unknown
    // effect.
    EXPECT_NE(std::string(e.what()).find("Sounds/Broken"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("swoosh"), std::string::npos) << e.what();
  }
}

TEST_F(SoundPrefabTest, TheShippedTableHasAClipForEveryEffect) {
  auto table = SoundPrefab::Load("Sounds/SoundPrefab");
  // Runs from 0 up to and including Click, so an effect numbered after Click would not be checked
  // here.
  for (int i = 0; i <= static_cast<int>(SFX::Click); ++i)
    EXPECT_NE(table->GetClip(static_cast<SFX>(i)), nullptr) << SfxName(static_cast<SFX>(i));
}

}  // namespace
