// The land controls: drag, momentum, edge zones, limits, and what stops the turning.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "camera_rig.h"
#include "engine/core/log.h"

namespace shooting_test {
namespace {

using shooting::CameraControl;
using LandControls = CameraRig;

// Angles are read back from a rotation as Euler angles, so they carry some rounding.
constexpr float kAngleTolerance = 1e-3f;

struct EdgeCase {
  const char* name;
  float across;  // finger x over the screen width
  float side;    // +1 right, -1 left
};

// Multiplying speeds and yaws by side mirrors the left cases onto the right, so one set of
// comparisons serves both.
class EdgeZone : public CameraRig, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeZone, AStillFingerKeepsTurningTowardItsSideUpToTheSpeedCapAndStopsAtTheYawLimit) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  Press(GetParam().across * Width(), Height() / 2);
  float fastest = 0;
  float previousYaw = 0;
  bool everSlowedBeforeCap = false;
  int framesToLimit = -1;
  // 1000 frames, 20 seconds: long enough to reach the speed cap and then the yaw limit.
  for (int frame = 0; frame < 50 * 20; ++frame) {
    float before = control->currentXSpeed * GetParam().side;
    Frames(1);
    float speed = control->currentXSpeed * GetParam().side;
    // A drop in speed counts only below the cap. Above it the speed may fall back, since the last
    // step of acceleration can overshoot.
    if (speed < before && before < CameraControl::kEdgeSpeedCap) everSlowedBeforeCap = true;
    fastest = std::max(fastest, speed);
    float yaw = Yaw(*control) * GetParam().side;
    ASSERT_LE(yaw, 45 + kAngleTolerance) << "frame " << frame;
    // Having reached the limit, the body must stay there and not bounce back.
    ASSERT_GE(yaw, previousYaw - kAngleTolerance) << "frame " << frame;
    previousYaw = yaw;
    if (framesToLimit < 0 && yaw > 45 - kAngleTolerance) framesToLimit = frame;
  }
  EXPECT_FALSE(everSlowedBeforeCap);
  EXPECT_GE(fastest, CameraControl::kEdgeSpeedCap);
  // The cap is tested before accelerating, so the speed may pass it by at most one frame's
  // acceleration; the 0.01 covers rounding.
  EXPECT_LT(fastest, CameraControl::kEdgeSpeedCap + CameraControl::kEdgeAcceleration * kFrame + 0.01f);
  ASSERT_GE(framesToLimit, 0) << "never reached the yaw limit";
  EXPECT_NEAR(Yaw(*control), 45 * GetParam().side, kAngleTolerance);
}

