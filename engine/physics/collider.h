#pragma once
// Colliders: the shapes that ray casts, overlaps and rigid bodies see, one component each on
// a scene object (box, sphere, capsule, triangle mesh, heightfield terrain).
//
// A collider exists in the physics world while it is active and enabled: from its object's
// activation (so a ray cast in the same frame sees ground created in that frame) until it is
// disabled, its object deactivated, or it is destroyed. It follows its object's transform,
// scale included, before every physics step and every query, whoever moved the object
// (code, tweens, navigation agents, animated bones).
//
// A Rigidbody takes the colliders of its object and of its children (down to the next
// Rigidbody) into one simulated compound body, each where it sits relative to the body's
// object; a body never collides with its own colliders. Colliders with no Rigidbody on their
// object or above are static (still moved along with their objects).
//
// Bad set-up (a zero size, a mesh without triangles) logs "physics: ..." naming the object,
// and the collider is left out of the world; nothing else changes.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class Rigidbody;
namespace physics::detail {
struct BuiltShape;
struct ColliderEntry;
struct Simulation;
}  // namespace physics::detail

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports contacts and is hit by queries, but nothing bounces off it.
  bool isTrigger = false;
  // Offset of the shape from the object's origin, in the object's own (scaled) axes.
  Vector3 center{};

  // The rigid body simulating this collider (the nearest on its object or above), or null.
  Rigidbody* AttachedRigidbody() const;
  // The shape is built from the fields at the first query or step after the collider is
  // enabled; call this after changing shape fields (size, radius, heights, isTrigger) later.
  void ShapeChanged();
  // Whether the collider is in the physics world (false while disabled or degenerate).
  bool InWorld() const;

  void OnEnable() override;
  void OnDisable() override;

  // The shape in the object's frame for the given world scale; null, with the reason in
  // problem, when the shape is degenerate. Used by the physics world only.
  virtual std::unique_ptr<physics::detail::BuiltShape> BuildShape(Vector3 scale,
                                                                  std::string& problem) const = 0;

 private:
  friend struct physics::detail::Simulation;
  physics::detail::ColliderEntry* entry_ = nullptr;  // owned by the physics world
};

}  // namespace engine
