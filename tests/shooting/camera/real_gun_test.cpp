// The aim controller on a real land gun, entered the way stage select enters a stage.

#include <gtest/gtest.h>

#include "camera_rig.h"

namespace shooting_test {
namespace {

using shooting::CameraControl;
using RealLandGun = CameraRig;

TEST_F(RealLandGun, AFingerRestingAtTheRightEdgeTurnsTheGunToFortyFiveDegrees) {
  game_->InitPlayerController(0);
  Frames(52);  // the delayed start enables the control
  auto* control = dynamic_cast<CameraControl*>(game_->cameraControl.Get());
  ASSERT_TRUE(control);
  ASSERT_TRUE(control->arms) << "the template's root names its arms";
  EXPECT_TRUE(control->IsActiveAndEnabled());
  Press(0.95f * Width(), Height() / 2);
  Frames(50 * 10);
  EXPECT_NEAR(Yaw(*control), 45, 1e-3f);
  EXPECT_GE(control->currentXSpeed, CameraControl::kEdgeSpeedCap - CameraControl::kEdgeAcceleration * kFrame);
}

}  // namespace
}  // namespace shooting_test