// The border cases put the finger at exactly 0.8 and 0.2 of the width, which still belong to the
// edge zones.
INSTANTIATE_TEST_SUITE_P(BothSides, EdgeZone,
                         ::testing::Values(EdgeCase{"Right", 0.9f, +1}, EdgeCase{"Left", 0.1f, -1},
                                           EdgeCase{"RightBorder", 0.8f, +1},
                                           EdgeCase{"LeftBorder", 0.2f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandControls, AStillFingerInTheMiddleDoesNotTurn) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  Press(0.5f * Width(), Height() / 2);
  Frames(100);
  EXPECT_EQ(control->currentXSpeed, 0);
  EXPECT_NEAR(Yaw(*control), 0, 1e-6f);
}

// Dragging beyond a yaw limit holds the body just inside it, and dragging back turns away.
TEST_F(LandControls, DraggingBackLeavesEitherYawLimit) {
  for (float side : {+1.0f, -1.0f}) {
    CameraControl* control = MakeLandGun();
    Frames(1);
    Press(Width() / 2, Height() / 2);
    for (int i = 0; i < 200; ++i) MoveBy(side * 8, 0), Frames(1);
    ASSERT_NEAR(Yaw(*control), 45 * side, kAngleTolerance);
    const float atLimit = Yaw(*control);
    // Twice as many frames as on the way out: each frame closes only 0.02 x 0.4 = 0.8 % of the gap
    // to the finger's speed, so the outward momentum must first fade before the view turns back.
    for (int i = 0; i < 400; ++i) MoveBy(-side * 8, 0), Frames(1);
    EXPECT_LT(Yaw(*control) * side, atLimit * side - 5) << "side " << side;
    Lift();
    Frames(1);
    // The second side starts with a fresh gun, at zero yaw and speed. The finger was lifted first
    // so that the next Press counts as a new one.
    world_.Destroy(&control->GetObject());
    Frames(1);
  }
}

struct PitchCase {
  const char* name;
  float fingerDy;  // pixels a frame: down pitches the arms down (positive angles)
  float limit;
};

class PitchLimit : public CameraRig, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchLimit, HoldsTheArmsJustInsideAndSuppressesTheTurnOfThatFrame) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  const float limit = GetParam().limit;
  // The limits are set through the tuning entry points, which take text. A positive limit is the
  // lower end of the view (maxXValue), a negative one the upper (minXValue).
  if (limit > 0)
    control->SetMaxXValue(std::to_string(limit));
  else
    control->SetMinXValue(std::to_string(limit));
  Press(Width() / 2, Height() / 2);
  int heldFrames = 0;
  for (int frame = 0; frame < 400; ++frame) {
    MoveBy(3, GetParam().fingerDy);
    // Measured before the step: the control corrects a pitch it finds beyond the limit on the
    // following frame, so only frames that begin outside are held frames.
    const bool outside = std::fabs(Pitch(*control)) > std::fabs(limit);
    const float yawBefore = Yaw(*control);
    Frames(1);
    if (!outside) continue;
    ++heldFrames;
    // copysign moves the margin toward zero on both sides: 25 is held at 25 - kLimitMargin and -25
    // at -25 + kLimitMargin.
    EXPECT_NEAR(Pitch(*control), limit - std::copysign(CameraControl::kLimitMargin, limit), 1e-4f);
    EXPECT_LE(std::fabs(Pitch(*control)), std::fabs(limit));
    // The finger also moves 3 pixels sideways on each frame, so an unchanged yaw means the turn
    // was really suppressed.
    EXPECT_EQ(Yaw(*control), yawBefore) << "the body turned on a held frame";
  }
  // Frames that start inside the limit are skipped above, so without this count the loop could
  // pass with nothing checked.
  EXPECT_GT(heldFrames, 10);
  // Dragging the other way leaves the limit.
  for (int i = 0; i < 100; ++i) MoveBy(0, -GetParam().fingerDy), Frames(1);
  EXPECT_LT(std::fabs(Pitch(*control)), std::fabs(limit) - 1);
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, PitchLimit,
                         // 70 and -82, set through the tuning entry points, read back outside
                         // themselves when held at the bare margin.
                         ::testing::Values(PitchCase{"Down", -10, 25}, PitchCase{"Up", +10, -25},
                                           PitchCase{"DownToATunedSeventy", -10, 70},
                                           PitchCase{"UpToATunedMinusEightyTwo", +10, -82}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandControls, TurnSpeedsEaseTowardTheDragAndDropToZeroOnTheLift) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  Press(Width() / 2, Height() / 2);
  Frames(1);
  // 10 pixels a frame is 500 pixels a second; each frame closes frame x recoverTime of the gap.
  float expected = 0;
  for (int i = 0; i < 25; ++i) {
    MoveBy(10, 0);
    Frames(1);
    // The same easing as the control's, step by step: from 0 toward 500 the first frame adds 500 x
    // 0.008 = 4, the second 496 x 0.008 = 3.968, and after 25 frames the speed is about 91.
    expected += (10 / kFrame - expected) * kFrame * kTunedRecoverTime;
  }
  EXPECT_NEAR(control->currentXSpeed, expected, 0.01f);
  EXPECT_LT(control->currentXSpeed, 500);
  // Momentum: the finger rests, and the view keeps turning while the speed eases off.
  const float speedAtRest = control->currentXSpeed;
  const float yawAtRest = Yaw(*control);
  Frames(10);
  // With the finger at rest the target is 0 and each frame keeps 99.2 % of the speed; ten frames
  // leave about 92 %, just above the 90 % asked for.
  EXPECT_GT(control->currentXSpeed, 0.9f * speedAtRest);
  EXPECT_LT(control->currentXSpeed, speedAtRest);
  EXPECT_GT(Yaw(*control), yawAtRest + 0.5f);
  Lift();
  Frames(1);
  // Lifting does not ease out: both speeds are exactly 0 after one frame, and the yaw stays fixed
  // from then on.
  EXPECT_EQ(control->currentXSpeed, 0);
  EXPECT_EQ(control->currentYSpeed, 0);
  const float yawLifted = Yaw(*control);
  Frames(10);
  EXPECT_EQ(Yaw(*control), yawLifted);
}

