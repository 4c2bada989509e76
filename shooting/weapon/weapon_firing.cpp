// Firing: the cost of a shot, single bullets, SMG bursts and shotgun pellets.

#include "core/assets/game_object_pool.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "shooting/bullet/bullet_script.h"
#include "shooting/weapon/weapon_script.h"

namespace shooting {
namespace {

engine::SceneObject* BulletParent() { return core::GameManager::Instance()->GetObject().Find("BulletPool"); }

}  // namespace

// Takes one round per pull, whatever the type: a burst or a spread of pellets costs the same as a
// single bullet. The check that a round is left sits in PullTrigger, so a new caller has to make
// it too.
void WeaponScript::Fire() {
  core::GameManager* game = core::GameManager::Instance();
  if (!game->InfinitiAmmo) game->SetBulletNumber(game->BulletNumber() - 1);
  core::AudioManager::Instance()->PlaySound(core::AudioType::水下开枪, 1);
  switch (weaponType) {
    case data::WeaponType::ShotGun:
      if (animator) animator->Play("AimShoot", 0, 0);
      Flash();
      StartRoutine(Pellets());
      break;
    case data::WeaponType::SMG:
      StartRoutine(Burst());
      // Burst plays the animation and the flash itself, once per bullet, which is why neither is
      // started here.
      break;
    case data::WeaponType::Pistol:
    case data::WeaponType::SR:
      if (animator) animator->Play("AimShoot", 0, 0);
      Flash();
      LaunchOne();
      break;
  }
}

void WeaponScript::Flash() {
  if (fireParticle) fireParticle->Restart();
}

engine::Quaternion WeaponScript::CameraRotation() const {
  return gunCamera ? gunCamera->GetTransform().Rotation() : GetTransform().Rotation();
}

// Takes a bullet from the pool, puts it under the pool's parent, makes sure it is active and only
// then hands it the shot. The aim hit comes in as a parameter because pellets pass the one saved
// at the pull, while single bullets pass the current one.
void WeaponScript::LaunchBullet(engine::Vector3 position, engine::Quaternion rotation,
                                const engine::RaycastHit& aim, engine::Vector3 target) {
  if (!item_bullet) {
    engine::log::Error("weapon: no bullet template (" + GetObject().Name() + ")");
    return;
  }
  engine::SceneObject* bullet =
      core::GameObjectPool::Instance()->CreateObject(*item_bullet, position, rotation);
  if (!bullet) return;
  if (engine::SceneObject* parent = BulletParent()) bullet->SetParent(parent, true);
  // A fresh copy of the (inactive) template starts inactive; a reused one is already out.
  if (!bullet->ActiveSelf()) bullet->SetActive(true);
  auto* script = bullet->GetComponent<BulletScript>();
  if (!script || !gunCamera) return;
  // Without weapon data the influence length is 0. The sniper flag and the gun camera's transform
  // go along with the hit.
  script->Active(target, aim.collider.Get(), weaponType == data::WeaponType::SR,
                 mData ? mData->influenceLength : 0, gunCamera->GetTransform(), aim);
}

void WeaponScript::LaunchOne() {
  // Taken once, so the start position and the bullet's destination agree on the same point.
  const engine::Vector3 target = TargetPoint();
  LaunchBullet(LaunchPosition(target), CameraRotation(), hit, target);
}

// Each bullet goes through LaunchOne and so reads the hit of its own moment: moving the aim during
// a burst spreads the bullets. The wait follows the last bullet too, so with autoFireNum 3 the
// flag stays up for three intervals, and FollowFinger keeps the zoom that long.
engine::Routine WeaponScript::Burst() {
  isAutoFireing = true;
  for (int shot = 0; shot < autoFireNum; ++shot) {
    engine::log::Info("Shoot");
    if (animator) animator->Play("AimShoot", 0, 0);
    Flash();
    LaunchOne();
    co_await engine::WaitSeconds{kBurstInterval};
  }
  isAutoFireing = false;
}

// Every pellet carries the aim hit of the pull, so K pellets at an animal deal K x Power.
engine::Routine WeaponScript::Pellets() {
  // Copied before the first wait, because Update overwrites hit each frame while the pellets are
  // still leaving.
  const engine::RaycastHit aim = hit;
  const engine::Vector3 target = TargetPoint();
  for (size_t i = 0; i < shotGunBulletPosList.size(); ++i) {
    // An empty slot launches nothing but still uses up its frame.
    engine::SceneObject* point = shotGunBulletPosList[i].Get();
    if (point) {
      // The first point keeps its own rotation, giving one unscattered pellet; the others get a
      // random pitch and yaw within the spread limits.
      if (i > 0)
        point->GetTransform().SetLocalEulerAngles(
            {engine::random::RangeFloat(bulletSpawnPointMinRotation, bulletSpawnPointMaxRotation),
             engine::random::RangeFloat(bulletSpawnPointMinRotation, bulletSpawnPointMaxRotation), 0});
      LaunchBullet(point->GetTransform().Position(), point->GetTransform().Rotation(), aim, target);
    }
    // One slot per frame: eight points take eight frames, though all aim at the target saved
    // above.
    co_await engine::NextFrame{};
  }
}

}  // namespace shooting
