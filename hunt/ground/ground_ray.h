#pragma once
// Where the ground is under a point: a ray cast straight down from above every terrain of
// the stages, long enough to reach below the lowest.
//
//   engine::physics::Raycast({x, kGroundRayHeight, z}, engine::Vector3::Down(), hit, kGroundRayLength);

namespace hunt {

inline constexpr float kGroundRayHeight = 2000;
inline constexpr float kGroundRayLength = 10000;

}  // namespace hunt
