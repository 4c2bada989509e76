#pragma once
// Where the weapon and its bullets place a shot: five units ahead of a point along the
// hunter's yaw, read from the first child of the scene object "SceneCamera" (the gun object
// under the overview camera). The offset is along world axes: right x sin(yaw) + forward x
// cos(yaw). Without that object the yaw counts as 0.

#include "engine/math/vector.h"

namespace shooting {

inline constexpr float kShotLead = 5;  // units

engine::Vector3 AheadOfHunter(engine::Vector3 from);

}  // namespace shooting
