/*
 * Runs a shot from the moment the pool hands the bullet out until it goes back. OnEnable reads the
 * weapon's power, finds the weapon and starts the lifetime; Active then sorts the shot by what the
 * aim hit and either ends it, applies the hit at once or starts the slow flight. OnDisable is the
 * common way out: it puts back the cameras, the gun layers and the time scale, so an ending mainly
 * has to switch the object inactive.
 */
#include "shooting/bullet/bullet_script.h"

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "shooting/gun_layers.h"
#include "shooting/weapon/weapon_script.h"

namespace shooting {
namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsScenery(const engine::SceneObject& o) { return o.CompareTag("sceneobj") || o.CompareTag("rock"); }
// The same three tests as the steps of ApplyHit; a new kind of animal collider needs both.
bool IsAnimal(const engine::SceneObject& o) {
  return o.Name() == "head" || o.CompareTag("Enemy") || o.CompareTag("Bird");
}

}  // namespace

void BulletScript::Describe(engine::FieldList<BulletScript>& f) {
  f.Field("destroyAfter", &BulletScript::destroyAfter);
  f.Field("ShowSlowCamera", &BulletScript::ShowSlowCamera);
  f.Field("SlowCamera", &BulletScript::SlowCamera);
  f.Field("bulletObj", &BulletScript::bulletObj);
  f.Field("jian", &BulletScript::jian);
  f.Field("bulletprefub", &BulletScript::bulletprefub);
  f.Field("normalshot", &BulletScript::normalshot);
  f.Field("groundshot", &BulletScript::groundshot);
  f.Field("bulletfly", &BulletScript::bulletfly);
  f.Method("Close", &BulletScript::Close);
}

// Each time the pool hands the bullet out.
void BulletScript::OnEnable() {
  core::GameManager* game = core::GameManager::Instance();
  // Fixed for the whole shot: a weapon change after this does not alter the damage. A fraction is
  // cut off, so 45.7 becomes 45, and with no weapon or no data the hit deals 0.
  Power = game->nowWeapon && game->nowWeapon->mData ? static_cast<int>(game->nowWeapon->mData->power) : 0;
  engine::World& world = engine::World::Current();
  engine::SceneObject* sr = world.Find("SR");
  _weaponScript.Reset(sr ? sr->GetComponent<WeaponScript>() : nullptr);
  if (_weaponScript) _weaponScript->isCamera = false;  // the layers come back when this bullet ends
  float lifetime = destroyAfter;
  if (ShowSlowCamera) {
    lifetime *= 4;
    if (bulletObj) bulletObj->GetTransform().SetLocalRotation({});
    if (!CameraClone && SlowCamera && bulletObj)
      CameraClone.Reset(world.Instantiate(*SlowCamera, bulletObj.Get()));
    Show(CameraClone, true);
  }
  if (!hitfx)
    if (engine::SceneObject* light = world.Find("ShowModelLight"); light && light->ChildCount() > 0)
      hitfx.Reset(light->Child(0));
  StartRoutine(Lifetime(lifetime));
}

void BulletScript::Active(engine::Vector3 pos, engine::Collider* collider, bool sr, float influenceLength,
                          engine::Transform& guntrans, const engine::RaycastHit& aimHit) {
  StopFlight();
  // Stored before the branches, since ApplyHit, Alarm and Update read these members later.
  hit = aimHit;
  influenceLength_ = influenceLength;
  if (!collider) {
    if (_weaponScript && _weaponScript->gunCamera) ShowGunLayers(*_weaponScript->gunCamera);
    engine::time::SetScale(1);
    Show(SlowCamera, false);
    Show(jian, false);
    return;  // stays where the weapon placed it until its lifetime ends
  }
  const engine::SceneObject& target = collider->GetObject();
  // Scenery is tested before animals, so a collider named "head" but tagged "rock" gives dust and
  // no damage.
  if (IsScenery(target)) {
    engine::time::SetScale(1);
    Show(SlowCamera, false);
    Show(jian, false);
    PlayOnParent(groundshot);
    GetObject().SetActive(false);
    HitScenery(pos);
    return;
  }
  Show(jian, true);
  if (!IsAnimal(target)) {
    engine::time::SetScale(1);
    Show(SlowCamera, false);
    GetObject().SetActive(false);
    return;
  }
  if (sr) {
    StartSlowMotion();
    Fly(pos, guntrans);
  } else {
    ApplyHit(collider);  // once: the bullet is back in the pool, so no flight follows
  }
}

// Does nothing when no flight runs, so Active, Close and OnDisable can each call it.
void BulletScript::StopFlight() {
  if (flight_) flight_->Kill();
  flight_.reset();
}

void BulletScript::Close() {
  StopFlight();
  engine::time::SetScale(1);
  GetObject().SetActive(false);
  // The player belongs to the parent, so this also cuts a sound that another bullet of the same
  // parent started there.
  if (engine::audio::AudioSource* player = ParentPlayer()) player->Stop();
  StopDust();
}

// The flight ends early when what it was about is gone.
void BulletScript::Update() {
  if (slowMotion_ && (!_weaponScript || !hit.collider)) Close();
}

void BulletScript::OnDisable() {
  StopFlight();
  RestoreCameras();
  if (ShowSlowCamera)
    if (engine::SceneObject* model = GetObject().Find("子弹")) model->SetActive(false);
  Show(SlowCamera, false);
  if (_weaponScript) {
    if (_weaponScript->gunCamera) ShowGunLayers(*_weaponScript->gunCamera);
    _weaponScript->isCamera = true;
  }
  // Left set, it would let Update close the next shot early whenever that one has no target
  // collider.
  slowMotion_ = false;
  engine::time::SetScale(1);
}

ENGINE_REGISTER_COMPONENT(BulletScript);

}  // namespace shooting
