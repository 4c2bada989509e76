#pragma once
// A navigation agent: moves and turns its object along paths on the scene's navigation mesh,
// every frame in game time (slow motion slows it).
//
// Semantics the game relies on:
// - Enabling places the agent on the nearest mesh point of its object's position.
// - SetDestination plans at once: PathPending() is always false and RemainingDistance() is
//   valid when it returns. It refuses (false) points with no mesh nearby, such as the
//   spawner's fallback (2000, 2000, 2000).
// - Destination() reads back exactly the point that was asked for.
// - While moving, the agent owns the object's rotation: code that turns the object is
//   overridden. It stops a little inside StoppingDistance, so "remaining < stopping" holds on
//   arrival.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine {

class NavMesh;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;
  static void Describe(FieldList<NavMeshAgent>& f);

  bool SetDestination(Vector3 target);
  // The point last asked for (the object's position before any).
  Vector3 Destination() const;
  float RemainingDistance() const;
  bool PathPending() const { return false; }
  bool HasPath() const { return hasPath_; }
  bool IsOnNavMesh() const { return Enabled() && onMesh_; }
  Vector3 Velocity() const { return velocity_; }
  void ResetPath();
  // Places the agent at the mesh point nearest to position; false when there is none.
  bool Warp(Vector3 position);
  const std::vector<Vector3>& PathCorners() const { return corners_; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the navigation system once per frame.
  void Step(float dt, const NavMesh* mesh);

 private:
  bool onMesh_ = false;
  bool hasPath_ = false;
  bool hasDestination_ = false;
  Vector3 destination_;
  std::vector<Vector3> corners_;
  size_t corner_ = 0;
  Vector3 velocity_;
};

}  // namespace engine
