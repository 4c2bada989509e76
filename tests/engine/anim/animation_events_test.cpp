// Animation events: each fires once per pass at its clip time, through loops, slow motion and
// fades, by calling the named method on the animated object's components.
#include <gtest/gtest.h>

#include "anim_content.h"

using namespace engine;
using anim_test::AnimContent;

namespace {

class AnimationEventsTest : public AnimContent {
 protected:
  void SetUp() override {
    Write("Animations/Test/blink", R"({"loop": true, "length": 1,
        "events": [{"time": 0, "method": "Pause"}, {"time": 0.5, "method": "Restart"}]})");
    Write("Animations/Test/fire", R"({"length": 0.5,
        "events": [{"time": 0.2, "method": "PlayWeaponFireAudio", "float": 0.8}, {"time": 0.5, "method": "end"}]})");
    Write("Animators/Events", R"({"defaultState": "blink",
        "parameters": [{"name": "again", "type": "trigger"}],
        "states": [{"name": "blink", "clip": "Animations/Test/blink"}, {"name": "fire", "clip": "Animations/Test/fire"}],
        "transitions": [{"from": "blink", "to": "fire", "duration": 0.1, "conditions": [{"parameter": "again"}]}]})");
    animator = Animated("Animators/Events");
  }
  // Frames until the first Restart, at most limit.
  int FramesUntilRestart(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step(0.02f);
      if (events->Count("Restart") > 0) return frame;
    }
    return -1;
  }
  Animator* animator = nullptr;
};

TEST_F(AnimationEventsTest, EventFiresOncePerPassAcrossLoopWraps) {
  Frames(8, 0.125f);  // exactly one pass
  EXPECT_EQ(events->Count("Pause"), 1);
  EXPECT_EQ(events->Count("Restart"), 1);
  Frames(1, 0.125f);
  EXPECT_EQ(events->Count("Pause"), 2) << "the event at time 0 opens the second pass";
  Frames(31, 0.125f);  // five passes in all
  EXPECT_EQ(events->Count("Pause"), 5);
  EXPECT_EQ(events->Count("Restart"), 5);
}

TEST_F(AnimationEventsTest, FrameEndingExactlyOnAnEventFiresItOnceOnTheNextFrame) {
  Frames(4, 0.125f);  // ends exactly at 0.5 s
  EXPECT_EQ(events->Count("Restart"), 0);
  Frames(1, 0.125f);
  EXPECT_EQ(events->Count("Restart"), 1);
  Frames(2, 0.125f);
  EXPECT_EQ(events->Count("Restart"), 1);
}

TEST_F(AnimationEventsTest, EventTakesAHundredTimesTheFramesInSlowMotion) {
  int normal = FramesUntilRestart(100);
  ASSERT_GT(normal, 0);
  events->calls.clear();
  animator->Play("blink", 0, 0);
  world.SetTimeScale(0.01f);
  int slow = FramesUntilRestart(20000);
  EXPECT_GE(slow, 100 * (normal - 1));
  EXPECT_LE(slow, 100 * normal);
  Frames(2000);
  EXPECT_EQ(events->Count("Restart"), 1);
}

TEST_F(AnimationEventsTest, DestinationEventsFireDuringAFadeAndAnEndEventFiresOnce) {
  Frames(1);
  animator->SetTrigger("again");
  Frames(20);  // the fade starts on the first of these: 0.38 s into fire
  ASSERT_EQ(events->Count("PlayWeaponFireAudio"), 1);
  EXPECT_FLOAT_EQ(events->numbers.at(0), 0.8f);
  EXPECT_EQ(events->Count("end"), 0);
  Frames(8);
  EXPECT_EQ(events->Count("end"), 1) << "an event at the clip's end fires once it has played through";
  Frames(100);
  EXPECT_EQ(events->Count("end"), 1);
  EXPECT_EQ(events->Count("PlayWeaponFireAudio"), 1);
}

// A handler that restarts the animation it was called from.
class Replayer : public Behaviour {
 public:
  int ends = 0;
  static void Describe(FieldList<Replayer>& f) { f.Method("end", &Replayer::End); }
  void End() {
    ++ends;
    GetComponent<Animator>()->Play("fire", 0, 0);
  }
};

TEST_F(AnimationEventsTest, HandlerMayPlayAStateOnItsOwnAnimator) {
  Replayer* replayer = animator->GetObject().AddComponent<Replayer>();
  animator->Play("fire");
  Frames(26);  // past 0.5 s: end fires and restarts the clip
  EXPECT_EQ(replayer->ends, 1);
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
  Frames(26);
  EXPECT_EQ(replayer->ends, 2);
}

TEST_F(AnimationEventsTest, PausedTimeFiresNothing) {
  world.SetTimeScale(0);
  Frames(50);
  EXPECT_TRUE(events->calls.empty());
}

}  // namespace
