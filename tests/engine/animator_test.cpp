/*
 * Runs an Animator over a small XML controller and checks the pose, the sprites and the state ends
 * that come out. The fixture builds one object holding a Picture and the Animator; tests advance
 * engine time, then read the transform, the alpha, the sprites shown and the names reported by
 * onStateEnd. The controller and the listener are set before the object enters the scene, so
 * nothing of the first state is missed. Malformed controllers are parsed on their own, without an
 * engine.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include "engine/alpha.h"
#include "engine/scene.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// "Open" and "FadeOut" name no next state, so they end and hold their last pose. The "FadeOut"
// transition has no `from` and is taken from "Open" below, while "Shoot" is taken only from
// "Blink".
constexpr const char* kController = R"(
<animator default="Open">
  <state name="Open" duration="0.3"> <key t="0" scale="0.5" alpha="0"/> <key t="0.3" scale="1" alpha="1"/> </state>
  <state name="FadeOut" duration="0.4"> <key t="0" alpha="1"/> <key t="0.4" alpha="0" offset="0 -10"/> </state>
  <state name="Blink" frames="Sprites/a, Sprites/b, Sprites/c" fps="10"/>
  <state name="Shoot" frames="Sprites/s1,Sprites/s2" fps="10" loop="false" next="Blink"/>
  <transition trigger="FadeOut" to="FadeOut"/>
  <transition trigger="Shoot" from="Blink" to="Shoot"/>
</animator>)";

// Stands in for an image: an alpha and a sprite.
class Picture : public Component, public AlphaTarget, public SpriteTarget {
 public:
  float alpha() const override { return a; }
  void SetAlpha(float value) override { a = value; }
  void SetSprite(const std::string& path) override { shown.push_back(path); }
  float a = 1.0f;
  // Each call is appended, so the order and the repeats of frames can be checked, not just the
  // last sprite.
  std::vector<std::string> shown;
};

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto object = std::make_unique<Object>("popup");
    // Away from the origin, so that an offset applied to the starting place can be told from an
    // absolute position.
    object->transform().localPosition = {100.0f, 50.0f, 0.0f};
    picture = object->AddComponent<Picture>();
    animator = object->AddComponent<Animator>();
    animator->SetController(AnimatorController::Parse(kController, "popup.xml"));
    animator->onStateEnd.Add([this](const std::string& state) { ended.push_back(state); });
    popup = engine_->scenes().AddRoot(std::move(object));
  }
  Object* popup = nullptr;
  Picture* picture = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> ended;
};

}  // namespace

TEST_F(AnimatorTest, PopupOpensFadesOutOnItsTriggerAndStartsOverWhenShownAgain) {
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_FLOAT_EQ(popup->transform().localScale.x, 0.5f);  // posed at once, not a frame later
  RunSeconds(0.15);
  // Half of the 0.3 s is over: scale 0.5 + 0.5 * 0.5 = 0.75, and alpha 0.5.
  EXPECT_NEAR(popup->transform().localScale.x, 0.75f, 1e-3f);
  EXPECT_NEAR(picture->a, 0.5f, 1e-3f);
  RunSeconds(1.0);
  // Listed once although many frames ran after the end: a finished state is not reported again.
  EXPECT_EQ(ended, std::vector<std::string>{"Open"});
  EXPECT_FLOAT_EQ(popup->transform().localScale.x, 1.0f);

  animator->SetTrigger("FadeOut");
  RunSeconds(0.2);
  EXPECT_EQ(animator->currentState(), "FadeOut");
  EXPECT_LT(picture->a, 1.0f);
  RunSeconds(0.5);
  EXPECT_EQ(ended, (std::vector<std::string>{"Open", "FadeOut"}));
  EXPECT_FLOAT_EQ(picture->a, 0.0f);
  EXPECT_FLOAT_EQ(popup->transform().localPosition.y, 40.0f);  // offsets are from where it stood

  // Hiding and showing starts the default state over and poses it at once; no frame is stepped
  // before the checks.
  popup->SetActive(false);
  popup->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_FLOAT_EQ(picture->a, 0.0f);
  EXPECT_FLOAT_EQ(popup->transform().localScale.x, 0.5f);
}

TEST_F(AnimatorTest, FramesLoopAndATriggerWaitsForAStateThatTakesIt) {
  animator->SetTrigger("Shoot");  // "Open" has no way out on it
  RunSeconds(0.5);
  EXPECT_EQ(animator->currentState(), "Open");

  animator->Play("Blink");
  EXPECT_EQ(picture->shown, std::vector<std::string>{"Sprites/a"});
  Frames(1);  // the waiting trigger is taken now
  EXPECT_EQ(animator->currentState(), "Shoot");
  RunSeconds(0.4);
  // "Shoot" lasts two frames at 10 fps, 0.2 s, then goes on to "Blink". "Blink" is not in the
  // list, as being left on a trigger does not count as an end.
  EXPECT_EQ(ended, (std::vector<std::string>{"Open", "Shoot"}));
  EXPECT_EQ(animator->currentState(), "Blink");
  picture->shown.clear();
  // Playing the current state again restarts it: a at 0 s, b at 0.1, c at 0.2, a at 0.3, and the
  // next b would come only at 0.4.
  animator->Play("Blink");
  RunSeconds(0.35);  // frames every 0.1 s, round and round
  EXPECT_EQ(picture->shown, (std::vector<std::string>{"Sprites/a", "Sprites/b", "Sprites/c", "Sprites/a"}));
}

TEST(AnimatorControllerTest, MalformedControllersNameTheirFile) {
  for (const char* text : {
           "<animator/>",
           "<animator default=\"Nope\"><state name=\"A\" frames=\"x\"/></animator>",
           "<animator><state name=\"A\"/></animator>",
           "<animator><state name=\"A\" frames=\"x\"/><transition trigger=\"T\" to=\"B\"/></animator>",
           "<animator><state name=\"A\" frames=\"x\" next=\"B\"/></animator>",
           "<animator><state name=\"A\" duration=\"1\"><key t=\"0\" scale=\"1 2 3 4\"/></state></animator>",
           "<animator><state",
       }) {
    SCOPED_TRACE(text);
    try {
      AnimatorController::Parse(text, "Animations/Bad.xml");
      // Reached only when Parse returned. It records a failure without throwing, so the loop goes
      // on to the next text.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Animations/Bad.xml"), std::string::npos);
    }
  }
}
