/*
 * Hands its object to the world on waking, so a scene load leaves it alive.
 */
#include "core/keep_across_scenes.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace core {

void KeepAcrossScenes::Awake() { engine::World::Current().DontDestroyOnLoad(GetObject()); }

ENGINE_REGISTER_COMPONENT(KeepAcrossScenes);

}  // namespace core
