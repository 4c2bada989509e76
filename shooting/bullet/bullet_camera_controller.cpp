/*
 * Runs the shot from the enable and disable hooks: OnEnable puts the model and camera back to a
 * fixed start pose and starts tweens from it, and OnDisable ends whatever is still running. Each
 * of the three references may be unset, and its part is then skipped.
 */
#include "shooting/bullet/bullet_camera_controller.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"

namespace shooting {
namespace {

constexpr float kSpinSeconds = 0.02f;
constexpr float kWidenSeconds = 0.01f;

}  // namespace

void BulletCameraController::Describe(engine::FieldList<BulletCameraController>& f) {
  f.Field("pas", &BulletCameraController::pas);
  f.Field("bulletObj", &BulletCameraController::bulletObj);
  f.Field("CameraClone", &BulletCameraController::CameraClone);
}

void BulletCameraController::OnEnable() {
  if (pas) pas->Play();
  if (bulletObj) {
    engine::Transform& model = bulletObj->GetTransform();
    // Reset first, since the last showing left the model turned; without it a second spin would
    // start at its own end angle and show no motion.
    model.SetLocalPosition({});
    model.SetLocalRotation({});
    engine::tween::LocalRotate(model, {0, 0, 100}, kSpinSeconds);
  }
  if (CameraClone) {
    engine::render::Camera* camera = CameraClone.Get();
    engine::Transform& follow = camera->GetTransform();
    follow.SetLocalEulerAngles({0, -10.6f, 0});
    follow.SetLocalPosition({1, 0, -4});
    camera->fieldOfView = 60;
    engine::tween::LocalRotate(follow, {0, 0, -100}, kSpinSeconds);
    // Linear easing makes the widening even: from 60 to 80 over 0.01 s, it stands at 70 after
    // 0.005 s. The lambdas hold the raw camera pointer, so the tween must not outlive the camera.
    engine::tween::To<float>([camera] { return camera->fieldOfView; },
                             [camera](float v) { camera->fieldOfView = v; }, 80, kWidenSeconds, camera)
        ->SetEase(engine::Ease::Linear);
  }
}

void BulletCameraController::OnDisable() {
  if (pas) pas->Stop();
  if (bulletObj) engine::tween::KillTweensOf(bulletObj.Get());
  if (CameraClone) {
    // Two kills, because the roll turns the camera's object while the widening was started with
    // the camera component as its target.
    engine::tween::KillTweensOf(&CameraClone->GetObject());
    engine::tween::KillTweensOf(CameraClone.Get());
  }
}

ENGINE_REGISTER_COMPONENT(BulletCameraController);

}  // namespace shooting
