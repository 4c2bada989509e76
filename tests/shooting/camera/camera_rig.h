#pragma once
// A world with the game controller and one gun rig under an overview camera, driven by a
// scripted finger (the left mouse button) frame by frame.

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/window/screen.h"
#include "shooting/camera/camera_control.h"
#include "shooting/finger.h"
#include "support/temp_data_dir.h"

namespace shooting_test {

constexpr float kFrame = 0.02f;
// The gun templates' tuned rate (see camera_control.h).
constexpr float kTunedRecoverTime = 0.4f;

class CameraRig : public ::testing::Test {
 protected:
  CameraRig() {
    world_.GetSystem<shooting::Finger>();
    game_ = core::GameManager::Instance();
    game_->nowLevel = 1;  // a land stage
    world_.Step(kFrame);  // the controller's Start
  }

  // A land gun as the templates build it: root with the control, "Arms" with "GunCamera".
  shooting::CameraControl* MakeLandGun() {
    engine::SceneObject* sceneCamera = world_.CreateObject("SceneCamera");
    engine::SceneObject* gun = world_.CreateObject("SR01(Clone)");
    gun->SetParent(sceneCamera, false);
    engine::SceneObject* arms = world_.CreateObject("Arms");
    arms->SetParent(gun, false);
    world_.CreateObject("GunCamera")->SetParent(arms, false);
    auto* control = gun->AddComponent<shooting::CameraControl>();
    control->arms.Reset(arms);
    control->recoverTime = kTunedRecoverTime;
    return control;
  }

  void Feed(const engine::input::InputEvent& e) { world_.GetSystem<engine::input::InputSystem>().Feed(e); }
  void Press(float x, float y) {
    fingerX_ = x, fingerY_ = y;
    Feed(engine::input::InputEvent::Mouse(engine::input::MouseButton::Left, true, x, y));
  }
  void MoveBy(float dx, float dy) {
    fingerX_ += dx, fingerY_ += dy;
    Feed(engine::input::InputEvent::MouseMove(fingerX_, fingerY_));
  }
  void Lift() {
    Feed(engine::input::InputEvent::Mouse(engine::input::MouseButton::Left, false, fingerX_, fingerY_));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Step(kFrame);
  }

  static float Width() { return static_cast<float>(engine::screen::Width()); }
  static float Height() { return static_cast<float>(engine::screen::Height()); }
  static float Yaw(const shooting::CameraControl& c) {
    return shooting::CameraControl::ClampAngle(c.GetTransform().LocalEulerAngles().y);
  }
  static float Pitch(const shooting::CameraControl& c) {
    return shooting::CameraControl::ClampAngle(c.arms->GetTransform().LocalEulerAngles().x);
  }

  testing_support::TempDataDir dir_;
  engine::World world_;
  core::GameManager* game_ = nullptr;
  float fingerX_ = 0, fingerY_ = 0;
};

}  // namespace shooting_test
