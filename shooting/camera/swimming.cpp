// The underwater half of the aim controller: the gun follows the leader, a held finger
// speeds up the joystick and the swim, a lifted one lets the leader drift on.

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/joystick.h"
#include "shooting/camera/camera_control.h"
#include "shooting/camera/mouse_steering.h"
#include "shooting/camera/swim_leader.h"

namespace shooting {
namespace {

constexpr const char* kSwimState = "Take 001 0";
constexpr float kJoystickTopSpeed = 4;
constexpr float kJoystickSpeedStep = 0.1f;  // per frame
constexpr float kSwimPlaybackTop = 5;
constexpr float kSwimPlaybackStep = 0.1f;  // per frame
constexpr float kSwimPlaybackRest = 1;

bool InSwimState(const engine::Animator& animator) {
  return animator.GetCurrentAnimatorStateInfo(0).IsName(kSwimState);
}

}  // namespace

void CameraControl::FollowLeader() {
  if (!Yuyaogan) return;
  engine::Transform& t = GetTransform();
  const engine::Transform& leader = Yuyaogan->GetTransform();
  t.SetPosition(engine::Vector3::Lerp(t.Position(), leader.Position(), _yuSpeed));
  t.SetRotation(engine::Quaternion::Lerp(t.Rotation(), leader.Rotation(), _yuSpeed));
}

// The keys or a gamepad's stick swim as a held finger does.
bool CameraControl::SteeredWithoutFinger() const {
  const SwimLeader* leader = Yuyaogan ? Yuyaogan->GetComponent<SwimLeader>() : nullptr;
  return leader && leader->SteeredWithoutFinger();
}

void CameraControl::SwimWhileHeld() {
  engine::SceneObject* first = GetObject().Child(0);
  engine::SceneObject* swimmer = first ? first->Child(2) : nullptr;
  if (!swimmer || !swimmer->ActiveSelf()) return;
  isMove = true;
  if (etcjoy) {
    if (etcjoy->speed == 0) etcjoy->speed = 1;
    if (etcjoy->speed < kJoystickTopSpeed) {
      etcjoy->speed = std::min(etcjoy->speed + kJoystickSpeedStep, kJoystickTopSpeed);
      if (anim && InSwimState(*anim))
        anim->speed = std::min(anim->speed + kSwimPlaybackStep, kSwimPlaybackTop);
    }
  }
  if (anim) anim->SetBool("MoveBool", true);
}

engine::Routine CameraControl::SwimStop() {
  co_await engine::WaitSeconds{kSwimStopDelay};
  if (!isMove) co_return;
  if (_mouseMoveMainCamera) _mouseMoveMainCamera->Dir = MouseSteering::MouseDirection::Null;
  if (anim && InSwimState(*anim)) anim->speed = std::max(kSwimPlaybackRest, anim->speed - kSwimPlaybackStep);
  if (etcjoy) etcjoy->speed = 0;
  speed = kDriftSpeed;
  if (Yuyaogan) {
    engine::Transform& leader = Yuyaogan->GetTransform();
    const engine::Vector3 forward = arms ? arms->GetTransform().Forward() : GetTransform().Forward();
    leader.SetPosition(leader.Position() + forward * (speed * engine::time::Delta()));
  }
  currentXSpeed = 0;
  currentYSpeed = 0;
}

}  // namespace shooting
