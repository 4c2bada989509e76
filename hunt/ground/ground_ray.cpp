/*
 * Turns one downward raycast, spanning heights 2000 to -8000, into an optional hit point.
 */
#include "hunt/ground/ground_ray.h"

#include "engine/physics/physics.h"

namespace hunt {

std::optional<engine::Vector3> GroundUnder(float x, float z) {
  engine::RaycastHit hit;
  if (!engine::physics::Raycast({x, kGroundRayHeight, z}, engine::Vector3::Down(), hit, kGroundRayLength))
    return std::nullopt;
  return hit.point;
}

}  // namespace hunt
