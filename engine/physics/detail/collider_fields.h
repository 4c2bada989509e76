#pragma once
// The set-up fields every collider type shares, for the types' Describe functions.

#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace engine::physics::detail {

template <class C>
void DescribeColliderFields(FieldList<C>& f) {
  f.template Field<bool>("isTrigger", &C::isTrigger);
  f.template Field<Vector3>("center", &C::center);
}

}  // namespace engine::physics::detail
