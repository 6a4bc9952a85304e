/*
 * Drives components and coroutines through a headless engine, one simulated frame at a time, and
 * checks what runs when an object is shown, hidden or destroyed. Callbacks and routines leave
 * their traces in locals of each test, through pointers or captured references. The tests then
 * step the engine and compare those traces. Frame counts stand for time at 60 frames to the
 * second, so 30 frames are half a second.
 */
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// Records every callback it gets, in order.
class Recorder : public Component {
 public:
  // Not owned, and written through without a null check: set it before the first callback can
  // come, and keep the vector alive until the last.
  std::vector<std::string>* log = nullptr;
  void Awake() override { log->push_back("awake"); }
  void OnEnable() override { log->push_back("enable"); }
  void Start() override { log->push_back("start"); }
  void Update() override { log->push_back("update"); }
  void OnDisable() override { log->push_back("disable"); }
  void OnDestroy() override { log->push_back("destroy"); }
};

// Counts before it waits, so the total is one for the start plus one for each resumption.
Routine CountFrames(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame();
  }
}

Routine WaitThenSet(float seconds, bool* flag) {
  co_await Seconds(seconds);
  *flag = true;
}

}  // namespace

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, CallbacksComeInOrderAndDestructionWaitsForTheFrameEnd) {
  std::vector<std::string> log;
  auto object = std::make_unique<Object>("A");
  auto* recorder = object->AddComponent<Recorder>();
  // Must precede AddRoot, which runs Awake and OnEnable before it returns.
  recorder->log = &log;
  Object* placed = engine_->scenes().AddRoot(std::move(object));
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update"}));

  placed->SetActive(false);
  // With "disable" still last after a whole frame, the hidden object got no update.
  Frames(1);
  EXPECT_EQ(log.back(), "disable");
  placed->SetActive(true);
  EXPECT_EQ(log.back(), "enable");

  Handle<Object> handle = placed;
  placed->Destroy();
  EXPECT_TRUE(handle);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(log.back(), "destroy");
}

TEST_F(LifecycleTest, RoutinesEndWhenHiddenAndDelayedCallsDoNot) {
  Object* placed = engine_->scenes().AddRoot(std::make_unique<Object>("A"));
  auto* c = placed->AddComponent<Component>();
  int frames = 0;
  c->StartRoutine(CountFrames(&frames));
  EXPECT_EQ(frames, 1);  // ran up to its first wait at once
  bool called = false;
  c->Invoke("Later", 0.5f, [&] { called = true; });
  Frames(3);
  EXPECT_EQ(frames, 4);
  placed->SetActive(false);
  // With the 3 frames before, 43 have passed, about 0.72 s, so the 0.5 s call falls due while the
  // object is hidden.
  Frames(40);
  EXPECT_EQ(frames, 4);
  EXPECT_TRUE(called);
}

TEST_F(LifecycleTest, DestroyingAnOwnerWithPendingWorkIsClean) {
  Object* placed = engine_->scenes().AddRoot(std::make_unique<Object>("A"));
  auto* c = placed->AddComponent<Component>();
  bool routineDone = false, invoked = false, bound = false;
  c->StartRoutine(WaitThenSet(0.2f, &routineDone));
  c->Invoke("Later", 0.1f, [&] { invoked = true; });
  auto callback = c->Bind([&] { bound = true; });
  placed->Destroy();
  // Half a second, past both the 0.1 s and the 0.2 s delay.
  Frames(30);
  callback();
  EXPECT_FALSE(routineDone);
  EXPECT_FALSE(invoked);
  EXPECT_FALSE(bound);
}

TEST_F(LifecycleTest, GameSecondsStandStillAtTimeScaleZero) {
  Object* placed = engine_->scenes().AddRoot(std::make_unique<Object>("A"));
  auto* c = placed->AddComponent<Component>();
  bool done = false;
  c->StartRoutine(WaitThenSet(0.5f, &done));
  engine_->time().SetTimeScale(0.0f);
  RunSeconds(2.0);
  EXPECT_FALSE(done);
  engine_->time().SetTimeScale(1.0f);
  RunSeconds(0.5);
  EXPECT_TRUE(done);
}
