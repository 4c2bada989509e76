#pragma once
// What a ray cast found: where, which way the surface faces, how far, and which collider
// (through it the object, its name, tag, layer, components and parents).

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace engine {

class SceneObject;

struct RaycastHit {
  Vector3 point{};     // world position of the hit
  Vector3 normal{};    // unit surface normal, facing the ray's origin
  float distance = 0;  // from the ray's origin, metres
  // Empty when nothing was hit; a stored hit reads empty once the collider is destroyed.
  Ref<Collider> collider;

  explicit operator bool() const { return static_cast<bool>(collider); }
  // The collider's object, or null.
  SceneObject* Object() const;
};

// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

// Every layer; a mask of -1 means the same.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

}  // namespace engine
