// The animator's state machine as the ground animals' trigger queue, the gun and the pets use it.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "anim_content.h"
#include "engine/anim/animation_system.h"

using namespace engine;
using anim_test::AnimContent;

namespace {

// Each case gets a fresh animator on an object named deer, running the GroundAnimal content
// written just before it is loaded. Cases set parameters, run updates with Frames, whose step is
// 0.02 s unless a second argument gives another, and read the result back from the animator.
class AnimatorTest : public AnimContent {
 protected:
  void SetUp() override {
    WriteGroundAnimal();
    deer = Animated("Animators/GroundAnimal");
    ASSERT_NE(deer->Controller(), nullptr);
  }
  std::string State() const { return deer->GetCurrentAnimatorStateInfo(0).name; }
  Animator* deer = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateNamedLikeItsTrigger) {
  Frames(1);
  AnimatorStateInfo info = deer->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("idel"));
  EXPECT_TRUE(info.IsName("Base Layer.idel"));
  EXPECT_FALSE(info.IsName("walk"));
  EXPECT_FALSE(deer->IsInTransition(0));
}

TEST_F(AnimatorTest, TriggerStartsANamedTransitionWhoseProgressRisesOverItsDuration) {
  deer->SetTrigger("walk");
  // The update that takes the trigger starts the fade at progress 0, so a fade of 0.2 s needs 1 +
  // 10 updates of 0.02 s from SetTrigger to its end.
  Frames(1);
  ASSERT_TRUE(deer->IsInTransition(0));
  EXPECT_TRUE(deer->GetAnimatorTransitionInfo(0).IsName("Base Layer.idel -> Base Layer.walk"));
  EXPECT_FLOAT_EQ(deer->GetAnimatorTransitionInfo(0).normalizedTime, 0);
  EXPECT_EQ(State(), "idel") << "the source stays current during the transition";

  Frames(5);  // 0.1 s of the 0.2 s fade
  EXPECT_NEAR(deer->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-4f);
  EXPECT_EQ(deer->GetNextAnimatorStateInfo(0).name, "walk");

  Frames(5);
  EXPECT_FALSE(deer->IsInTransition(0));
  EXPECT_EQ(State(), "walk");
  EXPECT_EQ(deer->GetAnimatorTransitionInfo(0).name, "");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanConsumeIt) {
  deer->SetTrigger("walk");
  Frames(2);
  deer->SetTrigger("run");  // set mid-fade: no transition is tried until the fade ends
  // Update 1 started the fade and update 11 ends it. These nine run up to that very update, which
  // both makes walk current and lets it take the waiting trigger, so no frame is spent at rest in
  // walk.
  Frames(9);
  EXPECT_EQ(State(), "walk");
  ASSERT_TRUE(deer->IsInTransition(0));
  EXPECT_TRUE(deer->GetAnimatorTransitionInfo(0).IsName("Base Layer.walk -> Base Layer.run"));
  Frames(20);
  EXPECT_EQ(State(), "run");
  EXPECT_FALSE(deer->IsInTransition(0)) << "the trigger was consumed by the transition it caused";
}

TEST_F(AnimatorTest, ResetTriggerClearsATriggerNotYetConsumed) {
  deer->SetTrigger("walk");
  deer->ResetTrigger("walk");
  Frames(5);
  EXPECT_EQ(State(), "idel");
  EXPECT_FALSE(deer->IsInTransition(0));
}

TEST_F(AnimatorTest, TriggerWithoutATransitionFromTheCurrentStateStaysSet) {
  deer->SetTrigger("idel");  // idel has no transition to itself
  Frames(5);
  EXPECT_FALSE(deer->IsInTransition(0));
  deer->SetTrigger("walk");
  Frames(11);  // the 0.2 s fade into walk ends on the eleventh update
  EXPECT_EQ(State(), "walk");
  EXPECT_TRUE(deer->GetAnimatorTransitionInfo(0).IsName("Base Layer.walk -> Base Layer.idel"))
      << "the old trigger is taken as soon as walk can take it";
}

