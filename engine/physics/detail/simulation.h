#pragma once
// The Bullet side of a PhysicsWorld. Internal: included by engine/physics sources and by
// benchmarks that compare against raw Bullet, never by game code.
//
// Every enabled collider has a ColliderEntry. A collider on an object with an enabled
// Rigidbody, or below one (down to the next body), is a child of that body's compound shape,
// placed where it sits relative to the body's object; any other collider is a static
// btCollisionObject of its own. Static objects never pair with each other in the broadphase,
// and a body's own colliders are one object, so every contact Bullet finds is between a body
// and something else.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace engine::physics::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A Bullet shape and the data it reads in place (heightfield samples, mesh arrays).
// Members are declared so that the shape goes before the data it points into.
struct BuiltShape {
  std::vector<float> heights;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;
  // Where the shape's own origin sits in the object's scaled frame, on top of the center.
  Vector3 offset{};
};

// What a btCollisionObject's user index says its user pointer is.
enum OwnerKind : int { kColliderOwner = 1, kBodyOwner = 2 };

struct BodyEntry;
struct Simulation;

struct ColliderEntry {
  Simulation* sim = nullptr;
  Collider* collider = nullptr;
  std::unique_ptr<BuiltShape> shape;  // null while degenerate
  Vector3 builtScale{};
  uint64_t version = 0;                       // transform version last mirrored
  std::unique_ptr<btCollisionObject> object;  // when static
  BodyEntry* body = nullptr;                  // when part of a rigid body
  btTransform inBody = btTransform::getIdentity();  // the shape's pose in the body's frame
  bool shapeDirty = false;
  size_t slot = 0;  // index in Simulation::colliders
};

struct BodyEntry {
  Simulation* sim = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> members;  // in the order of the compound's children
  uint64_t version = 0;
  size_t slot = 0;
};

struct Simulation {
  Simulation();
  ~Simulation();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::unordered_map<const SceneObject*, BodyEntry*> bodyByObject;
  // Collider pairs touching after the last step, (lower address, higher address).
  std::set<std::pair<Collider*, Collider*>> touching;
  // Sync has nothing to do while no transform changed and nothing was added or reshaped.
  uint64_t syncedChangeCount = 0;
  bool syncPending = true;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  // Rebuilds a body's compound shape and applies its settings (mass, drag, gravity,
  // kinematic); the body keeps its velocities.
  void RebuildBody(BodyEntry& entry);
  // The collider whose shape fields changed is rebuilt at the next Sync.
  static void MarkShapeDirty(Collider& collider);

  void Sync();
  void Step(float seconds);
  // Pairs that started touching in the last step; updates touching.
  std::vector<std::pair<Collider*, Collider*>> NewContacts();

  // The collider behind a Bullet object and, for compound bodies, a child index (-1: none).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // The scene object whose layer filters queries on a Bullet object.
  static const SceneObject* OwnerOf(const btCollisionObject* object);

 private:
  void BuildShape(ColliderEntry& entry);
  // The body whose compound takes the collider: the nearest one on its object or above.
  BodyEntry* OwningBody(const Collider& collider) const;
  void Join(ColliderEntry& entry, BodyEntry* body);
  // The collider's shape pose in its body's frame.
  btTransform PoseInBody(const ColliderEntry& entry) const;
  // Moves the compound's children that moved relative to the body; false when none did.
  bool FollowMembers(BodyEntry& entry);
  void PlaceStatic(ColliderEntry& entry);
  void MakeStatic(ColliderEntry& entry);
  void DropStatic(ColliderEntry& entry);
  void ApplySettings(BodyEntry& entry);
  void PlaceBody(BodyEntry& entry);
  void WriteBack(BodyEntry& entry);
  void ForgetPairs(const Collider& collider);
};

}  // namespace engine::physics::detail
