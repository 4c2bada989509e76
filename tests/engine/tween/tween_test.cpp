/*
 * Runs tweens on a world stepped at 0.02 s per frame and compares the animated values with ones
 * worked out by hand. The ease curves are checked on their own first; many of the world tests then
 * choose a linear ease, so that the expected value is simply elapsed time over duration. A tween
 * is configured through the handle it is created with and is moved by the world's steps. Other
 * tests end tweens from outside, by killing them or destroying an object, and check that they stay
 * ended.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

TEST(Ease, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  // Walks the enumerators by number, so an ease declared after InOutBounce would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << e;
  }
  // The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, InSine is 1 - cos(45
  // degrees), InExpo is 2^-5 = 0.03125, and InOutQuad at 0.25 is 2 * 0.25^2 = 0.125.
  struct Case { Ease ease; float t, value; } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},  {Ease::OutQuad, 0.5f, 0.75f}, {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InSine, 0.5f, 0.29289f}, {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InOutQuad, 0.25f, 0.125f}};
  for (auto c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-4) << static_cast<int>(c.ease);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.6f), 1.0f);  // overshoots
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

struct Tweens : ::testing::Test {
  World world;
  SceneObject* obj = world.CreateObject("obj");
  Transform& t = obj->GetTransform();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(0.02f);
  }
};

TEST_F(Tweens, DefaultEaseIsOutQuadAndCompletionRunsOnce) {
  int completed = 0;
  tween::LocalMoveX(t, 10, 1.0f)->OnComplete([&] { ++completed; });
  Run(25);  // half way
  // Half of the time under OutQuad covers 0.75 of the way, so 7.5; a linear default would give 5.
  EXPECT_NEAR(t.LocalPosition().x, 7.5f, 0.05f);
  // Goes on to 1.1 s, past the end, so that a repeated completion would be counted.
  Run(30);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, DelayStartsFromTheValueAtTheEndOfTheDelay) {
  auto tw = tween::LocalMoveX(t, 10, 0.2f);
  tw->SetDelay(0.2f).SetEase(Ease::Linear);
  Run(5);
  t.SetLocalPosition({5, 0, 0});  // moved during the delay
  Run(10);
  // 15 frames are 0.3 s: 0.2 s of delay and half of the tween. From 5 to 10 that is 7.5, while a
  // start value taken before the delay would give 5.
  EXPECT_NEAR(t.LocalPosition().x, 7.5f, 0.3f);
}

TEST_F(Tweens, YoyoLoopsGoThereAndBack) {
  auto tw = tween::LocalMoveY(t, 1, 0.1f);
  // Each direction counts as one loop, so there and back needs 2 loops of 0.1 s, or 5 frames each.
  tw->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Run(5);
  EXPECT_NEAR(t.LocalPosition().y, 1, 1e-4);
  Run(5);
  EXPECT_NEAR(t.LocalPosition().y, 0, 1e-4);
  EXPECT_FALSE(tw->IsActive());
}

TEST_F(Tweens, KillingByTargetStopsWhereItIs) {
  tween::LocalMoveX(t, 10, 1.0f)->SetEase(Ease::Linear);
  Run(10);
  // The tween was made on the transform but is found by the object that holds it.
  tween::KillTweensOf(obj);
  float x = t.LocalPosition().x;
  Run(10);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, x);
}

TEST_F(Tweens, UnscaledTweensIgnoreSlowMotionAndScaledOnesCrawl) {
  SceneObject* other = world.CreateObject("other");
  tween::LocalMoveX(t, 1, 0.2f)->SetEase(Ease::Linear).SetUnscaled();
  tween::LocalMoveX(other->GetTransform(), 1, 0.2f)->SetEase(Ease::Linear);
  world.SetTimeScale(0.01f);
  Run(10);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
  // Ten frames are 0.2 s of real time but only 0.002 s of game time, a hundredth of the duration.
  EXPECT_NEAR(other->GetTransform().LocalPosition().x, 0.01f, 1e-3);
}

TEST_F(Tweens, ATweenOnADestroyedTargetIsDroppedSafely) {
  int completed = 0;
  tween::Scale(t, 2.0f, 0.5f)->OnComplete([&] { ++completed; });
  Run(2);
  world.Destroy(obj);
  // 0.8 s is well past the tween's 0.5 s, so a completion that survived the target would have run
  // by now.
  Run(40);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(world.GetSystem<TweenSystem>().Count(), 0u);
}

TEST_F(Tweens, AKeptTweenRestartsFromItsFirstStart) {
  auto tw = tween::LocalMoveX(t, 4, 0.1f);
  tw->SetAutoKill(false).SetEase(Ease::Linear);
  Run(6);
  EXPECT_TRUE(tw->IsComplete());
  tw->Restart();
  Run(1);
  // One frame is a fifth of 0.1 s, and a fifth of the way from 0 to 4 is 0.8. Starting from the
  // finished value would leave x at 4.
  EXPECT_NEAR(t.LocalPosition().x, 0.8f, 1e-3);
}

TEST_F(Tweens, RotationTakesTheShortestWay) {
  t.SetLocalEulerAngles({0, 350, 0});
  tween::LocalRotate(t, {0, 10, 0}, 0.2f)->SetEase(Ease::Linear);
  Run(5);
  EXPECT_NEAR(t.LocalEulerAngles().y, 0, 0.5f);  // via 0, not via 180
}

}  // namespace

namespace {

// Kept outside the bar so that it can still be read after the bar is destroyed.
int gFillWrites = 0;

// A bar that fills itself from Start and from a routine, with tweens that name no target.
class FillingBar : public Behaviour {
 public:
  float fill = 0;
  void Start() override {
    tween::To<float>([this] { return fill; }, [this](float v) { ++gFillWrites, fill = v; }, 1, 1.0f);
    StartRoutine(FillLater());
  }
  Routine FillLater() {
    // After this wait the code runs from a resumed routine and no longer from Start, so the second
    // tween must find its owner by another path.
    co_await WaitSeconds{0.1f};
    tween::To<float>([this] { return fill; }, [this](float v) { ++gFillWrites, fill = v; }, 2, 1.0f);
  }
};

}  // namespace

TEST_F(Tweens, ATweenWithoutATargetEndsWithTheObjectThatStartedIt) {
  SceneObject* holder = world.CreateObject("bar");
  auto* bar = holder->AddComponent<FillingBar>();
  // 0.2 s is long enough for the routine to have started its tween as well, so both are running
  // when the holder goes.
  Run(10);
  EXPECT_GT(bar->fill, 0);
  EXPECT_EQ(tween::Add(nullptr, 1, {}, [](float) {})->Target(), nullptr) << "outside game code: no owner";
  world.Destroy(holder);
  Run(1);
  const int writes = gFillWrites;
  // 1.2 s is longer than either tween had left. Both setters capture the bar's this, so a tween
  // that lived on would write into a dead object.
  Run(60);
  EXPECT_EQ(gFillWrites, writes) << "no tween touches the destroyed bar";
}
