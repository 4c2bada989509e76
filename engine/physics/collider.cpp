/*
 * Registers a collider with its world's PhysicsWorld while it is enabled, and answers state
 * questions through entry_, which is null while the simulation holds nothing for it.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  // Covers destruction while still registered, when the simulation would otherwise keep a pointer
  // to freed memory.
  if (entry_ && GetObject().GetWorld()) GetObject().GetWorld()->GetSystem<PhysicsWorld>().Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return entry_ && entry_->body ? entry_->body->rigidbody : nullptr;
}

void Collider::ShapeChanged() { physics::detail::Simulation::MarkShapeDirty(*this); }

bool Collider::InWorld() const { return entry_ && entry_->shape; }

void Collider::OnEnable() { GetObject().GetWorld()->GetSystem<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() { GetObject().GetWorld()->GetSystem<PhysicsWorld>().Remove(*this); }

}  // namespace engine
