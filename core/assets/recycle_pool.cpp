/*
 * Gathers the particle systems once in Start, then deactivates the object in the first Update that
 * finds none still running; systems destroyed meanwhile count as finished.
 */
#include "core/assets/recycle_pool.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace core {

void RecyclePool::Start() {
  for (engine::render::ParticleSystem* effect :
       GetObject().GetComponentsInChildren<engine::render::ParticleSystem>(true))
    particleSystems.emplace_back(effect);
}

void RecyclePool::Update() {
  for (const auto& effect : particleSystems)
    if (effect && !effect->IsStopped()) return;
  GetObject().SetActive(false);
}

ENGINE_REGISTER_COMPONENT(RecyclePool);

}  // namespace core
