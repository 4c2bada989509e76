#pragma once
// BulletScript: one shot of the weapon, taken from core::GameObjectPool ("Bullet_Prefab") and
// handed the aim hit by WeaponScript through Active. It decides by the hit collider:
//   nothing          stays where the weapon placed it until its lifetime ends;
//   tag "sceneobj" or "rock"   dust at the target point, back to the pool at once;
//   name "head", tag "Enemy" or "Bird"   an animal: a rifle bullet flies in slow motion
//                    (time scale kSlowTimeScale, the follow camera SlowCamera) and hits on
//                    arrival; any other bullet hits at once (once: its flight shows nothing);
//   anything else    back to the pool at once.
// A hit deals Power (2 x Power on a collider named "head"), shows a combat-text number,
// alarms the animals within the weapon's influenceLength (attackRatio 50 or more charge, the
// others flee) and returns the bullet to the pool.
//
// Sounds play on the sound player of the bullet's parent, "BulletPool".
//
// Slow motion ends, with the time scale back to 1 and the muted cameras restored, whenever
// the bullet goes inactive or away: arrival, lifetime end, Close(), the pool's closing, the
// bullet destroyed; and the bullet closes itself when its weapon or its target is destroyed
// during the flight (the gun changed, the stage scene reloaded).

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Collider;
class Transform;
namespace audio {
class AudioSource;
}
namespace render {
class Camera;
}
}  // namespace engine

namespace hunt {
class BirdBase;
}

namespace shooting {

class WeaponScript;

class BulletScript : public engine::Behaviour {
 public:
  static constexpr float kSlowTimeScale = 0.01f;
  static constexpr float kFlightSecondsPerUnit = 0.001f;  // game seconds
  static constexpr float kHeadDrop = 0.25f;               // the combat number sits this far under the hit

  float destroyAfter = 1;  // game seconds of a launch's life (4x with ShowSlowCamera)
  int Power = 0;
  bool ShowSlowCamera = false;                    // set-up
  engine::Ref<engine::SceneObject> SlowCamera;    // set-up: the follow rig (BulletCameraController)
  engine::Ref<engine::SceneObject> CameraClone;   // the rig's copy with ShowSlowCamera
  engine::Ref<engine::SceneObject> bulletObj;     // set-up: the bullet model
  engine::Ref<engine::SceneObject> jian;          // set-up: the flight marker
  engine::Ref<engine::SceneObject> bulletprefub;  // set-up: a bullet stuck in a bird
  engine::Ref<WeaponScript> _weaponScript;
  std::vector<int> cmsCullingMasks;
  std::vector<engine::Ref<engine::render::Camera>> cms;
  std::shared_ptr<engine::audio::AudioClip> normalshot, groundshot, bulletfly;  // set-up
  engine::Ref<engine::SceneObject> hitfx;  // first child of "ShowModelLight"
  engine::RaycastHit hit;

  static void Describe(engine::FieldList<BulletScript>& f);

  // Launches toward pos (world). collider: the aim hit's (may be null); sr: a sniper rifle;
  // influenceLength: the alarm radius, units; guntrans: the gun camera.
  void Active(engine::Vector3 pos, engine::Collider* collider, bool sr, float influenceLength,
              engine::Transform& guntrans, const engine::RaycastHit& hit);
  // Stops the bullet at once: no flight, time scale 1, back to the pool, sounds and dust stop.
  void Close();

  bool InSlowMotion() const { return slowMotion_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StopFlight();  // kills the slow flight's tween, if one runs
  // bullet_flight.cpp
  void StartSlowMotion();
  void Fly(engine::Vector3 target, engine::Transform& guntrans);
  engine::Routine MoveTo(engine::Vector3 target, float seconds);
  void HitScenery(engine::Vector3 target);
  void StopDust();
  void RestoreCameras();
  engine::Routine Lifetime(float seconds);
  // bullet_hit.cpp
  void ApplyHit(engine::Collider* collider);
  void Alarm(const engine::Component& hitAnimal) const;
  void StickInto(hunt::BirdBase& bird) const;
  engine::audio::AudioSource* ParentPlayer() const;
  void PlayOnParent(const std::shared_ptr<engine::audio::AudioClip>& clip) const;

  float influenceLength_ = 0;
  bool slowMotion_ = false;
  engine::TweenPtr flight_;
};

}  // namespace shooting
