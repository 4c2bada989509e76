// The weapon's frame: aim ray, scope, trigger and sway.

#include <algorithm>

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/window/screen.h"
#include "shooting/finger.h"
#include "shooting/gun_layers.h"
#include "shooting/hunter_yaw.h"
#include "shooting/weapon/weapon_script.h"

namespace shooting {
namespace {

bool InState(const engine::Animator* animator, std::string_view state) {
  return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

void ShowObject(engine::Component* component, bool shown) {
  if (component) component->GetObject().SetActive(shown);
}

}  // namespace

// The ray is cast first so that targeting, and a shot fired further down, use this frame's hit.
// Targeting goes on while the screen is locked; scope and trigger do not. FollowFinger runs before
// PullTrigger, so on the lift frame the scope is already being put away when the shot is decided.
void WeaponScript::Update() {
  CastAimRay();
  if (hit && CanAim())
    Target(*hit.collider);
  else
    Untarget();
  if (core::GameManager::Instance()->CantMoveScreen) return;
  const FingerState& finger = Finger::Current();
  FollowFinger(finger);
  if (finger.lifted) PullTrigger();
}

void WeaponScript::CastAimRay() {
  // A sniper rifle aims through the gun camera; the other types aim through the main camera.
  engine::render::Camera* through = weaponType == data::WeaponType::SR ? gunCamera.Get() : maincamera.Get();
  if (!through || !gunCamera) {
    // Clearing the hit drops the old target in Update and makes TargetPoint fall back to the ray's
    // direction.
    hit = {};
    return;
  }
  engine::Vector3 screenPoint{static_cast<float>(engine::screen::Width() / 2),
                              static_cast<float>(engine::screen::Height() / 2), 0};
  // With a red dot the ray goes through the dot as the gun camera sees it, so the aim follows the
  // sight when the gun sways.
  if (weaponType != data::WeaponType::SR && redpoint)
    screenPoint = gunCamera->WorldToScreenPoint(redpoint->GetTransform().Position());
  ray = through->ScreenPointToRay(screenPoint);
  engine::physics::Raycast(ray.origin, ray.direction, hit, kAimDistance, engine::kAllLayers);
}

// Reloading, a shot animation still playing, or any game state but Battle blocks aiming, and with
// it the scope and the target mark.
bool WeaponScript::CanAim() const {
  return !isReloading && !InState(animator, "AimShoot") &&
         core::GameManager::Instance()->gameState == core::GameState::Battle;
}

// Runs each frame the screen is not locked, so the scope also drops when CanAim turns false under
// a held finger, for example when a reload starts.
void WeaponScript::FollowFinger(const FingerState& finger) {
  isAiming = finger.held && CanAim();
  if (isAiming) {
    ShowScope(true);
    if (gunCamera) HideGunLayers(*gunCamera);
    if (aimFOVLerp && gunCamera) {
      BlendFov(aimFOV);
      gunCamera->GetTransform().SetLocalPosition(kAimingCameraPosition);
    }
  } else {
    // While a bullet is out (isCamera false) the bullet gives the layers back when it ends.
    if (isCamera && gunCamera) ShowGunLayers(*gunCamera);
    ShowScope(false);
    // During a burst the zoom is left alone; the blend back resumes when Burst clears the flag.
    if (aimFOVLerp && !isAutoFireing) BlendFov(defaultFov);
  }
  if (animator) animator->SetBool("Aim", isAiming);
}

void WeaponScript::ShowScope(bool shown) {
  if (shown) SetSRCameraFOV();
  ShowObject(SRCamera.Get(), shown);
  ShowObject(_canvas.Get(), shown);
}

void WeaponScript::BlendFov(float toward) {
  if (!gunCamera) return;
  // Closes a share of the remaining gap each frame. With fovSpeed 10 and a 0.02 s frame the share
  // is 0.2, so going from 60 toward 20 the first step lands on 52.
  gunCamera->fieldOfView =
      engine::mathf::Lerp(gunCamera->fieldOfView, toward, fovSpeed * engine::time::Delta());
}

// Letting go fires only if the scope had fully risen, judged by the animator's current state and
// not by the "Aim" flag, which FollowFinger has just cleared. Released at 0.3 of the raise, "Back"
// starts at 0.7, so the gun comes down from the same height. Past 1, an empty magazine just lowers
// the gun.
void WeaponScript::PullTrigger() {
  if (animator) {
    engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (state.IsName("Aim")) {
      if (state.normalizedTime < 1)
        animator->Play("Back", 0, 1 - state.normalizedTime);  // the scope comes down from where it was
      else if (core::GameManager::Instance()->BulletNumber() <= 0)
        animator->SetBool("Aim", false);
      else
        Fire();
    }
  }
  if (mData) BulletNum = mData->bulletCount;
  ShowBulletCount();
}

void WeaponScript::ShowBulletCount() {
  core::EventCenter::Broadcast<int, int>(core::EventTypeEnum::Text_BulletNumByString,
                                         core::GameManager::Instance()->BulletNumber(), BulletNum);
}

void WeaponScript::LateUpdate() {
  if (!weaponSway) return;
  // The finger's movement in the units of the "Mouse X" / "Mouse Y" axes (pixels x 0.1).
  const engine::Vector2 move = Finger::Current().delta * 0.1f;
  // The gun lags behind the drag, hence the minus signs. A 30 pixel move is 3 axis units; with
  // swayAmount 0.02 that gives -0.06, then limited to maxSwayAmount either way. With no movement
  // the target is the rest position.
  const engine::Vector3 target =
      engine::Vector3{std::clamp(-move.x * swayAmount, -maxSwayAmount, maxSwayAmount),
                      std::clamp(-move.y * swayAmount, -maxSwayAmount, maxSwayAmount), 0} +
      initialSwayPosition;
  engine::Transform& gun = GetTransform();
  gun.SetLocalPosition(
      engine::Vector3::Lerp(gun.LocalPosition(), target, engine::time::Delta() * swaySmoothValue));
}

engine::Vector3 WeaponScript::TargetPoint() const { return hit ? hit.point : ray.direction * kMissDistance; }

// Steps to the point ahead of the hunter, then the same distance back, directly away from the
// target, so the start lies on the line from target through that point. From (0, 2, 0) at yaw 0
// with the target at (0, 2, 105), ahead is (0, 2, 5) and the result is (0, 2, 0) again.
engine::Vector3 WeaponScript::LaunchPosition(engine::Vector3 target) const {
  const engine::Vector3 from = gunCamera ? gunCamera->GetTransform().Position() : GetTransform().Position();
  const engine::Vector3 ahead = AheadOfHunter(from);
  return ahead + (ahead - target).Normalized() * kShotLead;
}

}  // namespace shooting
