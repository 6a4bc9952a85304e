/*
 * Checks how the event service registers, calls and drops listeners, each being an object with a
 * member function filed under an event id. The first listener of an id fixes the signature for
 * that id until its entry is gone. The service is static and shared by all tests, so the fixture
 * resets it before and after each one.
 */
#include "foundation/evt_svc.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// Has a handler for each of two signatures, so one object can try both on the same event.
struct Listener {
  int calls = 0;
  bool last = false;
  void OnPlain() { ++calls; }
  void OnFlag(bool value) {
    ++calls;
    last = value;
  }
};

// A listener whose owner the engine tracks, as every panel and component is.
struct TrackedListener : engine::Tracked {
  int calls = 0;
  void OnPlain() { ++calls; }
};

// Removes itself while being called, and adds a fresh listener.
struct SelfRemover {
  int calls = 0;
  // May be null, in which case the call only removes the listener.
  Listener* added = nullptr;
  void OnPlain() {
    ++calls;
    EvtSvc::RemoveListener(EvtID::GetChestInfo, this, &SelfRemover::OnPlain);
    if (added) EvtSvc::AddListener(EvtID::GetChestInfo, added, &Listener::OnPlain);
  }
};

class EvtSvcTest : public ::testing::Test {
 protected:
  void SetUp() override { EvtSvc::Reset(); }
  // Drops the entries that still point at the test's local listeners.
  void TearDown() override { EvtSvc::Reset(); }
};

TEST_F(EvtSvcTest, BroadcastsReachListenersOfTheSameSignatureOnly) {
  Listener a;
  EXPECT_NO_THROW(EvtSvc::Broadcast(EvtID::ChangeLanguage));  // nobody listens: nothing happens

  EvtSvc::AddListener(EvtID::ChangeLanguage, &a, &Listener::OnPlain);
  EXPECT_THROW(EvtSvc::AddListener(EvtID::ChangeLanguage, &a, &Listener::OnFlag), EvtSvcError);
  // The mismatched broadcast throws without calling the listener, as the count of 1 after the next
  // broadcast shows.
  EXPECT_THROW(EvtSvc::Broadcast(EvtID::ChangeLanguage, true), EvtSvcError);
  EvtSvc::Broadcast(EvtID::ChangeLanguage);
  EXPECT_EQ(a.calls, 1);  // the first listener stayed registered

  // Taking out the last listener also removes the entry, and with it the hold on the signature.
  EvtSvc::RemoveListener(EvtID::ChangeLanguage, &a, &Listener::OnPlain);
  EvtSvc::Broadcast(EvtID::ChangeLanguage);
  EXPECT_EQ(a.calls, 1);
  // With the entry gone, another signature is welcome.
  EvtSvc::AddListener(EvtID::ChangeLanguage, &a, &Listener::OnFlag);
  EvtSvc::Broadcast(EvtID::ChangeLanguage, true);
  EXPECT_TRUE(a.last);
}

TEST_F(EvtSvcTest, EachRegistrationCountsAndRemovalTakesOne) {
  Listener a;
  EvtSvc::AddListener(EvtID::UI_Evt_RedPoint_Task, &a, &Listener::OnFlag);
  EvtSvc::AddListener(EvtID::UI_Evt_RedPoint_Task, &a, &Listener::OnFlag);
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Task, false);
  EXPECT_EQ(a.calls, 2);
  EvtSvc::RemoveListener(EvtID::UI_Evt_RedPoint_Task, &a, &Listener::OnFlag);
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Task, false);
  // Two calls from the first broadcast plus one from the registration that is left.
  EXPECT_EQ(a.calls, 3);
  // Removing from an id that has no entry at all does nothing.
  EXPECT_NO_THROW(EvtSvc::RemoveListener(EvtID::GetChestInfo, &a, &Listener::OnPlain));
}

TEST_F(EvtSvcTest, ChangesDuringABroadcastTakeEffectFromTheNextOne) {
  Listener late;
  SelfRemover remover;
  remover.added = &late;
  EvtSvc::AddListener(EvtID::GetChestInfo, &remover, &SelfRemover::OnPlain);
  EvtSvc::Broadcast(EvtID::GetChestInfo);
  EXPECT_EQ(remover.calls, 1);
  // The listener was added during this broadcast, so it is not called until the next.
  EXPECT_EQ(late.calls, 0);
  // Keeps the remover from adding a second registration should it be called again.
  remover.added = nullptr;
  EvtSvc::Broadcast(EvtID::GetChestInfo);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(late.calls, 1);
}

TEST_F(EvtSvcTest, ErrorsNameTheEvent) {
  Listener a;
  EvtSvc::AddListener(EvtID::Gold_Changed, &a, &Listener::OnPlain);
  try {
    // The int does not match the listener without parameters, which provokes the error.
    EvtSvc::Broadcast(EvtID::Gold_Changed, 1);
    FAIL();
  } catch (const EvtSvcError& e) {
    EXPECT_NE(std::string(e.what()).find("Gold_Changed"), std::string::npos);
  }
}

TEST_F(EvtSvcTest, ListenersOfDestroyedOwnersAreDropped) {
  auto gone = std::make_unique<TrackedListener>();
  TrackedListener kept;
  EvtSvc::AddListener(EvtID::Gold_Changed, gone.get(), &TrackedListener::OnPlain);
  EvtSvc::AddListener(EvtID::Gold_Changed, &kept, &TrackedListener::OnPlain);
  // The owner goes away without calling RemoveListener. The count drops to 1 before any broadcast
  // has run.
  gone.reset();
  EXPECT_EQ(EvtSvc::ListenerCount(EvtID::Gold_Changed), 1u);
  EvtSvc::Broadcast(EvtID::Gold_Changed);
  EXPECT_EQ(kept.calls, 1);

  // A destroyed owner's listener no longer holds the event's entry, nor its signature.
  auto screen = std::make_unique<TrackedListener>();
  EvtSvc::AddListener(EvtID::ChangeLanguage, screen.get(), &TrackedListener::OnPlain);
  screen.reset();
  Listener flag;
  // Were the dead listener's signature still held, this would throw as a mismatch.
  EXPECT_NO_THROW(EvtSvc::AddListener(EvtID::ChangeLanguage, &flag, &Listener::OnFlag));
  EvtSvc::Broadcast(EvtID::ChangeLanguage, true);
  EXPECT_TRUE(flag.last);
}

}  // namespace
