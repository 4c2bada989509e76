/*
 * Holds a rigid body's settings and passes them to its Bullet counterpart. entry_ tells whether
 * that counterpart exists: without it, setters only store their value and forces are ignored. With
 * it, changed settings rebuild the body, while velocities and forces go to it directly.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/physics_world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

using physics::detail::FromBt;
using physics::detail::ToBt;

void Rigidbody::Describe(FieldList<Rigidbody>& f) {
  f.Field("mass", &Rigidbody::mass_);
  f.Field("drag", &Rigidbody::drag_);
  f.Field("angularDrag", &Rigidbody::angularDrag_);
  f.Field("useGravity", &Rigidbody::useGravity_);
  f.Field("isKinematic", &Rigidbody::isKinematic_);
}

Rigidbody::~Rigidbody() {
  // An entry still set here means the body is still registered, so it is removed before its memory
  // goes away.
  if (entry_ && GetObject().GetWorld()) GetObject().GetWorld()->GetSystem<PhysicsWorld>().Remove(*this);
}

void Rigidbody::OnEnable() { GetObject().GetWorld()->GetSystem<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() { GetObject().GetWorld()->GetSystem<PhysicsWorld>().Remove(*this); }

void Rigidbody::SetMass(float kilograms) {
  mass_ = kilograms;
  if (entry_) entry_->sim->RebuildBody(*entry_);
}

void Rigidbody::SetDrag(float drag) {
  // Negative values become 0, and so does NaN, because std::max keeps its first argument when the
  // comparison fails.
  drag_ = std::max(0.0f, drag);
  if (entry_) entry_->sim->RebuildBody(*entry_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (entry_) entry_->sim->RebuildBody(*entry_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (entry_) entry_->sim->RebuildBody(*entry_);
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (entry_) entry_->sim->RebuildBody(*entry_);
}

// Once in the world, Bullet's value is the one that steps change, so it is read instead of the
// stored copy.
Vector3 Rigidbody::Velocity() const { return entry_ ? FromBt(entry_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vector3 velocity) {
  velocity_ = velocity;
  if (entry_) entry_->body->setLinearVelocity(ToBt(velocity));
}

Vector3 Rigidbody::AngularVelocity() const {
  return entry_ ? FromBt(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (entry_) entry_->body->setAngularVelocity(ToBt(radiansPerSecond));
}

namespace {

// Bullet's forces act over the next step; impulses change velocity at once.
void Push(btRigidBody& body, Vector3 amount, const btVector3* arm, ForceMode mode, float mass) {
  // Bullet takes only forces and impulses, so the two modes that ignore mass are multiplied by it
  // first. For a mass of 2, a VelocityChange of 3 becomes an impulse of 6, which Bullet divides by
  // the mass again to add 3 m/s.
  btVector3 v = ToBt(amount);
  bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v *= mass;
  if (atOnce)
    arm ? body.applyImpulse(v, *arm) : body.applyCentralImpulse(v);
  else
    arm ? body.applyForce(v, *arm) : body.applyCentralForce(v);
}

}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  // The floor keeps the multiplier positive when the stored mass is zero or negative.
  Push(*entry_->body, force, nullptr, mode, std::max(mass_, 1e-4f));
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  // Bullet expects the point as an offset from the centre of mass, along world axes.
  btVector3 arm = ToBt(position) - entry_->body->getCenterOfMassPosition();
  Push(*entry_->body, force, &arm, mode, std::max(mass_, 1e-4f));
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  btRigidBody& body = *entry_->body;
  btVector3 t = ToBt(torque);
  // Rotation has an inertia tensor in place of mass. Bullet stores its inverse, so that is
  // inverted back: an inertia of 0.5 about an axis and an acceleration of 4 need a torque of 2.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
    t = body.getInvInertiaTensorWorld().inverse() * t;
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
    body.applyTorqueImpulse(t);
  else
    body.applyTorque(t);
}

}  // namespace engine
