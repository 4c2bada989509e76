/*
 * Reaches animals through this object's direct children and calls DisableSelf on each matching
 * component, so one child may hold several.
 */
#include "core/standins/wave_manager.h"

#include "core/standins/animal_interfaces.h"
#include "engine/core/scene_object.h"

namespace core {

void WaveManager::DisableAnimals() {
  for (engine::SceneObject* child : GetObject().Children())
    for (IDisableAnimals* animal : child->GetComponents<IDisableAnimals>()) animal->DisableSelf();
}

ENGINE_REGISTER_COMPONENT(WaveManager);

}  // namespace core
