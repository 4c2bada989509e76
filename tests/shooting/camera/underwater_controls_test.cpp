// The underwater branch: the hunter's fish ("Prefabs/Weapons/Yu") following its leader in a
// small scene holding "New Joystick", "PointCamera" and "Yuyaogan".

#include <gtest/gtest.h>

#include "camera_rig.h"
#include "data/data_manager.h"
#include "engine/anim/animator.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/ui/joystick.h"
#include "shooting/camera/mouse_steering.h"

namespace shooting_test {
namespace {

using shooting::CameraControl;
using shooting::MouseSteering;

// Stage numbers count from 1 while rows count from 0, so a match in row 5 gives stage 6. A result
// of 0 means the table has no such stage, which EnterStage reports as a failure.
int FirstUnderwaterStage() {
  const auto& rows = data::DataManager::list_Scenedata();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].specificmissions == 1) return static_cast<int>(i) + 1;
  return 0;
}

// Unlike SwimView, the leader here carries no SwimLeader, so it moves through the joystick and the
// control's own drift.
class UnderwaterControls : public CameraRig {
 protected:
  UnderwaterControls() {
    leader_ = world_.CreateObject("Yuyaogan");
    leader_->GetTransform().SetPosition({30, -4, 12});
    joystick_ = world_.CreateObject("New Joystick")->AddComponent<engine::ui::Joystick>();
    joystick_->leader.Reset(leader_);
    steering_ = world_.CreateObject("PointCamera")->AddComponent<MouseSteering>();
    game_->nowLevel = FirstUnderwaterStage();
  }

  // Enters the stage the way stage select does, until the control has started.
  CameraControl* EnterStage() {
    // These checks are EXPECTs because gtest's ASSERT macros cannot be used in a function that
    // returns a value. The result may therefore be null, and each test asserts it before going on.
    EXPECT_GT(game_->nowLevel, 0) << "the stage table has no underwater stage";
    game_->InitPlayerController(0);
    Frames(52);
    auto* control = dynamic_cast<CameraControl*>(game_->cameraControl.Get());
    EXPECT_TRUE(control && control->Started());
    return control;
  }

  engine::Vector3 LeaderAt() const { return leader_->GetTransform().Position(); }

  engine::SceneObject* leader_ = nullptr;
  engine::ui::Joystick* joystick_ = nullptr;
  MouseSteering* steering_ = nullptr;
};

TEST_F(UnderwaterControls, TheFishStartsAtLevelEightWithOneBulletAndTheLeaderOnIt) {
  CameraControl* control = EnterStage();
  ASSERT_TRUE(control);
  EXPECT_EQ(control->GetObject().Name(), "Yu(Clone)");
  EXPECT_EQ(control->_level, 8);
  EXPECT_EQ(game_->BulletNumber(), 1);
  EXPECT_TRUE(control->isMove);
  // The limits checked below span a full turn either way on both axes.
  EXPECT_EQ(control->minYValue, -360);
  EXPECT_EQ(control->maxYValue, 360);
  EXPECT_EQ(control->minXValue, -360);
  EXPECT_EQ(control->maxXValue, 360);
  EXPECT_EQ(control->GetTransform().LocalScale(), (engine::Vector3{1.05f, 1.05f, 1.05f}));
  ASSERT_TRUE(control->parti1);
  EXPECT_FALSE(control->parti1->GetObject().ActiveSelf());
  EXPECT_EQ(control->parti1->GetTransform().LocalScale(), (engine::Vector3{1.05f, 1.05f, 1.05f}));
  ASSERT_TRUE(control->particle);
  EXPECT_FALSE(control->particle->IsPlaying());
  // The control must have picked up the very objects the fixture created, compared here by
  // pointer.
  EXPECT_EQ(control->etcjoy.Get(), joystick_);
  EXPECT_EQ(control->_mouseMoveMainCamera.Get(), steering_);
  EXPECT_EQ(control->Yuyaogan.Get(), leader_);
  ASSERT_TRUE(control->anim);
  EXPECT_TRUE(control->animatorInfo.IsName("Take 001"));
}

