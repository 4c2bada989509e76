/*
 * Each frame raises a distant animal's confidence and rewrites its navigation agent's acceleration
 * and turning speed, skipping whichever component the object lacks.
 */
#include "hunt/ground/animal_collider.h"

#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"
#include "hunt/ground/animal_ai_tuning.h"

namespace hunt {

void AnimalCollider::Update() {
  engine::render::Camera* camera = engine::render::Camera::Main();
  auto* tuning = GetComponent<AnimalAITuning>();
  // Nothing here lowers the confidence again when the camera comes back within 50 units.
  if (camera && tuning &&
      engine::Vector3::Distance(camera->GetTransform().Position(), GetTransform().Position()) >
          kFarFromCamera)
    tuning->confidence = Confidence::Bravest;
  if (auto* agent = GetComponent<engine::NavMeshAgent>()) {
    agent->acceleration = 100;
    agent->angularSpeed = 5000;
  }
}

ENGINE_REGISTER_COMPONENT(AnimalAITuning);
ENGINE_REGISTER_COMPONENT(AnimalCollider);

}  // namespace hunt
