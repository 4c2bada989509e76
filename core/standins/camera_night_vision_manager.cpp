/*
 * Registers CameraNightVisionManager, whose registered name Instance() gives to an object it
 * creates.
 */
#include "core/standins/camera_night_vision_manager.h"

#include "engine/core/type_registry.h"

namespace core {
ENGINE_REGISTER_COMPONENT(CameraNightVisionManager);
}  // namespace core
