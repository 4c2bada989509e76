/*
 * Runs the physics stage of a world's frame loop. In the Physics phase it advances the simulation
 * by one fixed step and only then turns the new contacts into OnContact calls, so callbacks run
 * when the step is complete. Gravity, syncing and registration are passed on to the Simulation
 * object that holds the Bullet world.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/scene_object.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics::detail::FromBt;
using physics::detail::ToBt;

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), sim_(std::make_unique<physics::detail::Simulation>()) {}

// Defaulted here because the header only forward declares Simulation, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhase(Phase phase) {
  if (phase != Phase::Physics) return;
  sim_->Step(world_.Time().fixedDelta);
  DeliverContacts();
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(sim_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vector3 metresPerSecondSquared) {
  sim_->world.setGravity(ToBt(metresPerSecondSquared));
  // Bullet bodies carry their own copy of gravity, so a change to the world's value is followed by
  // a rebuild of each body.
  for (auto& b : sim_->bodies) sim_->RebuildBody(*b);
}

void PhysicsWorld::SyncTransforms() { sim_->Sync(); }

void PhysicsWorld::Add(Collider& collider) { sim_->AddCollider(collider); }
void PhysicsWorld::Remove(Collider& collider) { sim_->RemoveCollider(collider); }
void PhysicsWorld::Add(Rigidbody& body) { sim_->AddBody(body); }
void PhysicsWorld::Remove(Rigidbody& body) { sim_->RemoveBody(body); }

namespace {

// The object's behaviours as handles, taken before any of them runs (a callback may add or
// destroy components).
std::vector<Ref<Behaviour>> BehavioursOf(SceneObject& object) {
  std::vector<Ref<Behaviour>> out;
  for (Behaviour* b : object.GetComponents<Behaviour>()) out.emplace_back(b);
  return out;
}

}  // namespace

// Each side's collider object hears of the contact, and so does its rigid body's object when
// the collider sits on a child of it.
void PhysicsWorld::DeliverContacts() {
  // The whole contact list is copied into handles before any callback runs, because a callback may
  // destroy colliders that later pairs name.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pairs;
  for (auto [a, b] : sim_->NewContacts()) pairs.emplace_back(a, b);
  for (auto& [a, b] : pairs) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? a.Get() : b.Get();
      Collider* other = side == 0 ? b.Get() : a.Get();
      // Both ends must still exist for either side to be told, so one missing collider ends the
      // pair.
      if (!self || !other) break;
      std::vector<Ref<Behaviour>> listeners = BehavioursOf(self->GetObject());
      // The comparison keeps a collider on the body's own object from notifying the same
      // behaviours twice.
      if (Rigidbody* body = self->AttachedRigidbody(); body && &body->GetObject() != &self->GetObject())
        for (Ref<Behaviour>& ref : BehavioursOf(body->GetObject())) listeners.push_back(ref);
      for (Ref<Behaviour>& ref : listeners) {
        Behaviour* behaviour = ref.Get();
        // Looked up again for each listener, since the previous one may have destroyed the other
        // collider.
        Collider* otherNow = side == 0 ? b.Get() : a.Get();
        if (!behaviour || !otherNow || !behaviour->IsActiveAndEnabled()) continue;
        world_.CallGuarded(*behaviour, "OnContact",
                           [behaviour, otherNow] { behaviour->OnContact(*otherNow); });
      }
    }
  }
}

}  // namespace engine
