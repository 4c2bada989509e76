/*
 * Makes WeaponScript known to the engine's component registry by type.
 */
#include "core/standins/weapon_script.h"

namespace core {
ENGINE_REGISTER_COMPONENT(WeaponScript);
}  // namespace core
