#pragma once
// Where the ground is under a point: a ray cast straight down from above every terrain of
// the stages, long enough to reach below the lowest.

#include <optional>

#include "engine/math/vector.h"

namespace hunt {

inline constexpr float kGroundRayHeight = 2000;
inline constexpr float kGroundRayLength = 10000;

// The ground's point under (x, z); nullopt where the ray meets nothing.
std::optional<engine::Vector3> GroundUnder(float x, float z);

}  // namespace hunt
