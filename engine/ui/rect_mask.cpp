/*
 * Registers RectMask, which has no behaviour; the hit walk tests for its presence.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/type_registry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RectMask);

}  // namespace engine::ui
