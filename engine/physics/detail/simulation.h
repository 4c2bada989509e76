#pragma once
// The Bullet side of a PhysicsWorld. Internal: included by engine/physics sources and by
// benchmarks that compare against raw Bullet, never by game code.
//
// Every enabled collider has a ColliderEntry. A collider on an object with an enabled
// Rigidbody, or below one (down to the next body), is a child of that body's compound shape,
// placed where it sits relative to the body's object; any other collider is a static
// btCollisionObject of its own, which becomes a kinematic one the first time it moves (an
// animal's, a bone's). Static and kinematic objects never pair with each other in the
// broadphase, and a body's own colliders are one object, so every contact Bullet finds is
// between a body and something else.
//
// Each object with colliders or a body is watched (ObjectWatch): a move of it or of a parent
// puts it on the moved list, and Sync mirrors only what is on that list.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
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
struct ColliderEntry;
struct Simulation;

// The colliders and the body on one scene object, queued on the moved list when it moves.
struct ObjectWatch : TransformWatcher {
  Simulation* sim = nullptr;
  Transform* transform = nullptr;
  std::vector<ColliderEntry*> colliders;
  BodyEntry* body = nullptr;
  bool queued = false;
  void Moved(Transform& transform) override;
  // Puts it on the moved list (once).
  void Queue();
};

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
  bool kinematic = false;  // a collision object that moved since it was made
  ObjectWatch* watch = nullptr;
  size_t slot = 0;  // index in Simulation::colliders
};

struct BodyEntry {
  Simulation* sim = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> members;  // in the order of the compound's children
  uint64_t version = 0;
  ObjectWatch* watch = nullptr;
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
  std::unordered_map<const Transform*, std::unique_ptr<ObjectWatch>> watches;
  // Watched objects that moved, were added or reshaped since the last Sync.
  std::vector<ObjectWatch*> moved;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  // Rebuilds a body's compound shape and applies its settings (mass, drag, gravity,
  // kinematic); the body keeps its velocities.
  void RebuildBody(BodyEntry& entry);
  // The collider whose shape fields changed is rebuilt at the next Sync.
  static void MarkShapeDirty(Collider& collider);

  // Mirrors what moved since the last Sync (before every step and query).
  void Sync();
  void Step(float seconds);
  // Pairs that started touching in the last step; updates touching.
  std::vector<std::pair<Collider*, Collider*>> NewContacts();

  // The collider behind a Bullet object and, for compound bodies, a child index (-1: none).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // The scene object whose layer filters queries on a Bullet object.
  static const SceneObject* OwnerOf(const btCollisionObject* object);

 private:
  ObjectWatch& Watch(Transform& transform);
  // Stops watching once nothing is left on the object.
  void Unwatch(ObjectWatch& watch);
  void SyncCollider(ColliderEntry& entry, std::set<BodyEntry*>& rebuild, std::set<BodyEntry*>& follow);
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
  void AddToWorld(ColliderEntry& entry);
  void DropStatic(ColliderEntry& entry);
  void ApplySettings(BodyEntry& entry);
  void PlaceBody(BodyEntry& entry);
  void WriteBack(BodyEntry& entry);
  void ForgetPairs(const Collider& collider);
};

}  // namespace engine::physics::detail
