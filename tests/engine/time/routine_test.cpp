/*
 * Checks when routines resume, by stepping a world in frames of 0.02 s and comparing what the
 * coroutines recorded with exact frame counts. The Host behaviour copies the world's time in
 * Update, and its waiting routines note that frame number once their wait ends. A routine runs up
 * to its first wait inside StartRoutine and goes on during later steps, so counts include one run
 * before the world moves. Other tests stop, deactivate or break a routine and look at what still
 * runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

class Host : public Behaviour {
 public:
  std::vector<uint64_t> resumedAt;  // frame numbers
  int steps = 0;

  Routine WaitGame(float s) {
    co_await WaitSeconds{s};
    // time_ was refreshed by this frame's Update, which comes before the routine resumes; the
    // zero-second test relies on that order to read 2 and not 1.
    resumedAt.push_back(time_.frame);
  }
  Routine WaitReal(float s) {
    co_await WaitRealSeconds{s};
    resumedAt.push_back(time_.frame);
  }
  // Counts before it waits, so n frames after the start leave n + 1 in steps.
  Routine Forever() {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
  Routine Inner() {
    co_await WaitSeconds{0.05f};
    // The offset of 1000 marks entries from Inner, as 2000 marks those from Outer, so one list can
    // hold both and subtracting the offset gives back the frame.
    resumedAt.push_back(1000 + time_.frame);
  }
  Routine Outer() {
    co_await Inner();
    resumedAt.push_back(2000 + time_.frame);
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine failure");
  }
  void Update() override { time_ = GetObject().GetWorld()->Time(); }
  FrameTime time_;
};

struct Routines : ::testing::Test {
  // Declared before host, whose initialiser already creates an object in this world.
  World world;
  Host* host = world.CreateObject("host")->AddComponent<Host>();
  uint64_t Frame() const { return world.Time().frame; }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(0.02f);
  }
};

TEST_F(Routines, AZeroSecondWaitStillCostsOneFrame) {
  world.Step(0.02f);
  host->StartRoutine(host->WaitGame(0));
  EXPECT_TRUE(host->resumedAt.empty());
  world.Step(0.02f);
  ASSERT_EQ(host->resumedAt.size(), 1u);
  EXPECT_EQ(host->resumedAt[0], 2u);
}

TEST_F(Routines, SlowMotionStretchesGameTimeWaitsButNotRealTimeWaits) {
  world.Step(0.02f);
  world.SetTimeScale(0.01f);
  host->StartRoutine(host->WaitGame(0.1f));  // 0.1 s of game time = 10 s of frames at 0.01
  host->StartRoutine(host->WaitReal(0.1f));
  Run(6);
  ASSERT_EQ(host->resumedAt.size(), 1u);  // only the real-time wait is over
  Run(493);  // frame 500: 0.0998 s of game time since the start
  EXPECT_EQ(host->resumedAt.size(), 1u);
  // Each frame adds 0.02 * 0.01 = 0.0002 s of game time, so the 500th frame after the start
  // reaches 0.1 s. The start was in frame 1, which makes it frame 501.
  Run(1);
  ASSERT_EQ(host->resumedAt.size(), 2u);
  EXPECT_EQ(host->resumedAt[1], 501u);
}

TEST_F(Routines, DeactivatingTheHostStopsItsRoutinesButDisablingTheBehaviourDoesNot) {
  host->StartRoutine(host->Forever());
  Run(3);
  host->SetEnabled(false);
  Run(3);
  // One count at the start, three enabled frames and three disabled ones make 7.
  EXPECT_EQ(host->steps, 7);
  host->GetObject().SetActive(false);
  Run(3);
  EXPECT_EQ(host->steps, 7);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Routines, AStoppedRoutineNeverResumes) {
  RoutineHandle h = host->StartRoutine(host->Forever());
  Run(2);
  host->StopRoutine(h);
  Run(2);
  EXPECT_EQ(host->steps, 3);
  host->StopRoutine(h);  // stopping twice is harmless
}

TEST_F(Routines, AnAwaitedRoutineRunsInsideItsCaller) {
  host->StartRoutine(host->Outer());
  Run(5);
  ASSERT_EQ(host->resumedAt.size(), 2u);
  // Equal frames mean that Outer goes on in the very frame in which Inner ends.
  EXPECT_EQ(host->resumedAt[0] - 1000, host->resumedAt[1] - 2000);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
  log::Capture capture;
  // The throw comes after a NextFrame wait, so it happens inside a world step and not in this
  // call.
  host->StartRoutine(host->Throws());
  host->StartRoutine(host->Forever());
  Run(3);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "routine failure"));
  EXPECT_EQ(world.Routines().Count(), 1u);
}

TEST_F(Routines, EndOfFrameAndPhysicsStepWaitsAreDistinct) {
  std::vector<std::string> order;
  struct Probe : Behaviour {
    std::vector<std::string>* order;
    Routine EndOfFrame() {
      co_await WaitEndOfFrame{};
      order->push_back("end of frame");
    }
    Routine Physics() {
      co_await WaitFixedStep{};
      order->push_back("physics step");
    }
    void LateUpdate() override { order->push_back("late update"); }
  };
  Probe* p = world.CreateObject("probe")->AddComponent<Probe>();
  // Must be set before the first step, as LateUpdate writes through this pointer.
  p->order = &order;
  world.Step(0.02f);
  order.clear();
  p->StartRoutine(p->EndOfFrame());
  // Started second yet expected first: the order comes from the phases of the frame, not from the
  // order of starting.
  p->StartRoutine(p->Physics());
  world.Step(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"physics step", "late update", "end of frame"}));
}

TEST_F(Routines, WaitUntilIsCheckedEveryFrame) {
  int counter = 0;
  bool done = false;
  struct Waiter : Behaviour {
    Routine Run(int* counter, bool* done) {
      co_await WaitUntil{[counter] { return *counter >= 3; }};
      *done = true;
    }
  };
  Waiter* w = world.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Run(&counter, &done));
  // The two steps see counter at 0 and 1. It stands at 2 afterwards, so the condition becomes true
  // only with the increment below.
  for (int i = 0; i < 2; ++i, ++counter) world.Step(0.02f);
  EXPECT_FALSE(done);
  ++counter;
  world.Step(0.02f);
  EXPECT_TRUE(done);
}

}  // namespace