TEST_F(AnimatorTest, PoseCrossFadesFromSourceToDestinationByProgress) {
  Transform& neck = world.Find("deer")->Find("Body/Neck")->GetTransform();
  deer->SetTrigger("walk");
  Frames(6);  // half of the fade; walk has played 0.1 s (x = 0.1), idel holds x = 0
  // Progress is 0.1 / 0.2 = 0.5, so x = 0.5 * 0 + 0.5 * 0.1 = 0.05.
  EXPECT_NEAR(neck.LocalPosition().x, 0.05f, 1e-4f);
  Frames(5);
  // Walk has now played 0.2 s and has the full weight. Its clip ran on through the fade and is not
  // restarted when it becomes current, or x would be back near 0.
  EXPECT_NEAR(neck.LocalPosition().x, 0.2f, 1e-4f);
}

// The copy shares the controller but none of the running state: it begins in idel although the
// source is in walk, and its trigger moves only itself.
TEST_F(AnimatorTest, CopyOfAnAnimatedObjectStartsTheSameControllerAfresh) {
  deer->Play("walk");
  SceneObject* copy = world.Instantiate(deer->GetObject());
  Animator* copied = copy->GetComponent<Animator>();
  EXPECT_EQ(copied->Controller(), deer->Controller());
  EXPECT_EQ(copied->GetCurrentAnimatorStateInfo(0).name, "idel");
  copied->SetTrigger("run");
  Frames(11);
  EXPECT_EQ(copied->GetCurrentAnimatorStateInfo(0).name, "run");
  EXPECT_EQ(State(), "walk");
}

// A zero fade is still started in one update and finished in the next, so code that polls the
// transition name once per frame gets to see it.
TEST_F(AnimatorTest, ZeroDurationTransitionReportsBeingInTransitionForOneUpdate) {
  deer->SetTrigger("die");
  Frames(1);
  EXPECT_TRUE(deer->IsInTransition(0));
  EXPECT_TRUE(deer->GetAnimatorTransitionInfo(0).IsName("Base Layer.idel -> Base Layer.die"));
  EXPECT_EQ(State(), "idel");
  Frames(1);
  EXPECT_FALSE(deer->IsInTransition(0));
  EXPECT_EQ(State(), "die");
}

