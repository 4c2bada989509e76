#pragma once
// CameraControl: the aim controller on the root of every gun object (registered
// "CameraControl"). It turns the hunter's view with the finger (shooting/finger.h) and plays
// the hunter's death move.
//
// What a land gun template puts on its root (the control starts disabled: the game
// controller enables it when the stage starts):
//
//   {"type": "CameraControl", "enabled": false, "arms": {"ref": "Arms"},
//    "recoverTime": 0.4, "mouseLookSpeed": 1}
//
// recoverTime 0.4 is the tuned rate: a finger resting in an edge zone then brings the yaw
// speed up to its cap of 150 pixels a second before the body reaches its 45 degree limit,
// and a drag eases in over about two seconds while the scope is up. (At 5 the edge zone
// would level off at 75 / 5 = 15 pixels a second and barely turn the view.)
//
// The underwater gun, "Prefabs/Weapons/Yu", carries the same control; its scene supplies the
// joystick "New Joystick", the steering "PointCamera" and the leader "Yuyaogan".
//
// Land, each frame the finger is down: the turn speeds (pixels a second) follow the finger's
// movement, eased by frame time x recoverTime; in the left or right fifth of the main
// camera's width the yaw speed also gains 75 a second toward that side, up to 150. The arms
// pitch by rotSpeedScalar x frame time x the pitch speed degrees, the body yaws likewise,
// each held within its limits (degrees, just inside by kLimitMargin). With no finger both
// speeds are 0. A frame time of 0 (the game clock frozen) leaves the speeds as they were.
//
// Underwater, each frame: the gun moves and turns toward the leader by _yuSpeed; a held
// finger (or the keys or a gamepad's stick steering the leader, see swim_leader.h) speeds up
// the joystick and the swim animation; a lifted one starts a swim stop that lets the leader
// drift forward at kDriftSpeed from 0.4 s later. Touching a collider tagged
// "Wall" stops the swim (contacts need the trigger sphere and kinematic body on Yu's root).
//
// The stage kind is read every frame for GameManager.nowLevel (data/stage_rule.h: a stage
// beyond the table plays as its base stage does).
//
// The death move (GameExit): over 1 s, easing out along a sine, the gun object turns to pitch
// 58 degrees down with no yaw (the view falls to the ground) and the gun camera backs off to
// 2 m behind the arms; then the action runs. On land the arms and gun stop drawing as it
// starts (they would hang in the air before the camera).
//
// Development key G plays the death move with no follow-up.
//
// Once the death move has started the control neither turns nor follows any more: its
// per-frame resets of the body's pitch would otherwise fight the move and snap the view
// back level when it ends.

#include <functional>

#include "core/views/camera_control_base.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/time/routine.h"

namespace engine {
class Collider;
namespace render {
class ParticleSystem;
}
namespace ui {
class Joystick;
}
}  // namespace engine

namespace shooting {

class MouseSteering;
struct FingerState;

class CameraControl : public core::CameraControlBase {
 public:
  static constexpr float kLimitMargin = 0.00001f;  // degrees inside a limit when held there
  static constexpr float kEdgeZone = 0.2f;         // fraction of the screen width at each side
  static constexpr float kEdgeAcceleration = 75;   // pixels a second, per second
  static constexpr float kEdgeSpeedCap = 150;      // pixels a second
  static constexpr float kLandPitchLimit = 25;     // degrees
  static constexpr float kSwimStopDelay = 0.4f;    // seconds of game time after the lift
  static constexpr float kDriftSpeed = 0.8f;       // units a second, along the arms' forward
  static constexpr int kUnderwaterLevel = 8;

  float mouseLookSpeed = 1;
  engine::Ref<engine::SceneObject> arms;         // set-up: pitched by the control
  float currentXSpeed = 0;                       // yaw speed, pixels a second
  float currentYSpeed = 0;                       // pitch speed, pixels a second
  engine::Ref<engine::SceneObject> M_GunCamear;  // "Arms/GunCamera", found at start
  float speed = 0;                               // swim drift speed under water
  engine::Ref<MouseSteering> _mouseMoveMainCamera;
  engine::Ref<engine::Animator> anim;
  engine::AnimatorStateInfo animatorInfo;
  engine::Ref<engine::ui::Joystick> etcjoy;
  engine::Ref<engine::SceneObject> Yuyaogan;
  float _yuSpeed = 0.06f;  // share of the way to the leader the gun closes each frame
  float speet = 1;
  engine::Ref<engine::render::ParticleSystem> particle;  // set-up: the swimmer's bubbles
  bool isMove = false;

  static void Describe(engine::FieldList<CameraControl>& f);

  // Maps an angle read back in [0, 360) to (-180, 180].
  static float ClampAngle(float angle);

  // Rotates the gun to local (-58, 0, 0) and backs the gun camera to local Z 2, both over
  // 1 s easing out along a sine; action (may be empty) runs when the camera arrives.
  void GameExit(std::function<void()> action) override;

  void Start() override;
  void Update() override;
  void OnContact(engine::Collider& other) override;

 private:
  bool UnderwaterStage();
  void StartUnderwater();
  // land (land_turning.cpp)
  void FollowFingerOnLand(const FingerState& finger, float frameTime);
  void TurnOnLand(float frameTime);
  void HoldPitchInside();
  void HoldYawInside();
  // underwater (swimming.cpp)
  void FollowLeader();
  bool SteeredWithoutFinger() const;
  void SwimWhileHeld();
  engine::Routine SwimStop();

  bool dying_ = false;  // the death move has started
};

}  // namespace shooting
