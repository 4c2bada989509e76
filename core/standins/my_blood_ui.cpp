/*
 * Registers the health bar component; its behaviour is all inline.
 */
#include "core/standins/my_blood_ui.h"

namespace core {
ENGINE_REGISTER_COMPONENT(MyBloodUI);
}  // namespace core
