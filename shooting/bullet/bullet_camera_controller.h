#pragma once
// BulletCameraController: the slow-motion follow shot, on the bullet's "SlowCamera" rig
// (registered "BulletCameraController"). When the rig is shown it starts the flight
// particles, spins the bullet model to local (0, 0, 100) and rolls the follow camera to
// (0, 0, -100) over 0.02 s of game time each, and widens the camera from 60 to 80 degrees
// over 0.01 s; at a time scale of 0.01 those last seconds of real time. Hiding the rig stops
// the particles and the tweens.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::render {
class Camera;
class ParticleSystem;
}  // namespace engine::render

namespace shooting {

class BulletCameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::render::ParticleSystem> pas;  // set-up: the flight particles
  engine::Ref<engine::SceneObject> bulletObj;       // set-up: the bullet model it shows
  engine::Ref<engine::render::Camera> CameraClone;  // set-up: the camera that follows it

  static void Describe(engine::FieldList<BulletCameraController>& f);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace shooting
