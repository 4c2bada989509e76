#pragma once
// Queries for game code, on the current world's physics (World::Current()). Each one first
// brings every collider to its object's current placement, so objects moved, created or
// enabled earlier in the frame are seen as they are now.
//
// Masks are layer bit masks: bit n selects layer n. Ray casts skip layer 2 ("Ignore
// Raycast") unless the mask names it; kAllLayers (or -1) selects every layer. Triggers are
// hit unless triggers is QueryTriggers::Ignore. Directions need not be unit length; a zero
// direction hits nothing.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/raycast_hit.h"

namespace engine::physics {

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// The nearest hit within maxDistance metres; false (and hit emptied) when there is none.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
             uint32_t mask = layers::kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::Collide);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kUnlimited,
             uint32_t mask = layers::kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::Collide);
// Every collider the ray crosses within maxDistance, nearest first, each once.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kUnlimited,
                                   uint32_t mask = layers::kDefaultRaycastMask,
                                   QueryTriggers triggers = QueryTriggers::Collide);
// The colliders touching or inside the sphere, each once, in no particular order.
// Pointers are valid for this frame.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);

}  // namespace engine::physics
