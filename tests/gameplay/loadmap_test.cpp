// The level reader: what a file must hold, what reads as 0, and what is refused before it is played.
#include "gameplay/level/loadmap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/engine_fixture.h"

namespace {

// One level text and the refusal it must cause. The reason is matched as a substring, so the rest
// of the message may be worded freely.
struct BadCase {
  const char* text;
  const char* reason;  // part of the message
};

// Cells count from 0: with 7 columns x runs from 0 to 6, so a start at (7, 0) is refused, and with
// 9 rows so is a monster at y = 9. For list entries the message gives the index too, as in "trap
// 0".
TEST(Loadmap, RefusesWhatCannotBePlayed) {
  const std::vector<BadCase> cases = {
      {"not json", "not a JSON object"},
      {R"({"c":7,"h":[],"w":[],"i":[],"e":[],"t":[]})", "\"r\" is missing"},
      {R"({"r":13.5,"c":7,"h":[],"w":[],"i":[],"e":[],"t":[]})", "\"r\" is not a whole number"},
      {R"({"r":9,"c":7,"w":[],"i":[],"e":[],"t":[]})", "the list \"h\" is missing"},
      {R"({"r":9,"c":7,"h":[],"w":[],"i":[],"e":[],"t":[{"d":"q","f":1,"s":2.5,"v1":{"x":1,"y":2}}]})",
       "trap 0 has no \"ds\""},
      {R"({"r":9,"c":7,"h":[],"w":[],"i":[],"e":[],"t":[{"d":"q","f":1,"s":"2.5","ds":1}]})",
       "\"s\" is not a number"},
      {R"({"r":0,"c":7,"h":[],"w":[],"i":[],"e":[],"t":[]})", "row count 0"},
      {R"({"r":9,"c":100000,"h":[],"w":[],"i":[],"e":[],"t":[]})", "column count 100000"},
      {R"({"r":9,"c":7,"s":{"x":7,"y":0},"h":[],"w":[],"i":[],"e":[],"t":[]})", "the start (7, 0)"},
      {R"({"r":9,"c":7,"f":{"x":0,"y":-1},"h":[],"w":[],"i":[],"e":[],"t":[]})", "the target (0, -1)"},
      {R"({"r":9,"c":7,"h":[],"w":[],"i":[],"e":[{"x":3,"y":9}],"t":[]})", "monster 0"},
      {R"({"r":9,"c":7,"h":[{"x":8,"y":1}],"w":[],"i":[],"e":[],"t":[]})", "route cell 0"},
      {R"({"r":9,"c":7,"h":[],"w":[],"i":[{"x":7.5,"y":0.5}],"e":[],"t":[]})", "ice 0"},
      {R"({"r":9,"c":7,"h":[],"w":[{"o":{"x":0,"y":0},"d":{"x":0,"y":12}}],"i":[],"e":[],"t":[]})", "wall 0"},
  };
  // The loop goes on after a mismatch, since neither ADD_FAILURE nor EXPECT ends the test. An
  // exception other than LevelError is not caught here and fails the test at once.
  for (const BadCase& c : cases) {
    try {
      Loadmap::Parse(c.text, "levels/Classic/3");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LevelError& e) {
      std::string message = e.what();
      // The message has to name the level as well as the fault, so that the bad file can be found.
      EXPECT_NE(message.find("levels/Classic/3"), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

// A whole number may come as text, so "+13" gives 13 rows, whereas a trap's "s" given as text is
// refused in the test above. A key with no meaning to the reader, such as "extra", does no harm.
TEST(Loadmap, ReadsLenientlyWhereTheFormatAllows) {
  // Missing start and target read as (0, 0); a signed integer in a string is a number; a missing coordinate
  // is 0.
  Level level = Loadmap::Parse(
      R"({"r":"+13","c":"10","extra":true,"h":[],"w":[{"o":{"x":2},"d":{"x":2,"y":1}}],"i":[{"x":3.5,"y":0.5}],
          "e":[],"t":[{"d":"q","f":1,"s":2.5,"ds":1,"v1":{"x":1,"y":2},"v2":{"x":2,"y":2}}]})",
      "levels/Classic/1");
  EXPECT_EQ(level.row, 13);
  EXPECT_EQ(level.column, 10);
  EXPECT_EQ(level.startPos, glm::vec2(0.0f));
  EXPECT_EQ(level.targetPos, glm::vec2(0.0f));
  // Fatal, because the lines below index the list and would read out of range if it were empty.
  ASSERT_EQ(level.wall.size(), 1u);
  EXPECT_EQ(level.wall[0].original, glm::vec2(2, 0));
  EXPECT_EQ(level.wall[0].destination, glm::vec2(2, 1));
  ASSERT_EQ(level.ices.size(), 1u);
  EXPECT_EQ(level.ices[0], glm::vec2(3.5f, 0.5f));
  ASSERT_EQ(level.traps.size(), 1u);
  EXPECT_EQ(level.traps[0].direct, "q");
  EXPECT_FLOAT_EQ(level.traps[0].speed, 2.5f);
  EXPECT_EQ(level.traps[0].v2, glm::vec2(2, 2));
}

TEST(Loadmap, PathsNameModeAndLevel) {
  EXPECT_EQ(Loadmap::PathOf(Mode::Ice, 7), "levels/Ice/7");
  EXPECT_EQ(Loadmap::PathOf(Mode::Tutorial, 1), "levels/Tutorial/1");
  // A mode without a name puts its number in the path.
  EXPECT_EQ(Loadmap::PathOf(static_cast<Mode>(7), 1), "levels/7/1");
}

// GetLevel reads files, so these tests need the engine booted over the assets; Parse and PathOf
// above do without it.
class LoadmapFiles : public EngineTest {
 protected:
  void SetUp() override { Boot(QB_ASSETS_DIR); }
};

TEST_F(LoadmapFiles, GetLevelKeepsThePathTextAndTreeOfTheFileItRead) {
  Loadmap reader;
  LevelPtr level = reader.GetLevel(Mode::Ice, 7);
  EXPECT_EQ(reader.levelPath(), "levels/Ice/7");
  // Parsing the kept text again has to give the kept tree, which shows that the two belong
  // together.
  EXPECT_EQ(nlohmann::json::parse(reader.mapData()), reader.itemData());
  // The readers read the kept tree, as GetLevel did.
  EXPECT_EQ(reader.GetRow(), level->row);
  EXPECT_EQ(reader.GetColumn(), level->column);
  EXPECT_EQ(reader.GetTargetPos(), level->targetPos);
  EXPECT_EQ(reader.GetIces().size(), level->ices.size());
  // Keeps the size comparison above from passing on two empty lists.
  EXPECT_FALSE(level->ices.empty());

  try {
    // Ice ends at level 45, so this must throw; FAIL() is reached only if it does not.
    reader.GetLevel(Mode::Ice, 46);
    FAIL();
  } catch (const LevelError& e) {
    EXPECT_STREQ(e.what(), "level levels/Ice/46: no such file");
  }
  // The path is that of the level asked for, even though the read failed, and not of the last one
  // that loaded.
  EXPECT_EQ(reader.levelPath(), "levels/Ice/46");
}

}  // namespace
