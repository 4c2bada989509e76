#include "core/standins/ui_controller.h"

#include "engine/core/type_registry.h"

namespace core {
ENGINE_REGISTER_COMPONENT(UIController);
}  // namespace core