TEST_F(AnimatorTest, TriggerIsTakenEvenWhileTimeStandsStill) {
  world.SetTimeScale(0);
  deer->SetTrigger("die");
  Frames(2);
  EXPECT_EQ(State(), "die");
  EXPECT_FLOAT_EQ(deer->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  deer->SetTrigger("die");
  Frames(30);
  float before = deer->GetCurrentAnimatorStateInfo(0).normalizedTime;
  deer->SetTrigger("die");
  Frames(1);
  EXPECT_FALSE(deer->IsInTransition(0));
  EXPECT_GT(deer->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

struct SpeedCase {
  const char* state;
  const char* parameter;
  float multiplier;
  float clipLength;
};

// AnimatorTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StateSpeedTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StateSpeedTest, FloatParameterMultipliesTheStateSpeed) {
  const SpeedCase& c = GetParam();
  deer->SetFloat(c.parameter, c.multiplier);
  EXPECT_FLOAT_EQ(deer->GetFloat(c.parameter), c.multiplier);
  deer->Play(c.state);
  Frames(10);  // 0.2 s
  AnimatorStateInfo info = deer->GetCurrentAnimatorStateInfo(0);
  // For run at 3 that is 0.2 * 3 / 0.5 = 1.2 passes, so the value is not cut at 1. The reported
  // length shrinks by the same factor, to 0.5 / 3 = 0.167 s.
  EXPECT_NEAR(info.normalizedTime, 0.2f * c.multiplier / c.clipLength, 1e-4f);
  EXPECT_NEAR(info.length, c.clipLength / c.multiplier, 1e-4f);
  EXPECT_NEAR(info.speed, c.multiplier, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, StateSpeedTest,
                         ::testing::Values(SpeedCase{"walk", "walkspeed", 0.5f, 1},
                                           SpeedCase{"walk", "walkspeed", 2, 1},
                                           SpeedCase{"run", "runspeed", 1, 0.5f},
                                           SpeedCase{"run", "runspeed", 3, 0.5f}));

TEST_F(AnimatorTest, ExitTimeTransitionStartsWhenTheSourceHasPlayedThatFar) {
  deer->Play("attacked");  // 0.5 s clip, leaves for idel at normalised time 1
  Frames(24);              // 0.48 s
  EXPECT_FALSE(deer->IsInTransition(0));
  Frames(1);  // reaches 0.5 s
  // No trigger is set in this case: reaching the exit time alone starts the transition.
  EXPECT_TRUE(deer->IsInTransition(0));
  EXPECT_TRUE(deer->GetAnimatorTransitionInfo(0).IsName("Base Layer.attacked -> Base Layer.idel"));
  Frames(5);
  EXPECT_EQ(State(), "idel");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTimeAndEndsAnyTransition) {
  deer->SetTrigger("walk");
  Frames(2);
  deer->Play("Base Layer.run", 0, 0.5f);
  // Checked with no update in between: Play takes effect at once and drops the unfinished fade.
  EXPECT_FALSE(deer->IsInTransition(0));
  EXPECT_EQ(State(), "run");
  EXPECT_FLOAT_EQ(deer->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, PlayBeyondOnePassOnALoopingClipWraps) {
  deer->Play("walk", -1, 13.25f);
  // An update of zero seconds poses the object without moving the time on. 13.25 is thirteen whole
  // passes and a quarter, so the 1 s clip is sampled at 0.25 s.
  Frames(1, 0);
  AnimatorStateInfo info = deer->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, 13.25f) << "normalised time counts the passes";
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(world.Find("deer")->Find("Body/Neck")->GetTransform().LocalPosition().x, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, PlayBeyondTheEndOfAOneShotClipHoldsItsLastPose) {
  deer->Play("die", -1, 3);
  Frames(1, 0);
  EXPECT_NEAR(world.Find("deer")->Find("Body")->GetTransform().LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(AnimatorTest, AnimatorSpeedAndTimeScaleBothScaleTheAdvance) {
  deer->Play("walk");
  deer->speed = 2;
  world.SetTimeScale(0.5f);
  Frames(10);  // 0.2 s real, 0.1 s game, 0.2 s animator
  // 0.2 s * 0.5 * 2 = 0.2 s of a 1 s clip. With the speed alone it would be 0.4, with the time
  // scale alone 0.1.
  EXPECT_NEAR(deer->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceAndResumesWhenEnabled) {
  deer->Play("walk");
  Frames(5);
  deer->SetEnabled(false);
  deer->SetTrigger("run");
  Frames(20);
  EXPECT_NEAR(deer->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
  EXPECT_FALSE(deer->IsInTransition(0));
  // Disabling takes the animator out of the system, so its time stands at 5 * 0.02 = 0.1, but the
  // trigger set meanwhile is kept and is taken by the first update after enabling.
  EXPECT_EQ(world.GetSystem<AnimationSystem>().Count(), 0u);

  deer->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(deer->IsInTransition(0));
}

TEST_F(AnimatorTest, AnimatorOnAnInactiveObjectDoesNotAdvance) {
  deer->Play("walk");
  deer->GetObject().SetActive(false);
  Frames(10);
  EXPECT_FLOAT_EQ(deer->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, UnknownParameterOrStateIsReportedOnceAndIgnored) {
  log::Capture capture;
  for (int i = 0; i < 3; ++i) {
    deer->SetFloat("flyspeed", 2);
    deer->Play("swim");
  }
  deer->SetBool("walk", true);  // a trigger, not a bool
  EXPECT_EQ(capture.Count("no parameter \"flyspeed\""), 1);
  EXPECT_EQ(capture.Count("no state \"swim\""), 1);
  EXPECT_TRUE(capture.Contains("\"walk\" is a trigger, not a bool"));
  Frames(2);
  EXPECT_EQ(State(), "idel");
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheSystem) {
  world.Destroy(&deer->GetObject());
  // From here on deer points to a destroyed component and must not be used. The second update
  // below would reach it if the system still held it.
  Frames(1);
  EXPECT_EQ(world.GetSystem<AnimationSystem>().Count(), 0u);
  Frames(1);
}

}  // namespace
