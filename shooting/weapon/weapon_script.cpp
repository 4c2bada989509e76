/*
 * Registers the weapon component with the engine and runs its lifetime and animation events. Awake
 * loads the bullet count from the game manager's current weapon and starts two looping players,
 * which OnDisable silences; Start settles the weapon type and the rest position. The clips call
 * back by registered name to play sounds, zoom the scope camera and refresh isReloading. The HUD
 * is shared with the rest of the game, so it is cleared on both enable and disable.
 */
#include "shooting/weapon/weapon_script.h"

#include <string>

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "shooting/finger.h"
#include "shooting/weapon/weapon_sounds.h"

namespace shooting {
namespace {

// Pointer to an inherited field has the base class in its type, even when written through
// WeaponScript. Casting to this alias gives gunCamera the same owner class as the other registered
// fields.
template <class F>
using Member = F WeaponScript::*;

// A looping player for the weapon's lifetime, or none while effects are muted.
engine::audio::AudioSource* StartLoop(core::AudioType type, float pitch) {
  engine::audio::AudioSource* player = core::AudioManager::Instance()->PlaySound_(type, pitch);
  if (player) player->loop = true;
  return player;
}

void Silence(engine::Ref<engine::audio::AudioSource>& player) {
  // Deactivates the player's object but keeps the reference; an empty one, left by muted effects,
  // is skipped.
  if (player) player->GetObject().SetActive(false);
}

}  // namespace

void WeaponScript::Describe(engine::FieldList<WeaponScript>& f) {
  f.Field("gunCamera",
          static_cast<Member<engine::Ref<engine::render::Camera>>>(&core::WeaponScriptBase::gunCamera));
  f.Field("SRCamera", &WeaponScript::SRCamera);
  f.Field("maincamera", &WeaponScript::maincamera);
  f.Field("_canvas", &WeaponScript::_canvas);
  f.Field("fovSpeed", &WeaponScript::fovSpeed);
  f.Field("defaultFov", &WeaponScript::defaultFov);
  f.Field("aimFOVLerp", &WeaponScript::aimFOVLerp);
  f.Field("aimFOV", &WeaponScript::aimFOV);
  f.Field("weaponSway", &WeaponScript::weaponSway);
  f.Field("fireParticle", &WeaponScript::fireParticle);
  f.Field("swayAmount", &WeaponScript::swayAmount);
  f.Field("maxSwayAmount", &WeaponScript::maxSwayAmount);
  f.Field("swaySmoothValue", &WeaponScript::swaySmoothValue);
  f.Field("autoFire", &WeaponScript::autoFire);
  f.Field("autoFireNum", &WeaponScript::autoFireNum);
  f.Field("item_bullet", &WeaponScript::item_bullet);
  f.Field("bulletSpawnPoint", &WeaponScript::bulletSpawnPoint);
  f.Field("bulletForce", &WeaponScript::bulletForce);
  f.Field("shotGunBulletPosList", &WeaponScript::shotGunBulletPosList);
  f.Field("bulletSpawnPointMinRotation", &WeaponScript::bulletSpawnPointMinRotation);
  f.Field("bulletSpawnPointMaxRotation", &WeaponScript::bulletSpawnPointMaxRotation);
  f.Field("redpoint", &WeaponScript::redpoint);
  f.Method("Reload", &WeaponScript::Reload);
  f.Method("SetSRCameraFOV", &WeaponScript::SetSRCameraFOV);
  f.Method("PlayWeaponFireAudio", &WeaponScript::PlayWeaponFireAudio);
  f.Method("PlayWeaponAudioSource", &WeaponScript::PlayWeaponAudioSource);
  f.Method("AnimationCheck", &WeaponScript::AnimationCheck);
}

void WeaponScript::Awake() {
  animator.Reset(GetComponent<engine::Animator>());
  engine::World::Current().GetSystem<Finger>();  // reads the finger from the next frame on
  core::GameManager* game = core::GameManager::Instance();
  // Without a current weapon or its data, BulletNum stays 0 and the count is not shown here.
  if (game->nowWeapon && game->nowWeapon->mData) {
    BulletNum = game->nowWeapon->mData->bulletCount;
    ShowBulletCount();
    engine::log::Info("GameManager. else if" + std::to_string(BulletNum));
  }
  audioBGM2.Reset(StartLoop(core::AudioType::水下环境, 3));
  audioBGM.Reset(StartLoop(game->IsUnderwaterStage() ? core::AudioType::BGM2 : core::AudioType::BGM1, 1));
  isCamera = true;
}

void WeaponScript::Start() {
  // With no data, or with a type name that is not recognised, weaponType keeps its default,
  // Pistol.
  if (mData) {
    if (auto type = data::WeaponTypeFromName(mData->Type))
      weaponType = *type;
    else
      engine::log::Error("weapon: unknown weapon type (" + mData->Type + ")");
  }
  initialSwayPosition = GetTransform().LocalPosition();
}

void WeaponScript::OnEnable() { ClearHud(); }

void WeaponScript::OnDisable() {
  Silence(audioBGM);
  Silence(audioBGM2);
  ClearHud();
}

void WeaponScript::Reload() {
  if (animator) animator->Play("Reload", 0, 0);
}

void WeaponScript::SetSRCameraFOV() {
  if (SRCamera) SRCamera->fieldOfView = aimFOV;
}

void WeaponScript::PlayWeaponFireAudio(float _num) {
  core::GameManager* game = core::GameManager::Instance();
  // The current weapon decides the sound; this component's own id serves only when there is none.
  // For a weapon whose sound name is SR01, _num 2 plays SR01_上膛, and a name with no match plays
  // nothing.
  const int weaponId = game->nowWeapon ? game->nowWeapon->id : id;
  if (auto type = WeaponSound(weaponId, _num)) core::AudioManager::Instance()->PlaySound(*type, 1);
}

void WeaponScript::AnimationCheck() {
  if (!animator) return;
  engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  // A snapshot taken at the call, so a clip needs this event after it enters and after it leaves
  // either reload state.
  isReloading = state.IsName("Reload") || state.IsName("Reload 0");
}

ENGINE_REGISTER_COMPONENT(WeaponScript);

}  // namespace shooting
