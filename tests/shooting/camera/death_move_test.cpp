// The hunter's death move: the view tilts down and the gun camera backs off over a second.

#include <gtest/gtest.h>

#include <cmath>

#include "camera_rig.h"
#include "engine/input/key_code.h"
#include "engine/render/renderer.h"

namespace shooting_test {
namespace {

using shooting::CameraControl;
using DeathMove = CameraRig;

TEST_F(DeathMove, RunsTheActionOnceWhenTheCameraArrives) {
  CameraControl* control = MakeLandGun();
  // Runs the control's Start, which finds the gun camera; M_GunCamear must not be used before this
  // frame.
  Frames(1);
  engine::Transform& camera = control->M_GunCamear->GetTransform();
  int runs = 0;
  float cameraZWhenRun = 0;
  control->GameExit([&] {
    ++runs;
    cameraZWhenRun = camera.LocalPosition().z;
  });
  // The move lasts one second, or 50 frames of 0.02 s. The checks sit on either side of it: 45
  // frames (0.9 s) is too early, 55 (1.1 s) is past the end.
  Frames(45);  // 0.9 s
  EXPECT_EQ(runs, 0);
  EXPECT_GT(camera.LocalPosition().z, -2);
  Frames(10);
  EXPECT_EQ(runs, 1);
  // The position was recorded inside the action, so the camera had already reached its final place
  // when the action ran.
  EXPECT_FLOAT_EQ(cameraZWhenRun, -2) << "backed off behind the arms";
  // Two more seconds, to show that the finished move does not run its action again.
  Frames(100);
  EXPECT_EQ(runs, 1);
  engine::Vector3 angles = control->GetTransform().LocalEulerAngles();
  EXPECT_NEAR(CameraControl::ClampAngle(angles.x), 58, 1e-3f);
  EXPECT_NEAR(CameraControl::ClampAngle(angles.y), 0, 1e-3f);
  // What the player sees: the ground, 58 degrees below the horizon, not the sky.
  EXPECT_NEAR(camera.Forward().y, -std::sin(58 * 3.14159265f / 180), 1e-3f);
}

TEST_F(DeathMove, TheArmsAndGunLeaveTheViewOnLand) {
  CameraControl* control = MakeLandGun();
  engine::SceneObject* gun = world_.CreateObject("Model");
  gun->SetParent(control->arms.Get(), false);
  auto* drawn = gun->AddComponent<engine::render::MeshRenderer>();
  Frames(1);
  // A null action is accepted. One frame is enough for the renderer below the arms to be switched
  // off, long before the move ends.
  control->GameExit(nullptr);
  Frames(1);
  EXPECT_FALSE(drawn->Enabled());
}

TEST_F(DeathMove, TheGameControllerEndsTheStageThroughIt) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  // The game controller reaches the gun through this reference, so it is set before GameExit is
  // called.
  game_->cameraControl.Reset(control);
  int failures = 0;
  game_->GameFailure = [&] { ++failures; };
  game_->GameExit();
  // 1.2 seconds, past the end of the move, when the failure callback is due.
  Frames(60);
  EXPECT_EQ(failures, 1);
}

TEST_F(DeathMove, KeyGPlaysItWithNoFollowUp) {
  CameraControl* control = MakeLandGun();
  Frames(1);
  world_.GetSystem<engine::input::InputSystem>().Feed(
      engine::input::InputEvent::KeyEvent(engine::input::KeyCode::G, true));
  Frames(60);
  EXPECT_NEAR(CameraControl::ClampAngle(control->GetTransform().LocalEulerAngles().x), 58, 1e-3f);
  EXPECT_FLOAT_EQ(control->M_GunCamear->GetTransform().LocalPosition().z, -2);
}

}  // namespace
}  // namespace shooting_test
