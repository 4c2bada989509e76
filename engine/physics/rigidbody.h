#pragma once
// A rigid body: makes the colliders of its object and its children (down to the next rigid
// body) one simulated compound body that drives the object's transform (dynamic), or that
// code moves and that pushes others (kinematic). Contact callbacks need a rigid body on at
// least one side (see Behaviour::OnContact); a child collider's contacts reach the body's
// object as well as its own. Queries filter each collider by its own object's layer.
//
// Units: metres, seconds, kilograms; angular velocity in radians per second about world axes.
// The body turns about its object's origin. Settings and velocities may be set before the
// body is in the world (they apply when it is enabled) and at any time after.

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

template <class C>
class FieldList;
namespace physics::detail {
struct BodyEntry;
struct Simulation;
}  // namespace physics::detail

enum class ForceMode {
  Force,           // newtons, acting over the next physics step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float kilograms);  // values <= 0 are raised to a small positive mass
  float Drag() const { return drag_; }
  void SetDrag(float drag);  // linear damping per second, >= 0
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);

  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 radiansPerSecond);

  // Forces on a body that is not in the world (disabled, inactive) or kinematic do nothing.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // A force at a world position, which also turns the body.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(FieldList<Rigidbody>& f);

 private:
  friend struct physics::detail::Simulation;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Vector3 velocity_{};  // kept while not in the world
  Vector3 angularVelocity_{};
  physics::detail::BodyEntry* entry_ = nullptr;  // owned by the physics world
};

}  // namespace engine
