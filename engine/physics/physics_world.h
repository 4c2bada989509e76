#pragma once
// The physics system of a world (world.GetSystem<PhysicsWorld>()), on Bullet.
//
// Each fixed step of the world (0.02 s of game time, so it slows with the time scale) it
// brings colliders and kinematic bodies to their objects' placements, advances the
// simulation by one step, writes the dynamic bodies' placements back to their objects, and
// then reports contacts: for every pair of colliders that started touching (solid or
// trigger) where at least one side has a rigid body, each side's active behaviours get
// OnContact(other collider) once, after the whole step.
//
// The queries here are what engine/physics/physics.h calls on the current world.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Rigidbody;
namespace physics::detail {
struct Simulation;
}

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void OnPhase(Phase phase) override;

  Vector3 Gravity() const;
  void SetGravity(Vector3 metresPerSecondSquared);

  // See engine/physics/physics.h; maxDistance may be infinite.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
               uint32_t mask = layers::kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                     uint32_t mask = layers::kDefaultRaycastMask,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);

  // Brings every collider and body to its object's current placement; queries and steps
  // do this themselves.
  void SyncTransforms();

  // Registration, called by the components' OnEnable/OnDisable.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  // The Bullet side, for engine code and benchmarks that include engine/physics/detail.
  physics::detail::Simulation& Detail() { return *sim_; }

 private:
  void Step(float seconds);
  void DeliverContacts();

  World& world_;
  std::unique_ptr<physics::detail::Simulation> sim_;
};

}  // namespace engine