TEST_F(UnderwaterControls, TheLeaderDriftsForwardAtEightTenthsFromFourTenthsOfASecondAfterTheLift) {
  CameraControl* control = EnterStage();
  ASSERT_TRUE(control);
  Press(Width() / 2, Height() / 2);
  Frames(30);  // longer than a swim stop's wait, so none from before the press is left
  Lift();
  Frames(1);  // the lift frame starts the first swim stop
  const engine::Vector3 atLift = LeaderAt();
  // 19 frames of 0.02 s make 0.38 s, just short of the 0.4 s wait, so the leader must not have
  // moved yet.
  Frames(19);  // 0.38 s after the lift
  EXPECT_LT(engine::Vector3::Distance(LeaderAt(), atLift), 1e-5f);
  Frames(51);  // 1.4 s after the lift: 1 s of drift
  const engine::Vector3 moved = LeaderAt() - atLift;
  // 70 frames after the reference point are 1.4 s. Less the 0.4 s wait, that leaves 1 s at 0.8
  // m/s, or 0.8 m. The tolerance of 0.032 m is two frames of drift.
  EXPECT_NEAR(moved.Magnitude(), 0.8f, 0.8f * 2 * kFrame);
  const engine::Vector3 forward = control->arms->GetTransform().Forward();
  EXPECT_NEAR(engine::Vector3::Dot(moved.Normalized(), forward), 1, 1e-4f);
  EXPECT_FLOAT_EQ(control->speed, 0.8f);
  // The drift runs on the control's speed, while the joystick's own speed stays at zero.
  EXPECT_EQ(joystick_->speed, 0);
  // The fish follows its leader.
  EXPECT_LT(engine::Vector3::Distance(control->GetTransform().Position(), LeaderAt()), 0.5f);
}

TEST_F(UnderwaterControls, AHeldFingerSpeedsUpTheJoystickAndTheSwim) {
  CameraControl* control = EnterStage();
  ASSERT_TRUE(control);
  Press(Width() / 2, Height() / 2);
  Frames(2);
  EXPECT_GT(joystick_->speed, 1);
  // Two frames in, the speed must still be building up; the check after 60 more frames finds it at
  // 4.
  EXPECT_LT(joystick_->speed, 1.5f);
  Frames(60);
  EXPECT_FLOAT_EQ(joystick_->speed, 4);
  ASSERT_TRUE(control->anim);
  EXPECT_TRUE(control->anim->GetBool("MoveBool"));
  EXPECT_TRUE(control->anim->GetCurrentAnimatorStateInfo().IsName("Take 001 0"));
  EXPECT_GT(control->anim->speed, 1.5f);
  EXPECT_LE(control->anim->speed, 5);
  const float swimSpeed = control->anim->speed;
  // Lifted: from 0.4 s on the swim slows by 0.1 a frame, down to normal.
  Lift();
  // 30 frames are 0.6 s. After the 0.4 s wait about 10 frames of slowing remain, taking roughly 1
  // off the speed.
  Frames(30);
  EXPECT_LT(control->anim->speed, swimSpeed);
  // By now about 110 frames have been slowed by 0.1 each, far more than the drop of at most 4 from
  // 5 to 1, so this also checks that the slowing stops at 1.
  Frames(100);
  EXPECT_FLOAT_EQ(control->anim->speed, 1);
}

TEST_F(UnderwaterControls, TheSwimStopClearsTheSteeringDirection) {
  CameraControl* control = EnterStage();
  ASSERT_TRUE(control);
  Press(Width() / 3, Height() / 3);
  Frames(1);
  EXPECT_TRUE(steering_->InputActive());
  EXPECT_EQ(steering_->TouchPosition(), (engine::Vector2{Width() / 3, Height() / 3}));
  Frames(30);
  // The direction is set by hand, which gives the swim stop something to clear.
  steering_->Dir = MouseSteering::MouseDirection::UpLeft;
  Lift();
  // 0.2 s after the lift the stop is still waiting, so the direction must survive. The next 15
  // frames bring it to 0.5 s, past the 0.4 s wait.
  Frames(10);
  EXPECT_EQ(steering_->Dir, MouseSteering::MouseDirection::UpLeft);
  Frames(15);
  EXPECT_EQ(steering_->Dir, MouseSteering::MouseDirection::Null);
}

TEST_F(UnderwaterControls, TouchingAWallStopsTheDrift) {
  CameraControl* control = EnterStage();
  ASSERT_TRUE(control);
  const engine::Vector3 start = LeaderAt();
  const engine::Vector3 forward = control->arms->GetTransform().Forward();
  engine::SceneObject* wall = world_.CreateObject("Rock wall");
  wall->SetTag("Wall");
  wall->GetTransform().SetPosition(start + forward * 1.5f);
  // Turning the wall to face the drift puts its 20 by 20 side across the path and its 0.2 m
  // thickness along it, so the leader cannot slip past.
  wall->GetTransform().SetRotation(engine::Quaternion::LookRotation(forward));
  wall->AddComponent<engine::BoxCollider>()->size = {20, 20, 0.2f};
  // No finger is pressed in this test. Six seconds at 0.8 m/s would cover 4.8 m, well beyond the
  // wall 1.5 m ahead.
  Frames(300);
  EXPECT_FALSE(control->isMove);
  EXPECT_EQ(control->speed, 0);
  EXPECT_EQ(joystick_->speed, 0);
  const engine::Vector3 stopped = LeaderAt();
  EXPECT_LT(engine::Vector3::Dot(stopped - start, forward), 1.5f);
  Frames(100);
  // The comparison is exact: once stopped, the leader must not creep during two more seconds.
  EXPECT_EQ(LeaderAt(), stopped);
}

}  // namespace
}  // namespace shooting_test
