/*
 * Registers OverviewCamera, a marker that adds nothing to engine::Component.
 */
#include "core/standins/overview_camera.h"

#include "engine/core/type_registry.h"

namespace core {
ENGINE_REGISTER_COMPONENT(OverviewCamera);
}  // namespace core