TEST_F(LandControls, CantMoveScreenSuppressesEveryTurn) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  game_->CantMoveScreen = true;
  // Inside the right edge zone and dragged as well, so the flag has to stop both ways of turning.
  Press(0.95f * Width(), Height() / 2);
  for (int i = 0; i < 100; ++i) MoveBy(10, -10), Frames(1);
  EXPECT_EQ(control->currentXSpeed, 0);
  EXPECT_EQ(control->currentYSpeed, 0);
  EXPECT_NEAR(Yaw(*control), 0, 1e-6f);
  EXPECT_NEAR(Pitch(*control), 0, 1e-6f);
  // The finger is still down; turning resumes without a new press.
  game_->CantMoveScreen = false;
  for (int i = 0; i < 10; ++i) MoveBy(10, 0), Frames(1);
  EXPECT_GT(Yaw(*control), 0);
}

TEST_F(LandControls, AFrozenGameClockKeepsTheSpeedsFinite) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  Press(Width() / 2, Height() / 2);
  for (int i = 0; i < 10; ++i) MoveBy(10, 5), Frames(1);
  const float x = control->currentXSpeed, y = control->currentYSpeed;
  const float yaw = Yaw(*control), pitch = Pitch(*control);
  // The finger's speed is its movement divided by the frame time, which is now 0. Without a guard
  // the speeds would become infinite or NaN and spoil the angles for good, so they must keep
  // exactly their last values.
  world_.SetTimeScale(0);
  for (int i = 0; i < 10; ++i) MoveBy(10, 5), Frames(1);
  EXPECT_TRUE(std::isfinite(control->currentXSpeed));
  EXPECT_EQ(control->currentXSpeed, x);
  EXPECT_EQ(control->currentYSpeed, y);
  EXPECT_EQ(Yaw(*control), yaw);
  EXPECT_EQ(Pitch(*control), pitch);
  world_.SetTimeScale(1);
  // The same drag goes on after the clock restarts, and the view turns further from where it
  // stood.
  for (int i = 0; i < 5; ++i) MoveBy(10, 5), Frames(1);
  EXPECT_TRUE(std::isfinite(Yaw(*control)));
  EXPECT_GT(Yaw(*control), yaw);
}

TEST_F(LandControls, TheLimitsAreSetForLandAtStart) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  EXPECT_EQ(control->minXValue, -25);
  EXPECT_EQ(control->maxXValue, 25);
  EXPECT_EQ(control->minYValue, -45);
  EXPECT_EQ(control->maxYValue, 45);
  EXPECT_FLOAT_EQ(control->rotSpeedScalar, 0.1f);
  EXPECT_EQ(control->M_GunCamear.Get(), control->GetObject().Find("Arms/GunCamera"));
}

TEST_F(LandControls, AStageBeyondTheTableTurnsAsItsBaseStageDoes) {
  // Set before the gun is made, because the limits are chosen in the control's Start.
  game_->nowLevel = 61;  // generated from stage 31, a land stage
  CameraControl* control = MakeLandGun();
  Frames(1);
  Press(Width() / 2, Height() / 2);
  for (int i = 0; i < 20; ++i) MoveBy(10, 0), Frames(1);
  EXPECT_GT(Yaw(*control), 0);
  EXPECT_EQ(control->maxYValue, 45) << "land limits";
}

TEST(ClampAngle, MapsReadBackAnglesToPlusMinus180) {
  struct Case {
    float in, out;
  };
  // Angles are read back between 0 and 360, and those above 180 lose a full turn: 335 becomes 335
  // - 360 = -25. Exactly 180 stays positive.
  for (Case c :
       {Case{0, 0}, Case{25, 25}, Case{180, 180}, Case{180.5f, -179.5f}, Case{335, -25}, Case{359, -1}})
    EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace shooting_test
