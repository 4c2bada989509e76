#pragma once
// WeaponScript: the weapon inside a gun object (registered "WeaponScript", on the object named
// "SR" of every gun template; the bullets find it by that name).
//
// Every frame, in this order:
//   1. the aim ray: a sniper rifle looks through the gun camera's screen centre, the other
//      types through the point where the gun camera sees the red dot, on maincamera; cast
//      kAimDistance against every layer into `ray` and `hit`;
//   2. targeting: an animal under the cross-hair shows its name and description on the HUD
//      (core::BattlePanelBase::instance) and opens its health bar, while the state is Battle
//      and the gun is neither reloading nor in "AimShoot";
//   3. nothing more while GameManager.CantMoveScreen is set;
//   4. the scope follows the finger (shooting/finger.h): up while held (scope camera and
//      overlay shown, layers 9 and 13 hidden from the gun camera, zoom toward aimFOV);
//      the scope camera draws over the whole screen, so it is what the player sees while
//      the scope is up: it shows aimFOV from its first frame, magnified against the
//      defaultFov of the lowered gun;
//   5. the trigger, on the frame the finger lifts: an "Aim" not yet played through reverses
//      into "Back" with no shot; with no bullets the scope only drops; otherwise it fires.
// After all updates the gun sways with the finger's movement when weaponSway is set.
//
// Firing costs one bullet (unless GameManager.InfinitiAmmo), whatever the type: a pistol or
// rifle launches one bullet, an SMG a burst of autoFireNum 0.06 s apart, a shotgun one pellet
// per spawn point of shotGunBulletPosList, one a frame. Every bullet carries the same aim hit.
// Bullets come from core::GameObjectPool made from item_bullet ("Bullet_Prefab") and live
// under the game controller's child "BulletPool".
//
// The animation events of the gun's clips call SetSRCameraFOV, PlayWeaponFireAudio(n),
// PlayWeaponAudioSource(n) (1 reload, 2 chamber, 3 aim, else the shot) and AnimationCheck.
//
// At creation the weapon starts the ambience (水下环境 at pitch 3) and the stage music (BGM1,
// BGM2 under water) as loops; both players go quiet when the gun object goes inactive.

#include <vector>

#include "core/views/weapon_script_base.h"
#include "data/weapon_type.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/ray.h"
#include "engine/time/routine.h"
#include "hunt/animals/animal_interfaces.h"

namespace engine {
class Collider;
namespace audio {
class AudioSource;
}
namespace render {
class Camera;
class ParticleSystem;
}  // namespace render
namespace ui {
class Canvas;
}
}  // namespace engine

namespace shooting {

struct FingerState;

class WeaponScript : public core::WeaponScriptBase {
 public:
  static constexpr float kAimDistance = 1000;     // metres the aim ray reaches
  static constexpr float kMissDistance = 10000;   // how far a shot at nothing is aimed
  static constexpr float kBurstInterval = 0.06f;  // game seconds between SMG shots
  static inline const engine::Vector3 kAimingCameraPosition{0.0007f, -0.015f, 0.125f};

  engine::Ref<engine::Animator> animator;  // found on this object at creation
  data::WeaponType weaponType = data::WeaponType::Pistol;
  bool isAiming = false;
  bool isReloading = false;
  engine::Ref<engine::render::Camera> SRCamera;    // set-up: the scope camera
  engine::Ref<engine::render::Camera> maincamera;  // set-up: aims the types other than SR
  engine::Ref<engine::ui::Canvas> _canvas;         // set-up: the scope overlay
  float fovSpeed = 15;
  float defaultFov = 40;
  bool aimFOVLerp = false;                                   // set-up
  float aimFOV = 20;                                         // set-up
  bool weaponSway = false;                                   // set-up
  engine::Ref<engine::render::ParticleSystem> fireParticle;  // set-up: the muzzle flash
  float swayAmount = 0.02f;
  float maxSwayAmount = 0.06f;
  float swaySmoothValue = 4;
  engine::Vector3 initialSwayPosition;
  bool autoFire = false;  // set-up
  int autoFireNum = 0;    // set-up: shots in one SMG burst
  bool isAutoFireing = false;
  engine::Ref<engine::SceneObject> item_bullet;  // set-up: the bullet template (inactive)
  engine::Ref<engine::SceneObject> bulletSpawnPoint;
  float bulletForce = 400;
  std::vector<engine::Ref<engine::SceneObject>> shotGunBulletPosList;  // set-up: one per pellet
  float bulletSpawnPointMinRotation = -2;                              // degrees
  float bulletSpawnPointMaxRotation = 2;
  engine::Ray ray;
  engine::RaycastHit hit;
  int BulletNum = 0;
  engine::Ref<engine::audio::AudioSource> audioBGM;
  engine::Ref<engine::audio::AudioSource> audioBGM2;
  engine::Ref<hunt::IShowBloodUI> lasthitc;
  engine::Ref<hunt::IEnemyState> lastestate;
  engine::Ref<engine::SceneObject> redpoint;  // set-up

  static void Describe(engine::FieldList<WeaponScript>& f);

  void Reload() override;
  // The scope camera takes aimFOV, the aim's full zoom.
  void SetSRCameraFOV();
  void PlayWeaponFireAudio(float _num);
  void PlayWeaponAudioSource(float _num) { PlayWeaponFireAudio(_num); }
  void AnimationCheck();

  // Where a bullet at target point T starts: 5 units ahead of the gun camera along the
  // hunter's yaw, then 5 back toward the camera along the line from T (world units).
  engine::Vector3 LaunchPosition(engine::Vector3 target) const;
  // hit's point, or the aim direction x kMissDistance when nothing was hit.
  engine::Vector3 TargetPoint() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // aiming (weapon_aim.cpp)
  void CastAimRay();
  bool CanAim() const;
  void FollowFinger(const FingerState& finger);
  void ShowScope(bool shown);
  void BlendFov(float toward);
  void PullTrigger();
  void ShowBulletCount();
  // targeting (weapon_targeting.cpp)
  void Target(engine::Collider& collider);
  void Untarget();
  static void ClearHud();
  // firing (weapon_firing.cpp)
  void Fire();
  void Flash();
  engine::Quaternion CameraRotation() const;
  void LaunchOne();
  void LaunchBullet(engine::Vector3 position, engine::Quaternion rotation, const engine::RaycastHit& aim,
                    engine::Vector3 target);
  engine::Routine Burst();
  engine::Routine Pellets();
};

}  // namespace shooting
