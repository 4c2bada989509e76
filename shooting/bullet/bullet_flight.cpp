// The bullet's flight at an animal, slow motion, the scenery dust and the lifetime.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "shooting/bullet/bullet_script.h"
#include "shooting/hunter_yaw.h"

namespace shooting {

void BulletScript::StartSlowMotion() {
  RestoreCameras();
  if (engine::SceneObject* eye = engine::World::Current().FindWithTag("MainCamera");
      eye && eye->ChildCount() > 1)
    for (engine::render::Camera* camera :
         eye->Child(1)->GetComponentsInChildren<engine::render::Camera>(true)) {
      cms.emplace_back(camera);
      cmsCullingMasks.push_back(camera->cullingMask);
      camera->cullingMask = 0;
    }
  PlayOnParent(bulletfly);
  engine::time::SetScale(kSlowTimeScale);
  if (SlowCamera) SlowCamera->SetActive(true);
  slowMotion_ = true;
}

void BulletScript::Fly(engine::Vector3 target, engine::Transform& guntrans) {
  engine::Transform& self = GetTransform();
  self.SetPosition(AheadOfHunter(guntrans.Position()));
  self.LookAt(target);
  StartRoutine(MoveTo(target, engine::Vector3::Distance(self.Position(), target) * kFlightSecondsPerUnit));
}

// From the next frame on, the first one that runs at the slow time scale: this frame's time
// was measured before the scale changed and would carry the bullet 0.02 s of its way at once.
engine::Routine BulletScript::MoveTo(engine::Vector3 target, float seconds) {
  co_await engine::NextFrame{};
  flight_ = engine::tween::Move(GetTransform(), target, seconds);
  flight_->SetEase(engine::Ease::Linear).OnComplete([this] { ApplyHit(hit.collider.Get()); });
}

void BulletScript::HitScenery(engine::Vector3 target) {
  if (!hitfx) return;
  hitfx->GetTransform().SetPosition(target);
  hitfx->SetActive(true);
  for (engine::render::ParticleSystem* dust :
       hitfx->GetComponentsInChildren<engine::render::ParticleSystem>(true))
    dust->Restart();
}

void BulletScript::StopDust() {
  if (!hitfx) return;
  for (engine::render::ParticleSystem* dust :
       hitfx->GetComponentsInChildren<engine::render::ParticleSystem>(true))
    dust->Stop();
}

// Cameras destroyed meanwhile are skipped.
void BulletScript::RestoreCameras() {
  for (size_t i = 0; i < cms.size() && i < cmsCullingMasks.size(); ++i)
    if (cms[i]) cms[i]->cullingMask = cmsCullingMasks[i];
  cms.clear();
  cmsCullingMasks.clear();
}

engine::Routine BulletScript::Lifetime(float seconds) {
  co_await engine::WaitSeconds{seconds};
  GetObject().SetActive(false);
}

}  // namespace shooting
