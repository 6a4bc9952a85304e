/*
 * Checks the tweening code by starting tweens on scene objects, stepping the engine a known number
 * of frames, and comparing scales, angles, positions, alphas and callback counts with hand-worked
 * values. A tween call names only the end value and duration; the start is whatever the object
 * holds, so tests set that first. Time moves only when a test calls Frames or RunSeconds, and 60
 * frames make a second, which is why frame counts can be compared exactly. The easing curves are
 * checked on their own, without an engine.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include "engine/alpha.h"
#include "engine/component.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// The smallest thing with an alpha.
class Fader : public Component, public AlphaTarget {
 public:
  float alpha() const override { return value; }
  void SetAlpha(float a) override { value = a; }
  float value = 1.0f;
};

class TweenTest : public EngineTest {
 protected:
  // The scene takes ownership of the object, so the returned pointer is only borrowed and must not
  // be used once the object is destroyed.
  Object* Make(const char* name = "Panel") {
    return engine_->scenes().AddRoot(std::make_unique<Object>(name));
  }
  // Frames until `done` holds, at most `limit`; -1 if it never does.
  int FramesUntil(const bool& done, int limit = 600) {
    // Steps before it looks, so the smallest answer is 1. `done` is a reference, which lets a
    // callback set it during the frame.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done) return i;
    }
    return -1;
  }
};

}  // namespace

TEST(EaseTest, EndPointsAndKnownMidValues) {
  struct Case {
    Ease ease;
    float mid;  // value at 0.5 (0.25 for InOutExpo, whose middle is trivially 0.5)
    float at;
  };
  // The exponential values can be worked by hand: InExpo at 0.5 is 2^(10 * (0.5 - 1)) = 2^-5 =
  // 0.03125, and InOutExpo at 0.25 is half of InExpo at 0.5, 0.015625.
  for (Case c : {Case{Ease::Linear, 0.5f, 0.5f}, Case{Ease::OutBack, 1.0876975f, 0.5f},
                 Case{Ease::InExpo, 0.03125f, 0.5f}, Case{Ease::InOutExpo, 0.015625f, 0.25f}}) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, c.at), c.mid, 1e-5f);
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // the overshoot a pop-in relies on
}

// The panel pop-in: scale from 0 with OutBack over 0.5 s, alpha after 0.1 s over 0.4 s, callback at the end.
TEST_F(TweenTest, PopInEndsHalfASecondLaterWithItsCallback) {
  Object* panel = Make();
  auto* fader = panel->AddComponent<Fader>();
  panel->transform().localScale = glm::vec3(0.0f);
  fader->value = 0.0f;
  bool done = false;
  // The returned handle is dropped here; the tween runs on without it.
  Tweens::Scale(panel, 1.0f, 0.5f).SetEase(Ease::OutBack);
  Tweens::Fade(panel, 1.0f, 0.4f).SetDelay(0.1f).OnComplete([&] { done = true; });

  Frames(5);  // just under 0.1 s: the fade has not started yet
  EXPECT_FLOAT_EQ(fader->value, 0.0f);
  EXPECT_GT(panel->transform().localScale.x, 0.0f);
  // 18 frames in all. The fade has run 0.2 s of its 0.4 s, hence 0.5, while the scale is at 0.6 of
  // its time and already past 1.
  Frames(13);  // 0.3 s
  EXPECT_GT(panel->transform().localScale.x, 1.0f);
  EXPECT_NEAR(fader->value, 0.5f, 0.01f);
  Frames(11);  // 29 frames
  EXPECT_FALSE(done);
  Frames(1);  // 30 frames = 0.5 s
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(fader->value, 1.0f);
  EXPECT_EQ(engine_->tweens().runningCount(), 0u);
}

TEST_F(TweenTest, LoopTypes) {
  // A pulse to 0.8 and back, a spinner turning on and on, a restart that jumps back.
  Object* pulse = Make("pulse");
  Tweens::Scale(pulse, 0.8f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  Object* spinner = Make("spinner");
  TweenRef spin =
      Tweens::Rotate(spinner, -360.0f, 2.0f, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Incremental);
  Object* bar = Make("bar");
  bool barDone = false;
  Tweens::Move(bar, {10.0f, 0.0f, 0.0f}, 1.0f).SetLoops(2, LoopType::Restart).OnComplete([&] {
    barDone = true;
  });

  RunSeconds(1.0);
  EXPECT_NEAR(pulse->transform().localScale.x, 0.8f, 1e-4f);
  EXPECT_NEAR(spinner->transform().localAngle, -180.0f, 0.1f);
  // At 1.5 s the pulse is halfway back from 0.8 to 1, which gives 0.9.
  RunSeconds(0.5);
  EXPECT_NEAR(pulse->transform().localScale.x, 0.9f, 1e-3f);
  EXPECT_NEAR(bar->transform().localPosition.x, 5.0f, 0.01f);  // second pass, from the start again
  EXPECT_FALSE(barDone);
  RunSeconds(0.5);
  EXPECT_NEAR(pulse->transform().localScale.x, 1.0f, 1e-4f);
  EXPECT_TRUE(barDone);
  EXPECT_FLOAT_EQ(bar->transform().localPosition.x, 10.0f);
  // At 3 s the spinner has made one and a half turns: -360 - 180 = -540. The angle is not wrapped,
  // so it shows that Incremental adds up its passes.
  RunSeconds(1.0);
  EXPECT_NEAR(spinner->transform().localAngle, -540.0f, 0.1f);  // past a whole turn, still going

  // Kill without an argument leaves the angle where it stood instead of jumping to an end value.
  spin.Kill();
  float stoppedAt = spinner->transform().localAngle;
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(spinner->transform().localAngle, stoppedAt);
  EXPECT_FALSE(spin.IsPlaying());
}

// From 0 to 350 degrees the short way is -10, so halfway is -5; FastBeyond360 goes the full 350
// and is at 175.
TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
  Object* a = Make("a");
  Object* b = Make("b");
  Tweens::Rotate(a, 350.0f, 0.5f);
  Tweens::Rotate(b, 350.0f, 0.5f, RotateMode::FastBeyond360);
  RunSeconds(0.25);
  EXPECT_NEAR(a->transform().localAngle, -5.0f, 0.01f);
  EXPECT_NEAR(b->transform().localAngle, 175.0f, 0.01f);
}

TEST_F(TweenTest, SequenceRunsCallbacksInTimeOrderAtTheirFrames) {
  Object* owner = Make();
  auto* c = owner->AddComponent<Component>();
  Object* row = Make("row");
  std::vector<std::pair<std::string, std::int64_t>> log;
  auto note = [&](const std::string& what) {
    // `what` is captured by copy because the string passed to note is gone by the time the
    // callback runs; `log` is captured by reference and must outlive the sequence.
    return [&, what] { log.emplace_back(what, engine_->time().frameCount()); };
  };
  std::int64_t start = engine_->time().frameCount();

  Sequence seq(c);
  seq.Append(Tweens::Scale(row, 2.0f, 0.2f).OnComplete(note("grown")));
  seq.Append(Tweens::Scale(row, 1.0f, 0.25f));
  seq.AppendCallback(note("end"));
  // Inserted out of order on purpose: the log must follow the times, not the order of these calls.
  seq.InsertCallback(0.3f, note("third"));
  seq.InsertCallback(0.01f, note("first"));
  seq.InsertCallback(0.1f, note("second"));
  seq.OnComplete(note("complete"));
  RunSeconds(1.0);

  // Times turn into frames at 60 a second: 0.01 s falls within frame 1, 0.1 s is frame 6, 0.2 s is
  // 12, 0.3 s is 18, and the two scales end at 0.45 s, frame 27. There the appended callback comes
  // before the completion.
  std::vector<std::pair<std::string, std::int64_t>> expected{{"first", start + 1},  {"second", start + 6},
                                                             {"grown", start + 12}, {"third", start + 18},
                                                             {"end", start + 27},   {"complete", start + 27}};
  EXPECT_EQ(log, expected);
  EXPECT_FLOAT_EQ(row->transform().localScale.x, 1.0f);
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirTargetOrOwner) {
  Object* panel = Make();
  auto* owner = panel->AddComponent<Component>();
  Object* child = panel->CreateChild("child");
  auto* fader = child->AddComponent<Fader>();
  int called = 0;
  TweenRef scale = Tweens::Scale(child, 2.0f, 1.0f).OnComplete([&] { ++called; });
  Tweens::Fade(fader, 0.0f, 1.0f).OnComplete([&] { ++called; });
  // The setter counts too, so a single step after the owner is gone would fail the test, not just
  // a completion.
  Tweens::Value(owner, 0.0f, 1.0f, 1.0f, [&](float) { ++called; }).SetDelay(0.5f);
  Sequence seq(owner);
  seq.InsertCallback(0.6f, [&] { ++called; });

  RunSeconds(0.25);
  EXPECT_TRUE(scale.IsPlaying());
  panel->Destroy();
  // Long enough to pass the latest end, 0.5 s delay plus 1 s.
  RunSeconds(2.0);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(scale);
  EXPECT_EQ(engine_->tweens().runningCount(), 0u);
  scale.Kill(true);  // on an ended tween: nothing
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensUnlessUnscaled) {
  Object* a = Make("a");
  Object* b = Make("b");
  Tweens::Move(a, {1.0f, 0.0f, 0.0f}, 0.5f);
  Tweens::Move(b, {1.0f, 0.0f, 0.0f}, 0.5f).SetUpdate(true);
  engine_->time().SetTimeScale(0.0f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(a->transform().localPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(b->transform().localPosition.x, 1.0f);
  // The held tween was paused, not dropped: it still needs its whole 0.5 s once time runs again.
  engine_->time().SetTimeScale(1.0f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(a->transform().localPosition.x, 1.0f);
}

TEST_F(TweenTest, LaterTweensOnAnObjectDoNotReplaceRunningOnesAndKillCanComplete) {
  Object* panel = Make();
  bool first = false, second = false;
  Tweens::Scale(panel, 0.0f, 0.5f).OnComplete([&] { first = true; });
  Frames(10);
  TweenRef again = Tweens::Scale(panel, 1.0f, 0.5f).OnComplete([&] { second = true; });
  // The first tween lasts 30 frames and 10 have passed, so 20 remain; a restart or replacement by
  // the second would change that count.
  EXPECT_EQ(FramesUntil(first), 20);
  EXPECT_FALSE(second);
  // Kill(true) jumps to the end value and runs the completion callback at once, without another
  // frame.
  again.Kill(true);
  EXPECT_TRUE(second);
  EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1.0f);
}

TEST_F(TweenTest, FadingAnObjectFadesItsGroupFirstAndStillEndsWithoutAnyAlpha) {
  Object* panel = Make();
  auto* image = panel->AddComponent<Fader>();
  auto* group = panel->AddComponent<CanvasGroup>();
  Object* bare = Make("bare");
  bool bareDone = false;
  Tweens::Fade(panel, 0.0f, 0.5f);
  Tweens::Fade(bare, 0.0f, 0.5f).OnComplete([&] { bareDone = true; });
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  // The group took the fade, so the image on the same object keeps its own alpha.
  EXPECT_FLOAT_EQ(image->value, 1.0f);
  EXPECT_TRUE(bareDone);
}
