#include "core/ui/ui_manager.h"

#include "engine/core/type_registry.h"

namespace core {
ENGINE_REGISTER_COMPONENT(UIManager);
}  // namespace core
